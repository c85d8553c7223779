/// What the dialogs around the bag are opened with. "pop_bag", "pop_sell" and "pop_select_baritem" take
/// nothing.
#pragma once

#include "state/record/equipment.h"

#include <functional>
#include <optional>
#include <string>

namespace bw {

/// Where an item is shown, which decides what may be done with it.
enum class ItemPosition {
    bag,
    equiped,
    craft,  ///< Only to be looked at: recipes, rewards, loot.
};

/// For "pop_bag_item".
struct ItemDetailParams {
    std::string itemId;
    double count = 1;
    ItemPosition position = ItemPosition::craft;
    std::optional<int> bagPage, bagId;  ///< Of a cell of the bag.

    std::optional<BagPlace> place() const {
        return bagPage && bagId ? std::optional(BagPlace{*bagPage, *bagId}) : std::nullopt;
    }
};

/// For "pop_unlock_morebag".
struct UnlockBagPageParams {
    int currentPage = 2;
    std::function<void()> popBag;  ///< Redraws the opener after the unlock.
};

}  // namespace bw
