/*
 * Converts a bag page between its saved text and its slots, where an entry's position gives its
 * slot.
 */
#include "state/record/bag_page.h"

#include "state/item_list.h"

#include <cmath>

namespace bw {

BagPage parseBag(std::string_view text) {
    BagPage page;
    for (int id = 1; id <= cst::BAG_PAGESIZE; ++id) page[id - 1].id = id;
    for (ItemListEntry& entry : parseItemList(text)) {
        // "herb:2.7" reads as 2 and "herb:0.5" as an empty slot; entries beyond the page size are
        // dropped.
        const double count = std::floor(entry.count.value_or(0));
        if (entry.id <= cst::BAG_PAGESIZE && count >= 1)
            page[entry.id - 1] = {entry.id, std::move(entry.itemId), count};
    }
    return page;
}

std::string genItems(std::span<const BagSlot> slots) {
    std::string text;
    // An empty slot is written as ":0|", which keeps the later ones in place.
    for (const BagSlot& slot : slots) text += slot.itemId + ':' + numberText(slot.count) + '|';
    return text;
}

}  // namespace bw
