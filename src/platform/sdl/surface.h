/// Bitmaps as SDL sees them. For this folder alone.
#pragma once

#include "platform/display/texture.h"

struct SDL_Surface;

namespace bw {

using SurfacePtr = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

/// A surface for reading only, over the bitmap's own pixels. Empty on failure.
SurfacePtr surfaceOver(const Bitmap& bitmap);

}  // namespace bw
