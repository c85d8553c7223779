/*
 * Reports the SDL version loaded at run time, not that of the headers.
 */
#include "platform/sdl/runtime.h"

#include <SDL.h>
#include <fmt/core.h>

namespace bw {

std::string runtimeVersion() {
    SDL_version loaded{};
    SDL_GetVersion(&loaded);
    return fmt::format("SDL {}.{}.{}", loaded.major, loaded.minor, loaded.patch);
}

}  // namespace bw
