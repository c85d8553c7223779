/// The root of the display: the content area, its three layers, and the way of a touch through them.
#pragma once

#include "platform/base/event_loop.h"
#include "platform/display/node.h"

namespace bw {

class Stage {
public:
    Stage(EventLoop& loop, Size content);

    /// The content area, which runs from (0, 0).
    Size size() const { return size_; }
    Rect bounds() const { return {0, 0, size_.width, size_.height}; }
    Point centre() const { return bounds().centre(); }

    Group& root() { return root_; }
    const Group& root() const { return root_; }
    Group& scenes() { return scenes_; }
    Group& overlays() { return overlays_; }  ///< Above every scene, the newest on top.
    Group& native() { return native_; }      ///< The device's own alerts, above the whole game.

    /// The one finger. The event goes to the focus if there is one. Otherwise it goes to the nodes under
    /// it from front to back, each group after its children, until a listener answers true.
    void touch(TouchPhase phase, Point at);
    bool isTouching() const { return touching_; }

    /// Gives a node the rest of the touch under way, wherever the finger goes. If the node is removed,
    /// the rest is dropped.
    void setFocus(Node& node) { moveFocus(Ref<Node>(node)); }
    void releaseFocus() { moveFocus(std::nullopt); }
    bool hasFocus(const Node& node) const { return focus_ && focus_->get() == &node; }

    /// The nodes with a listener that a touch there would reach, in that order.
    std::vector<Node*> listenersAt(Point at);

    /// Frees the whole game's nodes now. For the end of a run, while what they refer to still stands.
    void clear();

private:
    void tap(const std::vector<Node*>& under, const TouchEvent& event);
    bool deliver(const std::vector<Node*>& nodes, TouchListener Node::*listener, TouchEvent event);
    void moveFocus(std::optional<Ref<Node>> to);
    void freeRemoved();

    EventLoop& loop_;
    Size size_;
    Group root_;
    Group& scenes_;
    Group& overlays_;
    Group& native_;
    std::optional<Ref<Node>> focus_;
    bool touching_ = false;
    bool wandered_ = false;
    Point start_;
    std::vector<Ref<Node>> pressed_;  ///< Only what lay under the press can be tapped.
    Handle freeing_;
};

}  // namespace bw
