/// Putting an item on from the bag and taking one off into it, with the sound and the tip that the bag and
/// the item dialog both give.
#pragma once

#include "state/record/equipment.h"

namespace bw {

struct Context;
class MgrGame;

/// Puts on the item from that stack of the bag, and tells the player how it went.
EquipResult wearFromBag(Context& ctx, const std::string& itemId, std::optional<BagPlace> place);

/// Tells the player what keeps the hero from putting the item on; false, and nothing said, when nothing does.
bool refuseToWear(Context& ctx, std::string_view itemId);

/// Takes off what the slot holds; a tip when the bag has no room for it, or the item goes in no slot.
void takeOffIntoBag(MgrGame& game, std::optional<EquipSlot> slot);

}  // namespace bw
