/*
 * Turns a path into a node, the node into a point, and the point into touches on the stage, while
 * the platform is stepped frame by frame. Waiting is stepping until a condition holds or a limit
 * is reached, and the waits for a scene, a popup or rest throw Refused at the limit. Signals of
 * the running app fill the public lists of toasts, sounds and errors, which are not cleared by a
 * restart. A restart replaces the whole app, so references and nodes taken from the old one must
 * not be used after it.
 */
#include "playtest/driver.h"

#include "common/core/sptools.h"
#include "platform/display/capture.h"
#include "platform/sdl/image_file.h"

#include <fmt/core.h>

namespace bw::playtest {
namespace {

constexpr int kDragMoves = 10;

/// The living nodes at or below `from`, in drawing order.
std::vector<Node*> nodesOf(Node& from) {
    std::vector<Node*> nodes;
    visitTree(from, [&](Node& node) {
        if (node.isAlive()) nodes.push_back(&node);
    });
    return nodes;
}

/// The layers that can hold a node, topmost first.
std::vector<Node*> layersOf(Stage& stage) {
    // Each child goes in at the front, which reverses the order: scenes a and b, overlay c and
    // native d come out as d, c, b, a.
    std::vector<Node*> layers;
    for (const Group* group : {&stage.scenes(), &stage.overlays(), &stage.native()}) {
        for (const auto& child : group->children()) layers.insert(layers.begin(), child.get());
    }
    return layers;
}

// Climbs from the node with the ids read from the last to the first. Groups between two ids are
// passed over, so "layerBag/cell5" also fits a cell5 that lies several levels below layerBag.
// `ids` must not be empty; find() sees to that by testing for an empty path first.
bool isNamedBy(const Node* node, const sptools::Texts& ids) {
    if (node->id != ids.back()) return false;
    for (auto id = ids.rbegin(); node; node = node->parent()) {
        if (node->id == *id && ++id == ids.rend()) return true;
    }
    return false;
}

// Each group above the node that has windows must show the point through at least one of them; a
// group with none hides nothing. The node's own windows are not asked.
bool showsAt(const Node& node, Point at) {
    for (const Group* group = node.parent(); group; group = group->parent()) {
        const auto lets = [&](const Rect& window) { return window.contains(group->contentToLocal(at)); };
        if (!group->clip.empty() && std::ranges::none_of(group->clip, lets)) return false;
    }
    return true;
}

}  // namespace

// Both the obstacle check and the tap by path aim at the centre of these bounds, so the point that
// was checked is the point that is touched.
Rect touchBounds(Node& node) {
    auto* button = dynamic_cast<TuiButton*>(&node);
    return button ? button->pushButton().contentBounds() : node.contentBounds();
}

// An empty label still counts as found and gives an empty text; nullopt means that there is
// neither a Label nor a Text. Driver::text() makes the two alike.
std::optional<std::string> textOf(Node& node) {
    for (const Node* below : nodesOf(node)) {
        if (const auto* label = dynamic_cast<const Label*>(below)) return label->getText();
        if (const auto* text = dynamic_cast<const Text*>(below)) return text->text();
    }
    return std::nullopt;
}

bool isClipped(const Node& node) {
    return node.parent() && (!node.parent()->clip.empty() || isClipped(*node.parent()));
}

Driver::Driver(AppOptions options) : options_(std::move(options)) {
    start();
}

void Driver::start() {
    // Emplacing destroys the old app before the new one is made, so the two never have the data
    // folder open together.
    App& started = app_.emplace(options_);
    const auto noteError = [this](const std::string& what) { errors.push_back(what); };
    listening_ += started.log.errorLogged.listen(noteError);
    listening_ += started.mgr_plugin.listenerFailed.listen(noteError);
    // The language is asked for when the text is missed, so the entry names the one in use at that
    // moment.
    listening_ += started.mgr_lang.missed.listen([this](std::string_view key) {
        errors.push_back(fmt::format("no text \"{}\" in {}", key, app_->mgr_lang.getLang()));
    });
    listening_ +=
        started.mgr_audio.played.listen([this](const std::string& stem) { sounds.push_back(stem); });
    listening_ += game().toasts.shown.listen([this](std::string_view key) { toasts.emplace_back(key); });
}

void Driver::restart(Ending ending, std::int64_t secondsAway) {
    if (ending == Ending::closed) app_->close();
    // The old app's calendar has to be read before start() replaces the app. If it stands at 1000
    // and `secondsAway` is 600, the new game begins at 1600.
    options_.platform.virtualStart = platform().calendar.now() + secondsAway;
    // Each run gets another seed: with none given, the first restart uses 1 and the second 2.
    options_.platform.seed = options_.platform.seed.value_or(0) + 1;
    start();
}

// The condition is tested before the limit, so one that already holds costs no frame, and one that
// comes true in the last frame still counts.
bool Driver::until(const std::function<bool()>& condition, Millis limit) {
    const Millis end = platform().loop.now() + limit;
    while (!condition()) {
        if (reached(platform().loop.now(), end)) return false;
        platform().step();
    }
    return true;
}

void Driver::untilScene(const std::string& name, Millis limit) {
    const SceneManager& scenes = platform().scenes;
    if (!until([&] { return scenes.currentName() == name && !scenes.isChanging(); }, limit)) {
        throw Refused(fmt::format("{} did not come; the scene is {}", name, scenes.currentName()));
    }
}

void Driver::untilPopup(const std::string& name, Millis limit) {
    const MgrPopup& popups = app_->mgr_popup;
    if (!until([&] { return popups.isSceneLoaded(name) && !popups.isAnimating(); }, limit)) {
        throw Refused(name + " did not open");
    }
}

void Driver::settle() {
    // Scene and popup are asked about in one condition, as one may start to move while the other
    // comes to rest.
    if (!until([this] { return !platform().scenes.isChanging() && !app_->mgr_popup.isAnimating(); })) {
        throw Refused("the screen does not come to rest");
    }
}

Node* Driver::find(std::string_view path) {
    const sptools::Texts ids = sptools::splitString(path, "/");
    for (Node* layer : layersOf(platform().stage)) {
        std::vector<Node*> named = nodesOf(*layer);
        std::erase_if(named, [&](const Node* node) { return path.empty() || !isNamedBy(node, ids); });
        // The first layer with a match decides, even if its matches are all hidden and a lower
        // layer has one that shows.
        if (named.empty()) continue;
        const auto shown = std::ranges::find_if(named, &Node::isShown);
        // A hidden node is better than none: obstacleTo() can then answer "hidden" instead of
        // "missing".
        return shown == named.end() ? named.front() : *shown;
    }
    return nullptr;
}

Node& Driver::node(std::string_view path) {
    if (Node* found = find(path)) return *found;
    throw Refused(fmt::format("{} is missing", path));
}

std::string Driver::text(std::string_view path) {
    return textOf(node(path)).value_or("");
}

std::string Driver::obstacleTo(std::string_view path) {
    Node* target = find(path);
    return target ? obstacleTo(*target) : "missing";
}

std::string Driver::obstacleTo(Node& target) {
    if (!target.isShown()) return "hidden";
    Stage& stage = platform().stage;
    const Point at = touchBounds(target).centre();
    // Only the centre is tried. A node with its edge covered can still be reached, and one with
    // its centre outside a window cannot.
    if (!stage.bounds().contains(at) || !showsAt(target, at)) return "off the screen";

    const auto listeners = stage.listenersAt(at);
    if (listeners.empty() || listeners.front()->isWithin(target)) return "";
    const std::vector<Node*> order = nodesOf(stage.root());
    // A listener counts as a cover only if it is drawn after the target. With panel, label,
    // curtain in drawing order and the label as target, a listening panel leaves it free, but a
    // listening curtain covers it.
    return std::ranges::find(order, listeners.front()) > std::ranges::find(order, &target) ? "covered" : "";
}

std::vector<TuiButton*> Driver::reachableButtons() {
    std::vector<TuiButton*> reachable;
    for (Node* node : nodesOf(platform().stage.root())) {
        auto* button = dynamic_cast<TuiButton*>(node);
        if (button && button->acceptsTouches() && obstacleTo(*button).empty()) reachable.push_back(button);
    }
    return reachable;
}

void Driver::tap(std::string_view path, Millis hold) {
    if (const std::string obstacle = obstacleTo(path); !obstacle.empty()) {
        throw Refused(fmt::format("{} is {}", path, obstacle));
    }
    // No frame has run since the check, so the path still leads to the same node.
    tap(touchBounds(node(path)).centre(), hold);
}

// Checks for no obstacle: whatever lies at the point gets the touch. The last step gives the game
// a frame to act on the release before the caller looks.
void Driver::tap(Point at, Millis hold) {
    platform().stage.touch(TouchPhase::began, at);
    wait(hold);
    platform().stage.touch(TouchPhase::ended, at);
    platform().step();
}

void Driver::drag(Point from, Point to) {
    Stage& stage = platform().stage;
    stage.touch(TouchPhase::began, from);
    for (int move = 1; move <= kDragMoves; ++move) {
        platform().step();
        // From x = 0 to x = 100 the moves go to 10, 20 and so on up to 100, one a frame. The cast
        // matters, since 1 / 10 in whole numbers would be 0 and the finger would stay put until
        // the last move.
        stage.touch(TouchPhase::moved, from + (to - from) * (static_cast<double>(move) / kDragMoves));
    }
    platform().step();
    stage.touch(TouchPhase::ended, to);
    platform().step();
}

void Driver::key(Key key) {
    platform().keyboard.send(key, KeyPhase::down);
    platform().keyboard.send(key, KeyPhase::up);
    platform().step();
}

void Driver::shot(const fs::path& file) {
    savePng(captureScreen(platform().stage, platform().device.screen), fs::absolute(file));
}

}  // namespace bw::playtest
