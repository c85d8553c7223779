/// What "pop_accept_quest" is opened with: an offer by its `poolId`, or an accepted quest by its
/// `acceptedId`.
#pragma once

#include <functional>
#include <optional>

namespace bw {

struct QuestParams {
    int questId = 1;
    std::optional<int> poolId;      ///< Position among the offers.
    std::optional<int> acceptedId;  ///< Position among the accepted quests.
    bool isFinished = false;
    std::function<void()> popQuest;   ///< Redraws the quest list after an abort or a claim.
    std::function<void()> onGoFight;  ///< The dialog has left for a hunt.
};

}  // namespace bw
