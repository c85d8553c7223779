/*
 * Lets another program play the game through text: one JSON request per line comes in, and one
 * JSON answer per line goes out. drive reads the lines, and answer picks a handler by the field
 * "do". The handler acts on the Driver and may add fields to a reply that already says ok.
 * Whatever a handler throws, such as Refused for a bad request, becomes an answer with ok false,
 * so the session goes on. The handlers keep no state of their own; all of it lives in the Driver
 * and its app.
 */
#include "playtest/drive.h"

#include "battle/screens/battle_scene.h"
#include "battle/world/obj_player.h"
#include "common/ui/pop_talking.h"
#include "common/ui/ui_focusedframe.h"
#include "playtest/battle_report.h"
#include "playtest/mid_game.h"
#include "playtest/screens.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <iostream>

namespace bw::playtest {
namespace {

constexpr Millis kLongestWait = 24h;
// In seconds, about 317 years either way.
constexpr double kLongestSkip = 1e10;

// Turns a word in the request into a value. A missing field throws from at(), an unknown word is
// refused with the field's name, and answer() passes both on as errors.
template <class T>
T choice(const Json& request, const char* field,
         std::initializer_list<std::pair<std::string_view, T>> choices) {
    const std::string given = request.at(field);
    for (const auto& [name, value] : choices) {
        if (name == given) return value;
    }
    throw Refused(fmt::format("\"{}\" cannot be \"{}\"", field, given));
}

// Without "ms" the handler's usual time applies. Both ends are allowed: 0 passes, and so does
// exactly a day.
Millis timeOf(const Json& request, Millis usual) {
    const Millis time(request.value("ms", usual.count()));
    if (time < 0ms || time > kLongestWait) throw Refused("\"ms\" must lie between 0 and a day");
    return time;
}

Point pointOf(const Json& pair) {
    return {pair.at(0), pair.at(1)};
}

void onWait(Driver& driver, const Json& request, Json&) {
    driver.wait(timeOf(request, kFrameTime));
}

// "popup" wins if both fields are given. With neither, at() throws for the missing "scene".
void onUntil(Driver& driver, const Json& request, Json&) {
    const Millis limit = timeOf(request, Driver::kPatience);
    request.contains("popup") ? driver.untilPopup(request.at("popup"), limit)
                              : driver.untilScene(request.at("scene"), limit);
}

// An id wins over coordinates. The hold time is checked first, so a bad "ms" is refused before
// anything is touched.
void onTap(Driver& driver, const Json& request, Json&) {
    const Millis hold = timeOf(request, Driver::kPress);
    if (request.contains("id")) return driver.tap(request.at("id").get<std::string>(), hold);
    driver.tap(Point{request.at("x"), request.at("y")}, hold);
}

void onDrag(Driver& driver, const Json& request, Json&) {
    driver.drag(pointOf(request.at("from")), pointOf(request.at("to")));
}

void onNode(Driver& driver, const Json& request, Json& out) {
    Node& node = driver.node(request.at("id").get<std::string>());
    const auto* button = dynamic_cast<const TuiButton*>(&node);
    const auto text = textOf(node);
    const Rect bounds = touchBounds(node);
    out["visible"] = node.isShown();
    // Only a button can be disabled here; any other node counts as enabled.
    out["enabled"] = !button || button->acceptsTouches();
    // A node without text answers null, which differs from an empty text.
    out["text"] = text ? Json(*text) : Json();
    out["x"] = node.localToContent().x;
    out["y"] = node.localToContent().y;
    out["bounds"] = {bounds.left, bounds.top, bounds.width, bounds.height};
}

/// The tutorial's overlays: the page of the dialogue as far as it is typed, and the spotlight's hole.
void tellOverlays(Driver& driver, Json& out) {
    // Both start as null, so the reply has the two fields even when no overlay is shown. If
    // several of a kind are shown, the last one is told.
    out["dialogue"] = out["spotlight"] = Json();
    for (const auto& overlay : driver.platform().stage.overlays().children()) {
        if (!overlay->isShown()) continue;
        if (auto* talking = dynamic_cast<TalkingDialog*>(overlay.get()))
            out["dialogue"] = talking->label("lblText").getText();
        if (const auto* frame = dynamic_cast<const FocusedFrame*>(overlay.get())) {
            const Rect& hole = frame->hole();
            out["spotlight"] = {hole.left, hole.top, hole.width, hole.height};
        }
    }
}

// Asking for the state also changes it: toasts, sounds and errors are taken out of the driver and
// told once. Two requests in a row give the news in the first answer and empty lists in the
// second.
void onState(Driver& driver, const Json&, Json& out) {
    const Alert* alert = driver.platform().alerts.current();
    out["scene"] = driver.platform().scenes.currentName();
    out["popups"] = driver.app().mgr_popup.openNames();
    out["boxes"] = driver.app().mgr_msgbox.count();
    out["alert"] = alert ? Json{{"title", alert->title}, {"message", alert->message}} : Json();
    tellOverlays(driver, out);
    out["toasts"] = std::exchange(driver.toasts, {});
    out["sounds"] = std::exchange(driver.sounds, {});
    out["errors"] = std::exchange(driver.errors, {});
    // "world" is present only when there is a battle report; its absence is the sign that there is
    // none.
    if (Json world = battleReport(driver); !world.is_null()) out["world"] = std::move(world);
}

// The battle, its player and the monster's name are checked before anything is added. The level
// defaults to that of the stage, and the monster stands 120 ahead of the player's x unless "ahead"
// says otherwise, so a negative value puts it behind.
void onSpawn(Driver& driver, const Json& request, Json&) {
    BattleScene* battle = currentBattle(driver);
    if (!battle || !battle->world().player()) throw Refused("no battle is being fought");
    const std::string monster = request.at("monster");
    if (!driver.game().tables().monsterData.find(monster)) throw Refused("no monster \"" + monster + "\"");
    GameEngine& world = battle->world();
    const int level = request.value("level", battle->stageData().level);
    driver.platform().loop.dispatch(
        [&] { world.addMonster(monster, level, world.player()->x + request.value("ahead", 120.0), 0); });
}

// "raw" reads the settings store directly instead of the game's values. A name without a value
// answers null.
void onGet(Driver& driver, const Json& request, Json& out) {
    const std::string name = request.at("name");
    const auto value =
        request.value("raw", false) ? driver.app().mgr_settings.get(name) : driver.game().values.get(name);
    out["value"] = value ? toJson(*value) : Json();
}

// A raw set takes whatever name it is given, while a normal one must name a base property, so a
// misspelt name is refused instead of stored.
void onSet(Driver& driver, const Json& request, Json& out) {
    const std::string name = request.at("name");
    if (request.at("value").is_structured()) throw Refused("a value is a flag, a number, a text or null");
    const auto value = toValue(request.at("value"));
    if (request.value("raw", false)) {
        driver.app().mgr_settings.set(name, value);
    } else if (driver.game().tables().basePropertiesData.find(name)) {
        driver.game().values.set(name, value);
    } else {
        throw Refused(fmt::format("no base property \"{}\"", name));
    }
    // The answer is read back from the same store, as "raw" is still in the request, and so shows
    // what is now held there.
    onGet(driver, request, out);
}

void onScene(Driver& driver, const Json& request, Json&) {
    enterScene(driver, request.at("name"), request.value("params", Json::object()));
}

void onPopup(Driver& driver, const Json& request, Json&) {
    openPopup(driver, request.at("name"), request.value("params", Json::object()));
}

void onKey(Driver& driver, const Json& request, Json&) {
    driver.key(
        choice<Key>(request, "name",
                    {{"back", Key::back}, {"volumeUp", Key::volumeUp}, {"volumeDown", Key::volumeDown}}));
}

// Without a focused field the text would have nowhere to go. Enter comes after the text, so that
// it confirms what was just typed.
void onType(Driver& driver, const Json& request, Json&) {
    if (!driver.platform().keyboard.focus()) throw Refused("no text field has the keyboard");
    driver.platform().keyboard.type(request.at("text").get<std::string>());
    if (request.value("enter", false)) driver.platform().keyboard.enter();
}

void onSystem(Driver& driver, const Json& request, Json&) {
    driver.platform().system.send(choice<SystemEvent>(
        request, "event",
        {{"suspend", SystemEvent::applicationSuspend}, {"resume", SystemEvent::applicationResume}}));
    // The upload of the save goes on in the background, where no frames run.
    driver.platform().http.settle();
}

// A skip beyond the limits is cut down to them, not refused as a wait is. Negative seconds turn
// the calendar back.
void onSkip(Driver& driver, const Json& request, Json&) {
    driver.platform().calendar.skip(
        floorToInt64(std::clamp<double>(request.at("seconds"), -kLongestSkip, kLongestSkip)));
}

void onPlugin(Driver& driver, const Json& request, Json&) {
    const PluginEvent event{"playtest", request.at("message")};
    driver.platform().loop.dispatch([&] { driver.app().mgr_plugin.pluginListener(event); });
}

// This only sets how a video is to go and starts none, so it has to come before the tap that plays
// one.
void onVideo(Driver& driver, const Json& request, Json&) {
    using enum NativePlugin::Video;
    NativePlugin* plugin = driver.app().mgr_plugin.plugin();
    if (!plugin) throw Refused("this device has no plugin");
    plugin->video = choice<NativePlugin::Video>(request, "goes",
                                                {{"completes", completes},
                                                 {"fails", fails},
                                                 {"closedEarly", closedEarly},
                                                 {"neverStarts", neverStarts}});
}

void onAnswer(Driver& driver, const Json& request, Json&) {
    if (!driver.platform().alerts.answer(floorToInt(request.at("button"))))
        throw Refused("no alert with such a button is open");
}

void onShot(Driver& driver, const Json& request, Json&) {
    driver.shot(request.at("file").get<std::string>());
}

// Without "kill" the app is closed in the orderly way. "seconds" is rounded down to whole seconds,
// so 1.9 counts as 1.
void onRestart(Driver& driver, const Json& request, Json&) {
    driver.restart(request.value("kill", false) ? Driver::Ending::killed : Driver::Ending::closed,
                   floorToInt(request.value("seconds", 0.0)));
}

void onMidGame(Driver& driver, const Json&, Json&) {
    playToMidGame(driver.game());
}

}  // namespace

// Parsing and the choice of handler lie inside the try as well, so a broken line or an unknown
// "do" is answered like any other failure.
Json answer(Driver& driver, std::string_view requestLine) {
    try {
        const Json request = decodeJson(requestLine);
        const auto handle = choice<void (*)(Driver&, const Json&, Json&)>(
            request, "do",
            {{"wait", onWait},     {"until", onUntil}, {"tap", onTap},         {"drag", onDrag},
             {"node", onNode},     {"state", onState}, {"get", onGet},         {"set", onSet},
             {"scene", onScene},   {"popup", onPopup}, {"key", onKey},         {"type", onType},
             {"system", onSystem}, {"skip", onSkip},   {"plugin", onPlugin},   {"video", onVideo},
             {"answer", onAnswer}, {"shot", onShot},   {"restart", onRestart}, {"midgame", onMidGame},
             {"spawn", onSpawn}});
        // "ok" is set before the handler runs. If the handler throws, this reply is dropped with
        // all it had gathered, and the error is sent alone.
        Json out{{"ok", true}};
        handle(driver, request, out);
        return out;
    } catch (const std::exception& error) {
        return {{"ok", false}, {"error", error.what()}};
    }
}

void drive(Driver& driver, std::istream& requests, std::ostream& answers) {
    for (std::string line; std::getline(requests, line);) {
        // A blank line gets no answer, so a caller that counts answers must not count it.
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        // An indent of -1 keeps the answer on one line, which the protocol rests on. Bytes that
        // are not valid UTF-8 are replaced, as dump would otherwise throw here, outside the try of
        // answer(). The flush by endl matters to a caller that waits for this answer before it
        // sends more.
        answers << answer(driver, line).dump(-1, ' ', false, Json::error_handler_t::replace) << std::endl;
    }
    // The end of the input is the signal to quit; there is no request for it.
    driver.app().close();
}

}  // namespace bw::playtest
