/// Breaking an item of the bag down into material cards.
#pragma once

#include "state/items.h"
#include "state/record/bag.h"

#include <variant>

namespace bw {

class Random;
class ValueStore;

struct Material {
    std::string itemId;
    int count = 0;
};
using Materials = std::vector<Material>;

/// Why an item does not come apart.
enum class Undissolvable { card, other };

/// One or two kinds of card, drawn anew each time: the family at random, the grade the item's own.
std::variant<Materials, Undissolvable> drawMaterials(const ItemData& item, Random& random);

/// How many free cells the materials need that the bag does not have; 0 when there is room. A material of
/// which the bag already holds some is taken to need no cell of its own.
int missingCells(const Bag& bag, const Materials& materials);

/// All or nothing, as one save: the materials go in and one unit of the cell comes out, or, when any of the
/// materials finds no room, bag and purse stay as they were.
bool dissolveInto(ValueStore& values, Bag& bag, int page, int cell, const Materials& materials);

}  // namespace bw
