/// Squashing, leaning and tilting about the anchor's pixel. An ink outline is taken off first and drawn anew,
/// so it stays one pixel thick.
#pragma once

#include "bake/paint/canvas.h"

namespace bw::bake {

/// Both factors are above 0.
Canvas stretched(const Canvas& picture, double across, double up);

/// The same, smaller by one share both ways (above 0, at most 1), about the top left of what it shows, which
/// stays where it was. What it shows is all that counts, so that any copy of its pixels shrinks alike.
Canvas shrunk(const Canvas& picture, double share);

/// Rows slide to the right by `slope` for each pixel that they lie above the anchor.
Canvas leaned(const Canvas& picture, double slope);

/// Clockwise.
Canvas tilted(const Canvas& picture, double degrees);

}  // namespace bw::bake
