/*
 * Wraps a bitmap's pixels in an SDL surface without copying them, so the bitmap must outlive it.
 */
#include "platform/sdl/surface.h"

#include <SDL.h>

namespace bw {

SurfacePtr surfaceOver(const Bitmap& bitmap) {
    return {SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Pixel*>(bitmap.pixels.data()), bitmap.width,
                                               bitmap.height, 32, bitmap.width * 4, SDL_PIXELFORMAT_RGBA32),
            SDL_FreeSurface};
}

}  // namespace bw
