/// Boxes with cut corners, framed in rings of one pixel. All panels and buttons are made of them.
#pragma once

#include "bake/paint/canvas.h"

namespace bw::bake {

struct Ring {
    Rgba lit;     ///< The top and left.
    Rgba shaded;  ///< The bottom and right.
};

constexpr Ring kInkRing{kInk, kInk};

/// The rings run from the outside in. `cut` pixels are taken off each corner.
void drawFrame(Canvas& canvas, const Box& box, int cut, const std::vector<Ring>& rings, Rgba fill = {});

/// A stud of 2 x 2 pixels, from its top left.
void drawRivet(Canvas& canvas, Point at, const Ramp& ramp);

}  // namespace bw::bake
