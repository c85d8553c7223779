/// `playtest bench`: how fast the game runs when nobody watches, how fast it draws, opens its screens and
/// starts, and how much memory it takes.
#pragma once

#include "playtest/driver.h"

namespace bw::playtest {

struct BenchOptions {
    Millis played = 3600s;  ///< Of game time.
    int crowd = 24;         ///< Monsters that the field is topped up to.
    int drawFrames = 600;   ///< Drawn, after the battle, when there is a display.
    bool screens = true;    ///< Whether to time the opening of every screen.
};

struct ScreenOpening {
    std::string name;
    double frames = 0;  ///< From the request to its first drawn frame, in frames of 1/60 s.
};

struct BenchReport {
    Millis played{};
    double wallSeconds = 0;
    double speed = 0;  ///< Game time over the time that it took.
    int frames = 0;
    double monstersAverage = 0;
    int kills = 0;
    bool endless = false;  ///< Or, while the cellars have no pictures yet, the first stage held off its boss.

    double startMs = 0;        ///< From the process's start to the splash's first drawn frame.
    double peakMb = 0;         ///< Resident, the most during the battle.
    double growthPercent = 0;  ///< Resident memory at the end of the battle over that at a sixth of it.

    std::optional<double> drawOverFloor;  ///< None without a display.
    std::string drawing;                  ///< How the drawing was measured, or why it was not.
    double drawMs = 0, floorMs = 0;       ///< A frame's drawing, ours and bare.

    std::vector<ScreenOpening> screens;  ///< Dearest first.
    std::vector<std::string> errors;
};

/// A battle in mid-game, crowded and kept crowded, its level-up notices taken away unread, with a hero who is
/// healed all the time so that it never ends; only its frames are timed. Then, on a display, some frames of
/// it drawn twice, and every screen of the gallery opened in a game of its own.
BenchReport bench(const AppOptions& options, const BenchOptions& wanted);

}  // namespace bw::playtest
