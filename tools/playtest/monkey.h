/// A player who knows nothing: random touches, drags, keys, suspends, messages of the native plugin, jumps of
/// the clock and restarts, on each of the devices, from a new save, one in mid-game and one before the last
/// stage.
#pragma once

#include "app/app.h"

#include <set>

namespace bw::playtest {

struct MonkeyOptions {
    std::int64_t steps = 10'000;
    std::uint64_t seed = 1;
};

struct MonkeyReport {
    std::int64_t steps = 0;
    std::set<std::string> visited;    ///< Scene and popup names.
    std::set<std::string> unvisited;  ///< Those that a player can open and that were not.
    std::vector<std::string> errors;  ///< Each names the seed and the step that replay it.
};

/// Plays in folders of its own under `scratch`, one a round. Stops at the first fault.
MonkeyReport monkey(const AppOptions& base, const fs::path& scratch, const MonkeyOptions& options);

}  // namespace bw::playtest
