/*
 * Keeps the bag as one text per page in the ValueStore and changes it through a Draft, a working
 * copy of the unlocked pages. A change builds a draft, tries its steps there and saves only if
 * they succeed; hasRoomFor and holds try the same steps on a draft that they drop. No slots are
 * kept between calls, so each new draft starts from the stored values. organizeBag also reads the
 * locked pages, whose texts it parses directly.
 */
#include "state/record/bag.h"

#include "state/items.h"
#include "state/value_store.h"

#include <fmt/core.h>

#include <cmath>
#include <tuple>

namespace bw {
namespace {

enum class Match { anyQuality, exact };

// With anyQuality, "sword" matches "sword" and "3sword", while "3sword" matches only itself. Empty
// slots are ruled out first, so an empty id matches nothing.
bool matches(const BagSlot& slot, std::string_view itemId, Match match) {
    if (slot.empty()) return false;
    return slot.itemId == itemId || (match == Match::anyQuality && splitItemId(slot.itemId).baseId == itemId);
}

/// Gives what it could take.
double takeFrom(BagSlot& slot, double count) {
    // Takes whole items only, and no more than are there: 2.7 from a stack of 5 takes 2, and a
    // negative count takes 0.
    const double taken = std::clamp(std::floor(count), 0.0, slot.count);
    slot.count -= taken;
    // An empty slot is recognised by its id alone, so the id must go with the last item.
    if (slot.count == 0) slot.itemId.clear();
    return taken;
}

// The slot numbers stay put, because they belong to the places and not to the stacks.
void swapContents(BagSlot& a, BagSlot& b) {
    std::swap(a.itemId, b.itemId);
    std::swap(a.count, b.count);
}

bool sortsBefore(const BagSlot& a, const BagSlot& b) {
    const auto key = [](const BagSlot& slot) {
        const auto [quality, baseId] = splitItemId(slot.itemId);
        // Within one base id the higher quality comes first. The last part puts "1sword" ahead of
        // "sword", which would otherwise tie.
        return std::tuple(baseId, quality.value_or(1), quality.has_value());
    };
    return key(a) > key(b);
}

std::string unlockedName(std::string_view list) {
    return fmt::format("{}_unlocked", list);
}

}  // namespace

/// A copy of the unlocked pages to work on. Nothing of it reaches the save before `save`.
class Bag::Draft {
public:
    explicit Draft(const Bag& bag) {
        for (int page = 1; page <= cst::BAG_PAGECOUNT; ++page) {
            const auto read = bag.getBag(page);
            if (!read) continue;
            pages_.push_back(page);
            slots_.insert(slots_.end(), read->begin(), read->end());
            // Grows only while no page has been skipped: with pages 1, 2 and 4 unlocked it stays
            // at two pages of slots, though those of page 4 are in the draft too.
            if (std::ssize(pages_) == page) reach_ = std::ssize(slots_);
        }
        saved_ = slots_;
    }

    BagSlot* find(int page, int slot) {
        const auto place = std::ranges::find(pages_, page);
        if (place == pages_.end() || slot < 1 || slot > cst::BAG_PAGESIZE) return nullptr;
        // Counts by position in the draft: with pages 1, 2 and 4 unlocked, page 4 starts at index
        // 2 * BAG_PAGESIZE. The pointer stays valid because slots_ is not resized after the
        // constructor.
        return &slots_[(place - pages_.begin()) * cst::BAG_PAGESIZE + slot - 1];
    }

    int emptyCount() const {
        return static_cast<int>(
            std::count_if(slots_.begin(), slots_.begin() + reach_, std::mem_fn(&BagSlot::empty)));
    }

    double count(std::string_view itemId, Match match = Match::anyQuality) const {
        double total = 0;
        for (const BagSlot& slot : slots_) total += matches(slot, itemId, match) ? slot.count : 0;
        return total;
    }

    bool add(std::string_view itemId, double count) {
        if (itemId.empty()) return false;
        // Succeeds without adding anything, so an entry that has no count does not fail its list.
        if (count < 1) return true;
        auto slot = std::ranges::find(slots_, itemId, &BagSlot::itemId);
        if (slot == slots_.end()) {
            if (emptyCount() == 0) return false;
            // emptyCount looks only before reach_, so once it is above 0 the first empty slot must
            // lie there too.
            slot = std::ranges::find_if(slots_, &BagSlot::empty);
        }
        slot->itemId = itemId;
        slot->count += std::floor(count);
        return true;
    }

    bool remove(std::string_view itemId, double wanted, Match match = Match::anyQuality) {
        if (count(itemId, match) < wanted) return false;
        for (BagSlot& slot : slots_) {
            if (matches(slot, itemId, match)) wanted -= takeFrom(slot, wanted);
        }
        return true;
    }

    bool add(const ItemList& list) {
        return std::ranges::all_of(
            list, [this](auto& entry) { return add(entry.itemId, entry.count.value_or(0)); });
    }

    bool remove(const ItemList& list) {
        // Stops at the first shortage with the earlier entries already taken, so the draft must
        // then be dropped. Entries for one item add up: 3 and 3 fail on a stack of 5.
        return std::ranges::all_of(
            list, [this](auto& entry) { return remove(entry.itemId, entry.count.value_or(0)); });
    }

    /// Merges the stacks of each id and sorts them to the front.
    void pack() {
        for (auto slot = slots_.begin(); slot != slots_.end(); ++slot) {
            const auto first = std::ranges::find(slots_, slot->itemId, &BagSlot::itemId);
            if (first != slot) first->count += takeFrom(*slot, slot->count);
        }
        // The slot numbers travel with the stacks here. They are not saved: genItems leaves them
        // out and parseBag numbers the slots afresh.
        std::ranges::sort(slots_, [](const BagSlot& a, const BagSlot& b) {
            return a.empty() || b.empty() ? a.empty() < b.empty() : sortsBefore(a, b);
        });
    }

    /// Writes the pages that have changed.
    void save(ValueStore& values) const {
        const auto together = values.batch();
        for (std::size_t i = 0; i < pages_.size(); ++i) {
            const auto page = std::span(slots_).subspan(i * cst::BAG_PAGESIZE, cst::BAG_PAGESIZE);
            if (std::equal(page.begin(), page.end(), &saved_[i * cst::BAG_PAGESIZE])) continue;
            values.set(listName(pages_[i]), genItems(page));
        }
    }

private:
    std::vector<int> pages_;
    std::vector<BagSlot> slots_, saved_;  ///< Of all those pages, one after the other.
    std::ptrdiff_t reach_ = 0;            ///< The slots before the first locked page; new stacks go there.
};

std::string Bag::listName(int page) {
    return fmt::format("bag{}", page);
}

bool Bag::getListUnlocked(std::string_view list) const {
    return values_.getBool(unlockedName(list));
}

void Bag::setListUnlocked(std::string_view list, bool unlocked) {
    values_.set(unlockedName(list), unlocked);
}

std::optional<BagPage> Bag::getItemList(std::string_view list) const {
    if (!getListUnlocked(list)) return std::nullopt;
    return parseBag(values_.getString(list));
}

BagSlot Bag::getBagItem(int page, int slot) const {
    Draft draft(*this);
    const BagSlot* found = draft.find(page, slot);
    return found ? *found : BagSlot{slot};
}

int Bag::getBagEmptyCount() const {
    return Draft(*this).emptyCount();
}

double Bag::getItemCountFromBag(std::string_view itemId) const {
    return Draft(*this).count(itemId);
}

bool Bag::hasExactItem(std::string_view itemId) const {
    return Draft(*this).count(itemId, Match::exact) > 0;
}

bool Bag::hasRoomFor(std::string_view itemId) const {
    return Draft(*this).add(itemId, 1);
}

bool Bag::holds(const ItemList& list) const {
    return Draft(*this).remove(list);
}

bool Bag::addItemToBag(std::string_view itemId, double count) {
    return exchange({}, {{.itemId = std::string(itemId), .count = count}});
}

bool Bag::removeItemFromBag(int page, int slot, double count) {
    Draft draft(*this);
    BagSlot* found = draft.find(page, slot);
    if (!found) return false;
    takeFrom(*found, count);
    draft.save(values_);
    return true;
}

bool Bag::removeItemFromBagByItemId(std::string_view itemId, double count) {
    return exchange({{.itemId = std::string(itemId), .count = count}}, {});
}

bool Bag::removeExactItem(std::string_view itemId, double count) {
    Draft draft(*this);
    if (!draft.remove(itemId, count, Match::exact)) return false;
    draft.save(values_);
    return true;
}

bool Bag::exchange(const ItemList& takeOut, const ItemList& putIn) {
    Draft draft(*this);
    if (!draft.remove(takeOut) || !draft.add(putIn)) return false;
    draft.save(values_);
    return true;
}

void Bag::switchBagItem(int fromPage, int fromSlot, int toPage, int toSlot) {
    Draft draft(*this);
    BagSlot* from = draft.find(fromPage, fromSlot);
    BagSlot* to = draft.find(toPage, toSlot);
    // A stack dropped on itself must stop here, or the merge would clear its id and give back only
    // the count.
    if (!from || !to || from == to) return;
    if (from->itemId == to->itemId) {
        to->count += takeFrom(*from, from->count);
    } else {
        swapContents(*from, *to);
    }
    draft.save(values_);
}

void Bag::organizeBag() {
    const auto together = values_.batch();
    Draft draft(*this);
    draft.pack();

    // What lies on a locked page comes forward if there is room, and otherwise stays.
    for (int page = 1; page <= cst::BAG_PAGECOUNT; ++page) {
        const std::string list = listName(page);
        if (getListUnlocked(list)) continue;
        const BagPage before = parseBag(values_.getString(list));
        BagPage after = before;
        for (BagSlot& slot : after) {
            // add refuses an empty id, so empty slots are passed over. A stack is cleared from the
            // locked page only once the draft has taken it.
            if (draft.add(slot.itemId, slot.count)) takeFrom(slot, slot.count);
        }
        if (after != before) values_.set(list, genItems(after));
    }
    draft.pack();
    // Until this line the stacks cleared from locked pages exist only in the draft; the batch
    // opened at the top spans both writes.
    draft.save(values_);
}

bool Bag::setItemButton(std::string_view itemId) {
    const bool held = getItemCountFromBag(itemId) > 0;
    values_.set("button_item", held ? itemId : "");
    return held;
}

std::optional<std::string> Bag::getItemButton() {
    std::string itemId = values_.getString("button_item");
    if (itemId.empty()) return std::nullopt;
    // An item that the table lacks clears the button just as one that has run out does.
    if (items_.isItemExists(itemId) && getItemCountFromBag(itemId) > 0) return itemId;
    values_.set("button_item", "");
    return std::nullopt;
}

}  // namespace bw
