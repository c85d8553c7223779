/// What "pop_shop" is opened with.
#pragma once

#include <array>
#include <string>

namespace bw {

/// Without any, the shop shows its gem page and leaves its tabs as the layout has them.
struct ShopParams {
    std::array<bool, 4> managesTab{};  ///< For the pages of gems, coins, cards and potions.
    int currentPage = 1;
    std::string tuiName = "pop_shop.tui";

    static ShopParams gemShop() { return {{true, true, false, false}, 1, "pop_shop.tui"}; }
    static ShopParams itemShop() { return {{false, false, true, true}, 3, "pop_propshop.tui"}; }
};

}  // namespace bw
