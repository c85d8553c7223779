/// `playtest bench`: how fast the game runs when nobody watches.
#pragma once

#include "playtest/driver.h"

namespace bw::playtest {

struct BenchOptions {
    Millis played = 60s;  ///< Of game time.
    int crowd = 24;       ///< Monsters that the field is topped up to.
};

struct BenchReport {
    Millis played{};
    double wallSeconds = 0;
    double speed = 0;  ///< Game time over the time that it took.
    int frames = 0;
    double monstersAverage = 0;
    int kills = 0;
    bool endless = false;  ///< Or, while the cellars have no pictures yet, the first stage held off its boss.
    std::vector<std::string> errors;
};

/// A battle in mid-game, crowded and kept crowded, its level-up notices taken away unread, with a hero who is
/// healed all the time so that it never ends. Only the frames are timed, not the start.
BenchReport bench(const AppOptions& options, const BenchOptions& bench);

}  // namespace bw::playtest
