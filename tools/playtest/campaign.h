/// A new guest who plays the whole game by touches alone, and what it measures on the way.
#pragma once

#include "playtest/driver.h"

#include <iosfwd>

namespace bw::playtest {

struct CampaignOptions {
    int page = 1;            ///< The skill page that it buys and plays once it can.
    bool idleHands = false;  ///< Only the fight button, Continue and Retry.
    int lastStage = 0;       ///< It stops once this stage is won; 0 plays to the ending.
    bool verbose = false;    ///< Every touch on the progress stream, with what it was for.
    std::uint64_t seed = 1;  ///< The game's, named when it fails.
};

/// A stage as it stood when it was won.
struct StageWon {
    int stage = 0;
    int tries = 0;  ///< Battles fought on it, the won one included.
    int level = 0;
    double gearLevel = 0;  ///< Of all that the hero wears.
    double score = 0;
    double coins = 0;
    double minutes = 0;     ///< Of game time since the splash.
    bool improved = false;  ///< Whether a new piece was put on, or a skill raised, since the stage before.
};

struct CampaignReport {
    bool finished = false;  ///< The ending played.
    bool gaveUp = false;    ///< With idle hands, beaten too often on one stage.
    int bestStage = 1;
    int level = 1;
    double gameHours = 0;
    int worstRetries = 0;                    ///< The most tries that one stage took.
    std::optional<double> firstPieceMinute;  ///< When the first new piece was put on.
    int longestWithoutImprovement = 0;       ///< Stages won in a row with nothing new worn or raised.
    int longestWithoutGear = 0;              ///< The same, counting new gear alone.
    int steps = 0;                           ///< Touches made.
    std::vector<StageWon> won;
    std::vector<std::string> errors;
};

/// Tries more than this, and the campaign fails.
inline constexpr int kMostTries = 8;
/// With idle hands it gives up after so many defeats on one stage.
inline constexpr int kIdleDefeats = 10;

/// From the splash of a new game on. When it cannot go on, its `errors` say why, naming the seed and the
/// step.
CampaignReport playCampaign(Driver& driver, const CampaignOptions& options, std::ostream& progress);

/// What a piece is worth to the hero, by the stats that the item dialog shows; weapons and armour compare
/// on one scale. The attack that the skills of the page played use counts twice.
double pieceWorth(const Items& items, std::string_view itemId, int page = 1);

/// Of the pieces in the bag that the hero may wear, the one that would improve a slot the most; empty if
/// none would.
std::optional<std::string> betterPiece(const MgrGame& game, const std::vector<std::string>& candidates);

/// A picture of level, gear and game time by stage, for each run.
struct ChartRun {
    std::string name;
    std::vector<StageWon> won;
};
std::string balanceChart(const std::vector<ChartRun>& runs);

}  // namespace bw::playtest
