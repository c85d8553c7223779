/// The options that the game and playtest share.
#pragma once

#include "app/app.h"

namespace CLI {
class App;
}

namespace bw {

struct CommandLine {
    std::string dataDir;  ///< Empty for the user's own folders.
    std::string res;      ///< Empty for the folder that came with the program.
    std::string device = "desktop";
    std::string screen;  ///< "720x1280"; empty for whatever the program thinks best.
    std::string lang;    ///< Empty for the locale's.
    std::string server;
    std::optional<std::string> playerId;

    /// Declares them, with --version. A value that makes no sense is refused as the parser reads it.
    void addTo(CLI::App& parser);

    /// Throws `std::runtime_error` when no resources or no home folder can be found.
    AppOptions toOptions(PixelSize usualScreen) const;
};

}  // namespace bw
