/*
 * Reads the short text forms by splitting at "|" and then at ":". parseItemList keeps the order
 * and any repeated ids, while parseStructure folds its pairs into a map.
 */
#include "state/item_list.h"

#include "common/core/sptools.h"

namespace bw {

ItemList parseItemList(std::string_view text) {
    ItemList entries;
    int place = 0;
    for (const std::string& piece : sptools::splitString(text, "|")) {
        // Counted before empty entries are skipped: in "coins:100||key" the key has the id 3.
        ++place;
        auto parts = sptools::splitString(piece, ":");
        if (parts[0].empty()) continue;

        ItemListEntry& entry = entries.emplace_back(ItemListEntry{place, std::move(parts[0])});
        if (parts.size() > 1) {
            // Read before the next line moves the text away.
            entry.count = toNumber(parts[1]);
            entry.value = std::move(parts[1]);
        }
    }
    return entries;
}

Structure parseStructure(std::string_view text) {
    Structure pairs;
    for (const std::string& piece : sptools::splitString(text, "|")) {
        const auto parts = sptools::splitString(piece, ":");
        if (parts.size() == 1) {
            // "a:1|a" ends without an "a", but "a|a:1" keeps it.
            if (!piece.empty()) pairs.erase(piece);
            continue;
        }
        const auto number = toNumber(parts[1]);
        pairs.insert_or_assign(parts[0], number ? Value(*number) : Value(parts[1]));
    }
    return pairs;
}

ItemIdParts splitItemId(std::string_view itemId) {
    // Only the first digit is the quality: "10coin" is split into 1 and "0coin".
    if (itemId.empty() || itemId[0] < '0' || itemId[0] > '9') return {std::nullopt, itemId};
    return {itemId[0] - '0', itemId.substr(1)};
}

}  // namespace bw
