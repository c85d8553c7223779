/// What "pop_get_item" is opened with.
#pragma once

#include <functional>
#include <string>

namespace bw {

struct GetItemParams {
    std::string itemId;               ///< Hunted by the fight, given by the sweep.
    int stageId = 1;                  ///< A stage that drops it.
    int craftLevel = 1;               ///< Sets the monsters' level, and the sweep rate that is shown.
    std::function<void()> onGoFight;  ///< The dialog is leaving for a fight or a sweep; may be empty.
};

}  // namespace bw
