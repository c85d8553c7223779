/// The shade beneath an overlay.
#pragma once

#include "platform/display/shapes.h"

namespace bw {

/// No touch or tap gets past the node, however transparent it is.
inline void swallowTouches(Node& node) {
    node.isHitTestable = true;
    node.onTouch = node.onTap = [](const TouchEvent&) { return true; };
}

/// A black rectangle that swallows touches.
inline Rectangle& addBackdrop(Group& into, const Rect& area, double alpha) {
    auto& backdrop = into.add<Rectangle>(area, kBlack);
    backdrop.alpha = alpha;
    swallowTouches(backdrop);
    return backdrop;
}

}  // namespace bw
