/*
 * Keeps the sold counts as one text of item entries in the value store, parsed at every read and
 * rewritten whole at every sale.
 */
#include "state/record/shop_record.h"

#include "state/record/bag_page.h"
#include "state/value_store.h"

namespace bw {
namespace {

constexpr std::string_view kSold = "shop_record";

}  // namespace

double ShopRecord::getShopItemSoldCount(std::string_view itemId) const {
    for (const ItemListEntry& entry : parseItemList(values_.getString(kSold))) {
        if (entry.itemId == itemId) return entry.count.value_or(0);
    }
    return 0;
}

void ShopRecord::incShopItemSoldCount(std::string_view itemId) {
    std::vector<BagSlot> sold;
    // Entries are copied with their counts, plus 1 for the item sold: 2 becomes 3, and a missing
    // count becomes 1.
    for (const ItemListEntry& entry : parseItemList(values_.getString(kSold))) {
        sold.push_back(
            {.itemId = entry.itemId, .count = entry.count.value_or(0) + (entry.itemId == itemId ? 1 : 0)});
    }
    if (std::ranges::count(sold, itemId, &BagSlot::itemId) == 0)
        sold.push_back({.itemId = std::string(itemId), .count = 1});
    values_.set(kSold, genItems(sold));
}

void ShopRecord::restock() {
    values_.set(kSold, "");
}

}  // namespace bw
