/// A page of the bag, and the text as which it is saved: "sword:1|:0|herb:12|...".
#pragma once

#include "state/cst.h"

#include <span>
#include <string>

namespace bw {

struct BagSlot {
    int id = 0;          ///< Its number on the page, from 1.
    std::string itemId;  ///< Empty, with a count of 0, in an empty slot.
    double count = 0;    ///< A whole number.

    bool empty() const { return itemId.empty(); }
    bool operator==(const BagSlot&) const = default;
};

using BagPage = std::array<BagSlot, cst::BAG_PAGESIZE>;

/// An entry that is missing, or does not hold at least one of something, is an empty slot.
BagPage parseBag(std::string_view text);

/// Every entry ends in a bar, the last one too.
std::string genItems(std::span<const BagSlot> slots);

}  // namespace bw
