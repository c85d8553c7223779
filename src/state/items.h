/// Items by their full ids, where a digit in front is the quality: their data, strength and texts.
#pragma once

#include "state/tables/item_rows.h"

namespace bw {

class MgrLang;
struct Tables;

/// An item's row, with the `quality` and `price` that its id gives it.
struct ItemData : ItemRow {
    std::optional<std::string> orgId;  ///< The full id, if it has a quality in front.
};

/// A save may name items that the table lacks, so every function here takes any id.
class Items {
public:
    Items(const Tables& tables, const MgrLang& lang) : tables_(tables), lang_(lang) {}

    /// The row that all qualities of an item share.
    const ItemRow* findRow(std::string_view itemId) const;
    bool isItemExists(std::string_view itemId) const { return findRow(itemId) != nullptr; }
    std::optional<ItemData> getItemData(std::string_view itemId) const;

    /// What the item adds to a stat. A weapon's attack is that of one blow.
    double getItemAttr(std::string_view itemId, ItemAttr attribute) const;

    std::string getItemName(std::string_view itemId) const;
    std::string getItemDesc(std::string_view itemId) const;

private:
    std::string describeWeapon(std::string_view itemId, const ItemRow& row) const;
    std::string describeEquipment(std::string_view itemId, const ItemRow& row) const;
    std::string line(std::string_view topic, const Value& value) const;

    const Tables& tables_;
    const MgrLang& lang_;
};

}  // namespace bw
