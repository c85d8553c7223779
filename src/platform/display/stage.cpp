#include "platform/display/stage.h"

#include <algorithm>
#include <cmath>

namespace bw {
namespace {

/// How far a finger may slip and still tap, in content units.
constexpr double kTapSlack = 10;

/// Whether the point, in the parent's coordinates, is on the node. Collects the listeners that it meets.
bool hitTest(Node& node, Point inParent, std::vector<Node*>& listeners) {
    if (!node.isAlive() || !((node.isVisible && node.alpha > 0) || node.isHitTestable)) return false;
    const auto inverse = node.transform().inverse();
    if (!inverse) return false;
    const Point at = inverse->apply(inParent);

    bool hit = false;
    if (const Group* group = node.asGroup()) {
        const auto shows = [&](const Rect& window) { return window.contains(at); };
        if (!group->clip.empty() && std::ranges::none_of(group->clip, shows)) return false;
        for (auto child = group->children().rbegin(); child != group->children().rend(); ++child) {
            hit |= hitTest(**child, at, listeners);
        }
    } else if (const auto bounds = node.localBounds()) {
        hit = bounds->contains(at);
    }
    if (hit && (node.onTouch || node.onTap)) listeners.push_back(&node);
    return hit;
}

}  // namespace

Stage::Stage(EventLoop& loop, Size content)
    : loop_(loop), size_(content), scenes_(root_.add<Group>()), overlays_(root_.add<Group>()),
      native_(root_.add<Group>()), freeing_(loop.settled.listen([this] { freeRemoved(); })) {}

std::vector<Node*> Stage::listenersAt(Point at) {
    std::vector<Node*> listeners;
    hitTest(root_, at, listeners);
    return listeners;
}

void Stage::touch(TouchPhase phase, Point at) {
    if (phase == TouchPhase::began) {
        if (touching_) touch(TouchPhase::cancelled, at);
        const auto under = listenersAt(at);
        pressed_.clear();
        for (Node* node : under) pressed_.emplace_back(*node);
        start_ = at;
        wandered_ = false;
    } else if (!touching_) {
        return;
    }
    touching_ = phase == TouchPhase::began || phase == TouchPhase::moved;
    wandered_ |= std::hypot(at.x - start_.x, at.y - start_.y) > kTapSlack;

    const TouchEvent event{phase, at, start_, loop_.now()};
    loop_.dispatch([&] {
        // Found before the release is told, which may open something new under the finger.
        const std::vector<Node*> under = listenersAt(at);
        if (!focus_) {
            deliver(under, &Node::onTouch, event);
        } else if (*focus_) {
            deliver({focus_->get()}, &Node::onTouch, event);
        }
        if (phase == TouchPhase::ended && !wandered_) tap(under, event);
    });
    if (!touching_) focus_.reset();
}

void Stage::tap(const std::vector<Node*>& under, const TouchEvent& event) {
    for (const Ref<Node>& pressed : std::exchange(pressed_, {})) {
        // What the player aimed at has gone, perhaps by this very release: the tap is not for what it hid.
        if (!pressed) return;
        const bool stillUnder = std::ranges::find(under, pressed.get()) != under.end();
        if (stillUnder && deliver({pressed.get()}, &Node::onTap, event)) return;
    }
}

bool Stage::deliver(const std::vector<Node*>& nodes, TouchListener Node::*listener, TouchEvent event) {
    return std::ranges::any_of(nodes, [&](Node* node) {
        if (!node->isAlive() || !(node->*listener)) return false;
        event.target = node;
        const TouchListener call = node->*listener;  // a copy: the listener may replace itself
        return call(event);
    });
}

void Stage::moveFocus(std::optional<Ref<Node>> to) {
    const auto from = std::exchange(focus_, std::move(to));
    if (from && *from && !hasFocus(**from)) (*from)->onFocusLost();
}

void Stage::freeRemoved() {
    // A node that goes may remove others.
    while (!root_.removed_.empty()) std::exchange(root_.removed_, {}).clear();
}

void Stage::clear() {
    for (Group* layer : {&native_, &overlays_, &scenes_}) {
        layer->removeChildren();
        freeRemoved();
    }
}

}  // namespace bw
