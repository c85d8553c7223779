/// Light and air over a finished picture, in a few flat steps. Smooth fades would turn pixel art muddy.
#pragma once

#include "bake/paint/canvas.h"

namespace bw::bake {

/// It mostly multiplies, so joints and outlines stay dark.
void addGlow(Canvas& canvas, Point centre, double rx, double ry, Rgba colour, double strength);

/// Darkens away from the centre. Red and green fall faster than blue, so the shadows turn violet.
void addDusk(Canvas& canvas, Point centre, double rx, double ry);

/// Nothing at `clearY`, and `strength` from `thickY` on.
void addMist(Canvas& canvas, int clearY, int thickY, Rgba colour, double strength);

}  // namespace bw::bake
