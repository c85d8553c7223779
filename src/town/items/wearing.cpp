#include "town/items/wearing.h"

#include "state/mgr_game.h"

namespace bw {

EquipResult wearFromBag(MgrGame& game, const std::string& itemId, std::optional<BagPlace> place) {
    const std::string name = game.items.getItemName(itemId);  // before the stack that holds the id moves
    const EquipResult result = game.playerRec.equipment.equipFromBag(itemId, place);
    switch (result) {
    case EquipResult::cannotEquip: game.showtip("tip.cannot_equip"); break;
    case EquipResult::handsFull: game.showtip("tip.twohand_offhand"); break;
    case EquipResult::bagFull:
        game.audio("equip");
        game.showtip("tip.bag_full");
        break;
    case EquipResult::equipped:
        game.audio("equip");
        game.showtip("tip.equip", {Value(name)});
        break;
    }
    return result;
}

void takeOffIntoBag(MgrGame& game, std::optional<EquipSlot> slot) {
    game.audio("equip");
    if (!slot || !game.playerRec.equipment.unequipSlot(*slot)) game.showtip("tip.bag_full");
}

}  // namespace bw
