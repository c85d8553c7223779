/// Throws a node along a parabola.
#pragma once

#include "platform/display/tweens.h"

namespace bw {

struct Arc {
    Millis time = 500ms;
    Point to;
    double height = 0;  ///< Of the apex, above the higher of the two ends.
    std::function<void()> onComplete;
};

/// From where the node is, without turning it, and at the end exactly onto `to`. It is a tween.
Handle moveAlongArc(Tweens& tweens, Node& node, Arc arc, Origin origin = Origin::here());

}  // namespace bw
