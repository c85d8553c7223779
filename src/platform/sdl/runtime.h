/// The libraries that the game runs on.
#pragma once

#include <string>

namespace bw {

/// Of the window and media library, as this run has loaded it: "SDL 2.26.5".
std::string runtimeVersion();

}  // namespace bw
