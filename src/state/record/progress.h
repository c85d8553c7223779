/// How far the hero has come through the stages, and on which of them a thing is to be found.
#pragma once

#include "platform/base/signal.h"

#include <optional>
#include <string_view>

namespace bw {

class ValueStore;
struct Tables;

class Progress {
public:
    Progress(ValueStore& values, const Tables& tables) : values_(values), tables_(tables) {}

    /// Both are always rows of the stage table.
    int getStage() const;
    int getBestStage() const;

    /// Also starts the kill count afresh. The best stage is the battle's to raise.
    void setStage(int stage);

    int getStageKilled() const;
    void setStageKilled(int kills);

    /// One of the stages that drop the item, and on one installation always the same.
    std::optional<int> getLowestStageByItem(std::string_view itemId) const;

    /// The first stage on which it is the boss or an enemy.
    std::optional<int> getStageByMonsterId(std::string_view monsterId) const;

    /// The best stage, for the leaderboard, whenever a stage is set.
    Signal<int> scored;

private:
    ValueStore& values_;
    const Tables& tables_;
};

}  // namespace bw
