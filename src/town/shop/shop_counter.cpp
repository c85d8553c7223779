/*
 * Carries out the shop's deals on the player's record and tells the player the outcome. `buy`
 * tests stock and funds, then hands over the goods before it takes the price, so a full bag costs
 * nothing. `restock` pays first, as nothing can refuse it after that. `rowsOn`, `stockOf` and
 * `question` change nothing and can be called at any time.
 */
#include "town/shop/shop_counter.h"

#include <fmt/core.h>

namespace bw {

std::vector<const ShopRow*> ShopCounter::rowsOn(int page) const {
    std::vector<const ShopRow*> rows;
    for (const ShopRow& row : game_.tables().usditems) {
        // Categories count from 0 and pages from 1, so category 1 is on page 2.
        if (static_cast<int>(row.category) + 1 == page && game_.values.checkCondition(row.condition))
            rows.push_back(&row);
    }
    // Stable, so rows of equal `order` keep the table's sequence.
    std::ranges::stable_sort(rows, {}, &ShopRow::order);
    return rows;
}

double ShopCounter::stockOf(const ShopRow& row) const {
    // Three in store and five sold gives 0, not -2.
    return std::max(0.0, row.store_count - player_.shop.getShopItemSoldCount(row.type));
}

std::string ShopCounter::question(const ShopRow& row) const {
    const std::string goods = fmt::format("{} x {}", game_.items.getItemName(row.type), row.count);
    const std::string price =
        text(row.price_type == PriceType::gem ? "itemdesc.gem" : "itemdesc.coin", {Value(row.price)});
    return ctx_.mgr_lang.getString("msg.shop_buy_confirm", {goods, price});
}

void ShopCounter::buy(const ShopRow& row) {
    const bool inGems = row.price_type == PriceType::gem;
    Purse& purse = player_.purse;
    if (isSoldOut(row)) return game_.showtip("tip.sold_out");
    // Exactly the price is enough: 10 gems buy a row that costs 10.
    if ((inGems ? purse.getGems() : purse.getCoins()) < row.price) {
        return game_.showtip(inGems ? "tip.not_enough_gems" : "tip.not_enough_coins");
    }

    const auto together = game_.values.batch();
    if (!handOver(row)) return game_.showtip("tip.bag_full");
    // The funds were tested above, so the price goes off as a negative addition with no result to
    // check.
    inGems ? purse.addGems(-row.price) : purse.addCoins(-row.price);
    ctx_.mgr_plugin.UmengBuyItem(game_.items.getItemName(row.type), row.price);
    ctx_.mgr_plugin.UmengUseItem(inGems ? "Buy Equip Use Gems" : "Buy Equip Use Coins", row.price);
}

bool ShopCounter::handOver(const ShopRow& row) {
    if (!row.sellsItem()) {
        // The type's plural is the name of the value: "gem" with a count of 50 adds 50 to "gems".
        game_.values.add(row.type + "s", row.count);
        game_.showtip("tip.item_pickup",
                      {fmt::format("{} x {}", game_.items.getItemName(row.type), row.count)});
        return true;
    }
    if (!player_.bag.addItemToBag(row.type, 1)) return false;
    // Counted only once the bag has taken the item, so a full bag leaves the stock as it was.
    player_.shop.incShopItemSoldCount(row.type);
    game_.showtip("tip.item_got", {game_.items.getItemName(row.type), 1});
    return true;
}

void ShopCounter::giveFreeGems(const ShopRow& row) {
    const auto together = game_.values.batch();
    player_.purse.addGems(row.count);
    // Starts in the same batch as the gems, for this buff is what the dialog checks before it
    // offers another video.
    player_.buffs.start(cst::FREEGEM_COOLING_BUFF);
    game_.showtip("tip.item_pickup", {fmt::format("{} x {}", game_.items.getItemName("gem"), row.count)});
}

double ShopCounter::restockPrice() const {
    // The number of restocks is also the price in gems: the first costs 0, the next 1, then 2.
    return game_.values.getWhole("shop_refresh_times", 0);
}

bool ShopCounter::restock() {
    const double price = restockPrice();
    const auto together = game_.values.batch();
    if (!player_.purse.spendGems(price)) {
        game_.showtip("tip.not_enough_gems");
        return false;
    }
    ctx_.mgr_plugin.UmengUseItem("Refresh Use Gems", price);
    game_.values.set("shop_refresh_times", price + 1);
    player_.shop.restock();
    return true;
}

}  // namespace bw
