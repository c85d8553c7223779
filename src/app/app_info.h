/// What the game says of itself. Only the version is ever shown: `--version` prints it.
#pragma once

#include <string_view>

namespace bw {

struct AppInfo {
    std::string_view name;
    std::string_view version;
    std::string_view package;
    std::string_view mode;   ///< "release" in every build that a player gets.
    std::string_view build;  ///< No build server numbers our builds.
};

inline constexpr AppInfo appInfo{
    .name = "Brasswarden",
    .version = BRASSWARDEN_VERSION,
    .package = "org.brasswarden.game",
    .mode = "release",
    .build = "unknown",
};

}  // namespace bw
