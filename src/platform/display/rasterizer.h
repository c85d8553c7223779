/// Draws a frame into memory by the rules of a graphics card, so that a screenshot shows what a window
/// would. SDL's own software renderer bends turned and clipped pixel art.
#pragma once

#include "platform/display/draw_list.h"

namespace bw {

/// The list's view must lie within `size`.
Bitmap rasterize(const DrawList& list, PixelSize size, Pixel background);

}  // namespace bw
