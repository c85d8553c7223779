/*
 * Turns the outcome of putting on or taking off an item into a sound and a tip. wearFromBag lets
 * the equipment record do the work and hands its result back, so that the caller can decide
 * whether to stay open. When the record says the item cannot be worn, refuseToWear asks for the
 * reason and words it.
 */
#include "town/items/wearing.h"

#include "state/context.h"

namespace bw {
namespace {

/// An item names its career by the career's word, or by its number.
std::string careerName(Context& ctx, const std::string& career) {
    // A numeric career such as "2" is looked up in characterData, and that row's word goes into
    // the key "career.<word>.name". Text that is no number, or a number without a row, goes into
    // the key unchanged.
    const std::optional<double> number = toNumber(career);
    const CareerRow* row = number ? ctx.mgr_game.tables().characterData.find(floorToInt(*number)) : nullptr;
    return ctx.mgr_lang.getString("career." + (row ? row->career : career) + ".name");
}

}  // namespace

EquipResult wearFromBag(Context& ctx, const std::string& itemId, std::optional<BagPlace> place) {
    MgrGame& game = ctx.mgr_game;
    const std::string name = game.items.getItemName(itemId);  // before the stack that holds the id moves
    const EquipResult result = game.playerRec.equipment.equipFromBag(itemId, place);
    switch (result) {
    case EquipResult::cannotEquip:
        if (!refuseToWear(ctx, itemId)) game.showtip("tip.cannot_equip");  // no longer in the bag
        break;
    case EquipResult::handsFull: game.showtip("tip.twohand_offhand"); break;
    // The equip sound plays here as it does on success, but the tip speaks of the full bag instead
    // of naming the item.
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

bool refuseToWear(Context& ctx, std::string_view itemId) {
    MgrGame& game = ctx.mgr_game;
    const std::optional<EquipRefusal> refusal = game.playerRec.equipment.whyCannotEquip(itemId);
    if (!refusal) return false;
    // The row supplies the career, style or level named in the tip; notWearable needs nothing from
    // it.
    const ItemRow* item = game.items.findRow(itemId);
    switch (*refusal) {
    case EquipRefusal::notWearable: game.showtip("tip.cannot_equip_item"); break;
    case EquipRefusal::otherCareer:
        game.showtip("tip.cannot_equip_career", {careerName(ctx, item->career)});
        break;
    case EquipRefusal::otherStyle:
        game.showtip("tip.cannot_equip_style", {ctx.mgr_lang.getString("itemdesc." + item->style)});
        break;
    case EquipRefusal::levelTooLow: game.showtip("tip.cannot_equip_level", {item->level}); break;
    }
    return true;
}

void takeOffIntoBag(MgrGame& game, std::optional<EquipSlot> slot) {
    game.audio("equip");
    // The missing slot is tested first, so unequipSlot is never called without one. Both failures
    // give the same tip, and the sound has played by then in either case.
    if (!slot || !game.playerRec.equipment.unequipSlot(*slot)) game.showtip("tip.bag_full");
}

}  // namespace bw
