/// Where the rewarded videos are shown, by the names that the ad service has issued for this build.
#pragma once

#include "common/core/cfg.h"

namespace bw {

struct AdPlacements {
    /// Each is a key of the build configuration, such as "TOVRA_GP.gems".
    AdPlacements(const Cfg& cfg, const std::string& record)
        : appid(cfg.text(record + ".appid")), gems(cfg.text(record + ".gems")),
          reborn(cfg.text(record + ".reborn")), rebuild(cfg.text(record + ".rebuild")),
          other(cfg.text(record + ".other")) {}

    std::string appid;
    std::string gems;     ///< The shop's free gems.
    std::string reborn;   ///< A revive.
    std::string rebuild;  ///< A craft's second roll.
    std::string other;    ///< A sweep, and any video that names no placement.
};

}  // namespace bw
