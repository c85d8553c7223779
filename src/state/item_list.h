/// The small text forms that table columns and saved values share: item lists, key-value lists and
/// item ids with a quality in front.
#pragma once

#include "common/core/value.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

/// One entry of "coins:100|herb:2|key".
struct ItemListEntry {
    int id = 0;  ///< Its place in the text, from 1; empty entries count too.
    std::string itemId;
    std::optional<double> count = 0;   ///< 0 without a ":", nothing when the value is no number.
    std::optional<std::string> value;  ///< As it was written; nothing without a ":".

    bool operator==(const ItemListEntry&) const = default;
};

using ItemList = std::vector<ItemListEntry>;

/// Entries without an id are left out.
ItemList parseItemList(std::string_view text);

using Structure = std::map<std::string, Value, std::less<>>;

/// "stageId:3|reward:herb", with numbers where the values read as such. Of equal keys the last one
/// holds, and one without a ":" removes the key.
Structure parseStructure(std::string_view text);

/// "3sword" is a sword of quality 3.
struct ItemIdParts {
    std::optional<int> quality;
    std::string_view baseId;  ///< Points into the id that was split.
};

ItemIdParts splitItemId(std::string_view itemId);

}  // namespace bw
