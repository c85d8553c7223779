/// The hero's level and experience.
#pragma once

#include "platform/base/signal.h"

#include <string>

namespace bw {

class ValueStore;
struct LevelRow;
struct Tables;

class Level {
public:
    Level(ValueStore& values, const Tables& tables) : values_(values), tables_(tables) {}

    /// From 1 to the cap, which is the level model's last row.
    int getLevel() const;
    void setLevel(int level);
    bool isAtCap() const;
    const LevelRow& row() const;

    double getExp() const;
    double getMaxExp() const;  ///< What it takes to leave this level.

    /// Each level gained gives a skill point; after the last of them the hero is refilled and `onLevelUp`
    /// runs, once. True when the experience was only stored.
    bool addExp(double amount, const std::function<void()>& onLevelUp = {});

    /// The levels, and so the skill points, that the latest level-up of this run brought; 0 before any.
    int lastLevelsGained() const { return lastLevelsGained_; }

    /// The column of the level model that gives a monster's experience.
    std::string getMonsterExpModel() const;

    /// `addExp` has gained its last level, and its batch is still open.
    Signal<> raised;

private:
    ValueStore& values_;
    const Tables& tables_;
    int lastLevelsGained_ = 0;
};

}  // namespace bw
