/// Everything that the hero owns and does not wear, and the item on the battle's item button.
#pragma once

#include "state/item_list.h"
#include "state/record/bag_page.h"

namespace bw {

class Items;
class ValueStore;

/// Pages and slots count from 1. Each change is one batch, and one that answers false changes nothing.
/// Asked for by its base id, an item is there in every quality; by an id with a quality, only in that one.
class Bag {
public:
    Bag(ValueStore& values, const Items& items) : values_(values), items_(items) {}

    /// The list of page 3 is called "bag3".
    static std::string listName(int page);
    bool getListUnlocked(std::string_view list) const;
    void setListUnlocked(std::string_view list, bool unlocked);

    /// Nothing for a locked page. A stack may be of an item that the table lacks.
    std::optional<BagPage> getItemList(std::string_view list) const;
    std::optional<BagPage> getBag(int page) const { return getItemList(listName(page)); }

    /// Empty also where there is no such slot.
    BagSlot getBagItem(int page, int slot) const;

    int getBagEmptyCount() const;
    double getItemCountFromBag(std::string_view itemId) const;

    /// Whether there is a stack of just that id; another quality will not do.
    bool hasExactItem(std::string_view itemId) const;

    /// Whether there is an empty slot for every entry, needed or not.
    bool canAddListToList(const ItemList& list) const { return getBagEmptyCount() >= std::ssize(list); }

    /// Whether `addItemToBag` would take it.
    bool hasRoomFor(std::string_view itemId) const;

    /// Whether all of a list could be taken out together.
    bool holds(const ItemList& list) const;

    /// Onto the first stack of exactly that id, or else into the first empty slot.
    bool addItemToBag(std::string_view itemId, double count);

    /// Takes up to `count` from one slot. False only where there is no such slot, or it is locked.
    bool removeItemFromBag(int page, int slot, double count);

    /// From the stacks in their order.
    bool removeItemFromBagByItemId(std::string_view itemId, double count);

    /// The same, but a base id leaves the crafted qualities alone.
    bool removeExactItem(std::string_view itemId, double count);

    /// All or nothing. What is taken out makes room for what is put in.
    bool exchange(const ItemList& takeOut, const ItemList& putIn);

    /// Drops the first slot on the second: equal items merge there, others change places.
    void switchBagItem(int fromPage, int fromSlot, int toPage, int toSlot);

    /// One stack for each id, without gaps, the greatest base id first.
    void organizeBag();

    /// False, and the button is cleared, when the bag holds none.
    bool setItemButton(std::string_view itemId);

    /// Clears the button once its item has run out.
    std::optional<std::string> getItemButton();

private:
    class Draft;

    ValueStore& values_;
    const Items& items_;
};

}  // namespace bw
