/*
 * Decides which cards an item breaks down into and swaps them for it in the bag. The caller draws
 * a list, checks that it fits and hands the same list on, since a second draw could give other
 * cards. No state is kept here: chance comes from the random source passed in.
 */
#include "town/dissolve/dissolving.h"

#include "platform/base/random.h"
#include "state/cst.h"
#include "state/value_store.h"

namespace bw {
namespace {

constexpr int kFewest = 1, kMost = 3;
constexpr int kSecondBelow = 25;  ///< Of a draw from 1 to 100.

template <std::size_t N>
Materials draw(const std::array<std::string_view, N>& families, int level, Random& random) {
    const int first = random.between(kFewest, kMost), second = random.between(kFewest, kMost);
    const auto card = [&] {
        return std::string(families[random.between(0, static_cast<int>(N) - 1)]) + std::to_string(level);
    };
    Materials materials{{card(), first}};
    // Passes for 1 to 24, so 24 draws in 100 bring a second card.
    if (random.between(1, 100) < kSecondBelow) {
        std::string other = card();
        // The same card twice becomes one entry, 3 and 2 making 5, because missingCells() counts a
        // cell for each entry.
        if (other == materials.front().itemId) {
            materials.front().count += second;
        } else {
            materials.push_back({std::move(other), second});
        }
    }
    return materials;
}

/// Leaves the batch, which then puts back what it had changed.
struct NoRoom {};

}  // namespace

std::variant<Materials, Undissolvable> drawMaterials(const ItemData& item, Random& random) {
    // Tested before the type, so a card is refused whatever its type says.
    if (item.item_type == ItemKind::card) return Undissolvable::card;
    switch (item.type) {
    case ItemType::item: return draw(cst::DISSOLVED_ITEMS, item.dissolve_level, random);
    case ItemType::equipment: return draw(cst::DISSOLVED_EQUIPMENT_ITEMS, item.dissolve_level, random);
    default: return Undissolvable::other;
    }
}

int missingCells(const Bag& bag, const Materials& materials) {
    const int needed = static_cast<int>(materials.size());
    int free = bag.getBagEmptyCount();
    if (free < needed) {
        // With two materials, one free cell and one material already held, free rises to 2 and
        // nothing is missing.
        for (const Material& material : materials) {
            if (bag.getItemCountFromBag(material.itemId) > 0) ++free;
        }
    }
    return std::max(0, needed - free);
}

bool dissolveInto(ValueStore& values, Bag& bag, int page, int cell, const Materials& materials) {
    try {
        // Declared inside the try, so a throw ends the batch before the handler returns false. The
        // materials go in first, so the item's own cell is not yet free for them.
        const auto together = values.batch();
        for (const Material& material : materials) {
            if (!bag.addItemToBag(material.itemId, material.count)) throw NoRoom{};
        }
        if (!bag.removeItemFromBag(page, cell, 1)) throw NoRoom{};
    } catch (const NoRoom&) {
        return false;
    }
    return true;
}

}  // namespace bw
