/// What the hero wears in its nine slots, and the look and the bullets that follow from it.
#pragma once

#include "platform/base/signal.h"
#include "state/dresser.h"
#include "state/tables/item_rows.h"

namespace bw {

class Bag;
class Career;
class Items;
class Level;
class ValueStore;
struct BulletRow;

struct BagPlace {
    int page = 1;
    int slot = 1;
};

/// Why the hero cannot put an item on.
enum class EquipRefusal {
    notWearable,  ///< Not a piece of equipment, or no known item.
    otherCareer,  ///< Made for another career.
    otherStyle,   ///< Of an armour or weapon style that the hero's career does not use.
    levelTooLow,
};

enum class EquipResult {
    equipped,
    cannotEquip,  ///< Not for this hero, or not in the bag.
    handsFull,    ///< An off-hand item beside a two-handed weapon.
    bagFull,      ///< No room for what would have to come off.
};

class Equipment {
public:
    Equipment(ValueStore& values, const Tables& tables, const Items& items, const Career& career,
              const Level& level, Bag& bag)
        : values_(values), tables_(tables), items_(items), career_(career), level_(level), bag_(bag) {}

    /// A full item id, or the empty text. Setting it checks nothing and leaves the bag alone.
    std::string getEquip(EquipSlot slot) const;
    void setEquip(EquipSlot slot, std::string_view itemId);

    std::string getEquipHead() const { return getEquip(EquipSlot::head); }
    std::string getEquipBody() const { return getEquip(EquipSlot::body); }
    std::string getEquipPants() const { return getEquip(EquipSlot::pants); }
    std::string getEquipCape() const { return getEquip(EquipSlot::cape); }
    std::string getEquipShoes() const { return getEquip(EquipSlot::shoes); }
    std::string getEquipHand() const { return getEquip(EquipSlot::hand); }
    std::string getEquipOffhand() const { return getEquip(EquipSlot::offhand); }
    std::string getEquipRing() const { return getEquip(EquipSlot::ring); }
    std::string getEquipNeck() const { return getEquip(EquipSlot::neck); }
    void setEquipHead(std::string_view itemId) { setEquip(EquipSlot::head, itemId); }
    void setEquipBody(std::string_view itemId) { setEquip(EquipSlot::body, itemId); }
    void setEquipPants(std::string_view itemId) { setEquip(EquipSlot::pants, itemId); }
    void setEquipCape(std::string_view itemId) { setEquip(EquipSlot::cape, itemId); }
    void setEquipShoes(std::string_view itemId) { setEquip(EquipSlot::shoes, itemId); }
    void setEquipHand(std::string_view itemId) { setEquip(EquipSlot::hand, itemId); }
    void setEquipOffhand(std::string_view itemId) { setEquip(EquipSlot::offhand, itemId); }
    void setEquipRing(std::string_view itemId) { setEquip(EquipSlot::ring, itemId); }
    void setEquipNeck(std::string_view itemId) { setEquip(EquipSlot::neck, itemId); }

    /// The row of the slot's item; null also for one that is unknown or does not belong there.
    const ItemRow* worn(EquipSlot slot) const;

    /// Whether the hero has the level and the career for it.
    bool canEquip(std::string_view itemId) const { return !whyCannotEquip(itemId); }

    /// What stands in the way, the lasting reasons before the level, which time mends; nothing when the hero
    /// can put it on.
    std::optional<EquipRefusal> whyCannotEquip(std::string_view itemId) const;

    /// In place of what the slot held. The bag is left alone.
    bool equip(std::string_view itemId);

    /// Moves the slot's item into the bag, and before it the off-hand's if asked. False when the bag is
    /// full; an off-hand item that has already moved stays there.
    bool unequipSlot(EquipSlot slot, bool offhandToo = false);

    /// The whole change as one batch: what is in the way goes into the bag, and one of exactly this id
    /// comes out, from `place` if it lies there. An item may be put on in place of itself.
    EquipResult equipFromBag(const std::string& itemId, std::optional<BagPlace> place = {});

    /// Over all nine slots.
    double total(ItemAttr attribute) const;
    double getEquipedLevel() const { return total(ItemAttr::level); }

    /// In per cent, for showing.
    int getSweepRate(int craftLevel) const;

    /// With an empty hand that is the fist's, unless the off-hand has one.
    const BulletRow* getHandBullet() const;
    const BulletRow* getOffhandBullet() const;

    /// The hand's, or else the off-hand's.
    const BulletRow& getBullet() const;

    Look getLook() const;
    void updatePlayer(Dressable& sprite) const { updatePlayerSprite(sprite, getLook(), tables_); }

    double getAttackRange() const;

    template <class Hero>
    void updatePlayerAttackRange(Hero& hero) const {
        hero.resetAttackRange(getAttackRange());
    }

    /// A slot has been set.
    Signal<> changed;

private:
    const BulletRow* bulletIn(EquipSlot slot) const;
    const BulletRow& fist() const;

    ValueStore& values_;
    const Tables& tables_;
    const Items& items_;
    const Career& career_;
    const Level& level_;
    Bag& bag_;
};

}  // namespace bw
