/// Squashing, leaning and tilting about the anchor's pixel. An ink outline is taken off first and drawn anew,
/// so it stays one pixel thick.
#pragma once

#include "bake/paint/canvas.h"

namespace bw::bake {

/// Both factors are above 0.
Canvas stretched(const Canvas& picture, double across, double up);

/// Rows slide to the right by `slope` for each pixel that they lie above the anchor.
Canvas leaned(const Canvas& picture, double slope);

/// Clockwise.
Canvas tilted(const Canvas& picture, double degrees);

}  // namespace bw::bake
