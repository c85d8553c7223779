/*
 * Stores an item id for each slot and works out the stats, bullets and look from those ids and the
 * tables at every call, so nothing here has to be refreshed after a change. Writes to a slot go
 * through `setEquip`, which emits `changed`. `whyCannotEquip` decides for both `equip` and
 * `equipFromBag`. The latter makes its checks first, then opens a batch, moves what is in the way
 * into the bag, takes the new item out and fills the slot.
 */
#include "state/record/equipment.h"

#include "state/items.h"
#include "state/record/bag.h"
#include "state/record/career.h"
#include "state/record/level.h"
#include "state/tables/tables.h"
#include "state/value_store.h"

#include <fmt/core.h>

#include <cmath>

namespace bw {
namespace {

using enum EquipSlot;

/// A sum of fractions depends on its order, and the stats are cut down afterwards.
constexpr std::array kSumOrder{head, body, cape, pants, offhand, hand, ring, shoes, neck};

std::string propertyOf(EquipSlot slot) {
    return fmt::format("equip_{}", nameOf(slot));
}

// Capes, rings and neck pieces suit every career; the two hands are checked against its weapon
// styles, the other slots against its armour styles.
bool takesStyle(const CareerRow& career, EquipSlot slot, const std::string& style) {
    if (slot == cape || slot == ring || slot == neck) return true;
    return std::ranges::count(slot == hand || slot == offhand ? career.weapon : career.armor, style) > 0;
}

}  // namespace

std::string Equipment::getEquip(EquipSlot slot) const {
    return values_.getString(propertyOf(slot));
}

void Equipment::setEquip(EquipSlot slot, std::string_view itemId) {
    values_.set(propertyOf(slot), itemId);
    changed.emit();
}

const ItemRow* Equipment::worn(EquipSlot slot) const {
    const ItemRow* item = items_.findRow(getEquip(slot));
    return item && item->equip_type == slot ? item : nullptr;
}

std::optional<EquipRefusal> Equipment::whyCannotEquip(std::string_view itemId) const {
    const ItemRow* item = items_.findRow(itemId);
    if (!item || item->type != ItemType::equipment || !item->equip_type) return EquipRefusal::notWearable;
    const CareerRow& career = career_.row();
    // An item may name its career as "all", by the career's own name or by its number written as
    // text.
    if (item->career != "all" && item->career != career.career && toNumber(item->career) != career.id)
        return EquipRefusal::otherCareer;
    if (!takesStyle(career, *item->equip_type, item->style)) return EquipRefusal::otherStyle;
    if (item->level > level_.getLevel()) return EquipRefusal::levelTooLow;
    return std::nullopt;
}

bool Equipment::equip(std::string_view itemId) {
    if (!canEquip(itemId)) return false;
    // Both dereferences rely on `canEquip`, which has refused unknown items and those without a
    // slot.
    setEquip(*items_.findRow(itemId)->equip_type, itemId);
    return true;
}

bool Equipment::unequipSlot(EquipSlot slot, bool offhandToo) {
    const auto together = values_.batch();
    // The inner call leaves `offhandToo` false, so it goes one level deep. If the slot is itself
    // the off-hand, the rest finds it empty and succeeds.
    if (offhandToo && !unequipSlot(offhand)) return false;
    const std::string itemId = getEquip(slot);
    if (itemId.empty()) return true;
    // The item enters the bag before the slot is cleared, so a full bag leaves it worn.
    if (!bag_.addItemToBag(itemId, 1)) return false;
    setEquip(slot, "");
    return true;
}

EquipResult Equipment::equipFromBag(const std::string& itemId, std::optional<BagPlace> place) {
    if (!canEquip(itemId)) return EquipResult::cannotEquip;
    const ItemRow& item = *items_.findRow(itemId);
    const EquipSlot slot = *item.equip_type;
    if (const ItemRow* weapon = worn(hand); slot == offhand && weapon && weapon->is_twohand) {
        return EquipResult::handsFull;
    }
    // An item already worn in the slot needs no copy in the bag, since `unequipSlot` puts it there
    // before one is taken out.
    if (getEquip(slot) != itemId && !bag_.hasExactItem(itemId)) return EquipResult::cannotEquip;

    const auto together = values_.batch();
    // The old item goes in while the new one still lies in the bag. A two-handed weapon clears the
    // off-hand as well.
    if (!unequipSlot(slot, item.is_twohand)) return EquipResult::bagFull;
    // The place is compared with the id again, and if something else lies there, a copy is taken
    // from wherever the bag has one.
    if (place && bag_.getBagItem(place->page, place->slot).itemId == itemId) {
        bag_.removeItemFromBag(place->page, place->slot, 1);
    } else {
        bag_.removeExactItem(itemId, 1);
    }
    setEquip(slot, itemId);
    return EquipResult::equipped;
}

double Equipment::total(ItemAttr attribute) const {
    double sum = 0;
    for (const EquipSlot slot : kSumOrder) sum += items_.getItemAttr(getEquip(slot), attribute);
    return sum;
}

int Equipment::getSweepRate(int craftLevel) const {
    const double level = level_.getLevel();
    // The lead is at least 20, since no more than the hero's own level is subtracted; the factor
    // below is therefore at least 3.
    const double lead = level - std::min(level, craftLevel * cst::CRAFT_LEVEL_TIMES) + 20;
    // Compares the worn levels with nine items of the hero's level. At level 10 a sum of 18 gives
    // 18 / 90, or 20 per cent, and with a lead of 20 the rate is 60.
    const double dressed = std::floor(getEquipedLevel() / (level * kSumOrder.size()) * 100);
    return std::clamp(floorToInt(roundHalfUp(dressed * (1 + lead * 0.1))), 0, 100);
}

const BulletRow* Equipment::bulletIn(EquipSlot slot) const {
    const ItemRow* item = worn(slot);
    return item ? tables_.bulletData.find(item->bullet) : nullptr;
}

const BulletRow& Equipment::fist() const {
    // The career gives the body model, and that body's row names the bullet of its fist.
    return tables_.bulletData.at(tables_.bodyData.at(career_.row().model_body).fist);
}

const BulletRow* Equipment::getHandBullet() const {
    if (const BulletRow* bullet = bulletIn(hand)) return bullet;
    // Null tells the caller that only the off-hand attacks; with no bullet in either hand it is
    // the fist.
    return getOffhandBullet() ? nullptr : &fist();
}

const BulletRow* Equipment::getOffhandBullet() const {
    return bulletIn(offhand);
}

const BulletRow& Equipment::getBullet() const {
    if (const BulletRow* bullet = getHandBullet()) return *bullet;
    const BulletRow* offhand = getOffhandBullet();
    return offhand ? *offhand : fist();  // the hand has no bullet only when the offhand has one
}

double Equipment::getAttackRange() const {
    return getBullet().attack_range;
}

Look Equipment::getLook() const {
    const auto modelIn = [this](EquipSlot slot) {
        // An empty slot, or an item that does not belong in it, gives model 0.
        const ItemRow* item = worn(slot);
        return item ? item->model : 0;
    };
    const CareerRow& career = career_.row();
    return {.models = {.body = career.model_body,
                       .hair = career.model_hair,
                       .beard = career.model_beard,
                       .face_style = career.model_face_style,
                       .face = career.model_face,
                       .cloth = modelIn(body),
                       .pants = modelIn(pants),
                       .hat = modelIn(head),
                       .cape = modelIn(cape),
                       .weapon = modelIn(hand),
                       .offhand = modelIn(offhand)},
            .sexual = career.sex};
}

}  // namespace bw
