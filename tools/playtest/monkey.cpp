#include "playtest/monkey.h"

#include "battle/screens/battle_scene.h"
#include "common/services/native_plugin.h"
#include "playtest/battle_report.h"
#include "playtest/driver.h"
#include "playtest/mid_game.h"
#include "state/cst.h"

#include <fmt/core.h>

#include <algorithm>
#include <random>

namespace bw::playtest {
namespace {

/// Longer than any screen waits on a timer of its own before it offers a way on.
constexpr Millis kLongestWayless = 60s;
/// A battle that stands still with nothing over it for this long will stand for ever.
constexpr Millis kLongestLonelyPause = 3s;

constexpr std::array kDevices{DeviceKind::desktop, DeviceKind::ios, DeviceKind::android};
constexpr std::array kPluginMessages{"OnPause",    "OnResume", "HZShow",      "HZFailedShow",
                                     "HZReceived", "HZHiden",  "HZCompleted", "no such message"};

constexpr std::int64_t kProgressEvery = 5000;

constexpr std::string_view kBusyPopups = "mgr_popup is busy.";

enum class Start { fresh, midGame, lastStage };
constexpr std::array kStarts{Start::fresh, Start::midGame, Start::lastStage};

/// Defined, but no touch of a player opens them, so a finger cannot find them: the developer's screens (the
/// console's button is hidden, and the test hall and its stage browsers lie behind it), and those that no
/// screen opens in this version.
const std::set<std::string, std::less<>> kNoWayIn{"pop_console",      "scn_testhall",    "scn_testworld",
                                                  "pop_select_stage", "pop_stage",       "pop_dissolve",
                                                  "pop_gameover",     "scn_slot",        "scn_i",
                                                  "scn_lang",         "pop_herodetail",  "pop_manager",
                                                  "common.pop_input", "common.pop_slide"};

/// A save along the way, with a craft under way that could be hurried.
void prepare(MgrGame& game, Start start) {
    if (start == Start::midGame) {
        playToMidGame(game);
    } else {
        playToLastStage(game);
    }
    const auto together = game.values.batch();
    // The longest, which is still under way when the finger first finds the workshop.
    game.playerRec.crafting.newTask(std::ranges::max(game.tables().craftData, {}, &CraftRow::spendtime).id);
}

class Monkey {
public:
    Monkey(const AppOptions& base, const fs::path& scratch, const MonkeyOptions& options)
        : base_(base), scratch_(scratch), options_(options), random_(options.seed) {}

    MonkeyReport run() {
        for (int round = 0; report_.steps < options_.steps && report_.errors.empty(); ++round) {
            playRound(round);
        }
        for (const std::string& name : report_.visited) report_.unvisited.erase(name);
        for (const std::string& name : kNoWayIn) report_.unvisited.erase(name);
        return std::move(report_);
    }

private:
    void playRound(int round) {
        AppOptions options = base_;
        // Both change every round, and in nine rounds every device has met every start.
        const Start start = kStarts[static_cast<std::size_t>(round) % kStarts.size()];
        options.platform.device = kDevices[static_cast<std::size_t>(round + round / 3) % kDevices.size()];
        options.platform.folders =
            Folders::under(scratch_ / fmt::format("round{}", round), base_.platform.folders.res);
        options.platform.seed = random_();

        Driver driver(options);
        driver_ = &driver;
        for (const std::string& name : driver.platform().scenes.names()) report_.unvisited.insert(name);
        for (const std::string& name : driver.app().mgr_popup.names()) report_.unvisited.insert(name);
        if (start != Start::fresh) {
            prepare(driver.game(), start);
            driver.restart();
        }
        wayless_ = lonelyPause_ = lastNow_ = 0ms;
        const std::int64_t length = std::uniform_int_distribution<std::int64_t>(300, 3000)(random_);
        for (std::int64_t step = 0; step < length && report_.steps < options_.steps; ++step) {
            if (++report_.steps % kProgressEvery == 0) {
                fmt::print(stderr, "{} steps, round {}, on {}\n", report_.steps, round,
                           driver.platform().scenes.currentName());
            }
            try {
                act();
            } catch (const Refused&) {
                // A finger that found nothing to press where it aimed; the game goes on.
            }
            if (!check()) break;
        }
        driver_ = nullptr;
    }

    template <class T>
    T pick(const std::vector<T>& from) {
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random_)];
    }

    double real(double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random_);
    }
    int whole(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    Point anywhere() {
        const Size size = driver_->platform().stage.size();
        return {real(0, size.width), real(0, size.height)};
    }

    void act() {
        Driver& driver = *driver_;
        Platform& platform = driver.platform();
        if (platform.alerts.current() && whole(0, 1) == 0) {
            platform.alerts.answer(whole(1, 2));
            return;
        }
        // A fight needs time to be lost or won, and a finger that leaves it alone now and then. The last
        // boss falls only to a hero who casts, as a player does in most of the taps of a battle.
        if (currentBattle(driver) && driver.app().mgr_popup.openNames().empty()) {
            if (whole(0, 2) == 0) return driver.wait(Millis(whole(1000, 20000)));
            const std::string skill = fmt::format("btnSkillButton{}", whole(1, cst::SKILL_BUTTONS_COUNT));
            if (whole(0, 1) == 0 && driver.obstacleTo(skill).empty()) return driver.tap(skill);
        }
        const int roll = whole(0, 99);
        if (roll < 55) {
            auto buttons = driver.reachableButtons();
            if (buttons.empty()) return driver.wait(Millis(whole(16, 500)));
            // Half the time, a button that it has never pressed, where there is one: a hurry button that a
            // craft shows for a while is found before the clock has jumped past it.
            auto untried = buttons;
            std::erase_if(untried,
                          [&](TuiButton* button) { return pressed_.contains(button->get_full_id()); });
            if (!untried.empty() && whole(0, 1) == 0) buttons = std::move(untried);
            TuiButton& button = *pick(buttons);
            pressed_.insert(button.get_full_id());
            driver.tap(touchBounds(button).centre(), Millis(whole(16, 120)));
        } else if (roll < 65) {
            driver.tap(anywhere(), Millis(whole(16, 800)));
        } else if (roll < 70) {
            driver.drag(anywhere(), anywhere());
        } else if (roll < 74) {
            driver.key(Key::back);
        } else if (roll < 75) {
            driver.key(whole(0, 1) ? Key::volumeUp : Key::volumeDown);
        } else if (roll < 87) {
            driver.wait(Millis(whole(100, 5000)));
        } else if (roll < 90) {
            platform.system.send(SystemEvent::applicationSuspend);
            platform.http.settle();
            if (whole(0, 2) == 0) platform.calendar.skip(whole(1, 7200));
            platform.system.send(SystemEvent::applicationResume);
        } else if (roll < 93) {
            const PluginEvent event{
                "monkey", pick(std::vector<std::string>(kPluginMessages.begin(), kPluginMessages.end()))};
            platform.loop.dispatch([&] { driver.app().mgr_plugin.pluginListener(event); });
        } else if (roll < 95) {
            platform.calendar.skip(whole(0, 1) == 0 ? whole(-86400, 3 * 86400) : whole(-600, 600));
        } else if (roll < 96) {
            if (NativePlugin* plugin = driver.app().mgr_plugin.plugin()) {
                using enum NativePlugin::Video;
                plugin->video = pick(std::vector{completes, fails, closedEarly, neverStarts});
            }
        } else if (roll < 97) {
            if (platform.keyboard.focus()) {
                platform.keyboard.type(
                    pick(std::vector<std::string>{"help", "", "\xe4\xbd\xa0\xe5\xa5\xbd", "9999999999"}));
                if (whole(0, 1)) platform.keyboard.enter();
            }
        } else {
            // Mostly back within minutes, as a player is; a clock that always jumped by days would end every
            // craft before the finger found the workshop.
            driver.restart(whole(0, 3) == 0 ? Driver::Ending::killed : Driver::Ending::closed,
                           whole(0, 3) == 0 ? whole(0, 2 * 86400) : whole(0, 600));
            wayless_ = lonelyPause_ = lastNow_ = 0ms;
        }
    }

    /// Runs the frames after a step, and tells whether the game is still sound.
    bool check() {
        Driver& driver = *driver_;
        App& app = driver.app();
        driver.wait(kFrameTime * whole(1, 6));
        const Millis now = app.platform.loop.now();
        const Millis passed = std::max(Millis{}, now - lastNow_);
        lastNow_ = now;

        const std::string scene = app.platform.scenes.currentName();
        report_.visited.insert(scene);
        for (const std::string& popup : app.mgr_popup.openNames()) report_.visited.insert(popup);

        // A close while another popup comes or goes is refused, and the log says so; that is no fault.
        std::erase_if(driver.errors, [](const std::string& error) { return error.starts_with(kBusyPopups); });
        if (!driver.errors.empty()) return fail(driver.errors.front());
        for (const char* purse : {"coins", "gems"}) {
            if (app.mgr_game.values.getInt(purse) < 0)
                return fail(fmt::format("the purse holds {} {}", app.mgr_game.values.getInt(purse), purse));
        }

        const bool resting = !app.platform.scenes.isChanging() && !app.mgr_popup.isAnimating();
        const bool overlaid = std::ranges::any_of(app.platform.stage.overlays().children(),
                                                  [](const auto& overlay) { return overlay->isShown(); });
        const bool nothingOpen = app.mgr_popup.openNames().empty() && app.mgr_msgbox.count() == 0 &&
                                 !app.platform.alerts.current() && !overlaid;
        const BattleScene* battle = currentBattle(driver);
        lonelyPause_ =
            resting && battle && battle->world().isPaused() && nothingOpen ? lonelyPause_ + passed : 0ms;
        if (lonelyPause_ > kLongestLonelyPause) return fail("the battle stands still with nothing to close");

        const bool wayOn = !resting || app.platform.alerts.current() || !driver.reachableButtons().empty();
        const auto shown = std::pair{scene, app.mgr_popup.openNames()};
        wayless_ = wayOn || shown != lastShown_ ? 0ms : wayless_ + passed;
        lastShown_ = shown;
        if (wayless_ > kLongestWayless) return fail("there is no way on from " + scene);
        return true;
    }

    bool fail(const std::string& what) {
        report_.errors.push_back(fmt::format("seed {}, step {}: {}", options_.seed, report_.steps, what));
        return false;
    }

    const AppOptions& base_;
    const fs::path scratch_;
    const MonkeyOptions options_;
    std::mt19937_64 random_;
    Driver* driver_ = nullptr;
    MonkeyReport report_;
    Millis wayless_{}, lonelyPause_{}, lastNow_{};
    std::pair<std::string, std::vector<std::string>> lastShown_;
    std::set<std::string, std::less<>> pressed_;  ///< By their full ids.
};

}  // namespace

MonkeyReport monkey(const AppOptions& base, const fs::path& scratch, const MonkeyOptions& options) {
    return Monkey(base, scratch, options).run();
}

}  // namespace bw::playtest
