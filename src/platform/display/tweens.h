/// Moves a node's properties to new values over time.
#pragma once

#include "platform/base/event_loop.h"
#include "platform/display/easing.h"
#include "platform/display/node.h"

namespace bw {

/// Written with designated initialisers, in this order: `{.time = 200ms, .y = 20, .alpha = 1}`.
struct Tween {
    Millis time = 500ms;
    Millis delay{};
    std::optional<double> x, y, xScale, yScale, rotation, alpha;
    Easing transition = easing::linear;
    bool delta = false;  ///< The values are added to those that the node has after the delay.
    std::function<void()> onStart;
    std::function<void(double progress)> onUpdate;  ///< Eased; for what is no property of the node.
    std::function<void()> onComplete;
    std::optional<Ref<Node>> target;  ///< In a sequence of tweens: this one moves another node.
};

/// Gives the node the tween's values at once.
void applyValues(Node& node, const Tween& tween);

class Tweens {
public:
    explicit Tweens(EventLoop& loop);
    ~Tweens();

    /// From where the node is to the values. It ends without a word when the node is removed.
    Handle to(Node& node, Tween tween, Origin origin = Origin::here());

    /// From the values, at once, back to where the node was.
    Handle from(Node& node, Tween tween, Origin origin = Origin::here());

    void inspect(const PendingVisitor& visit) const;

private:
    struct Running;

    void advanceOrEnd(Running& running);
    void advance(Running& running);

    EventLoop& loop_;
    PendingList<Running> running_;
    Handle frame_;
};

}  // namespace bw
