/*
 * Works out the hero's stats from career, level, equipment, passives and buffs, and keeps each
 * result in `storedProperties_`. The getters build on one another: DPS uses attack and attack
 * speed, and the score uses nearly all of them, so asking for one stat can fix several. HP and MP
 * are held apart from these, limited by their maximum and saved when set. The constructor's
 * listeners drop the kept results when their sources change; after a change of buff or skill, the
 * caller must call `restoreProperties` before the stats can show it.
 */
#include "state/record/stats.h"

#include "platform/base/random.h"
#include "state/record/career.h"
#include "state/record/equipment.h"
#include "state/record/level.h"
#include "state/record/skills.h"
#include "state/tables/tables.h"
#include "state/value_store.h"

#include <algorithm>
#include <cmath>

namespace bw {
namespace {

constexpr std::string_view kSwordPassive = "skill_3";
constexpr std::string_view kSpellPassive = "skill_15";
constexpr std::string_view kLastStandPassive = "skill_21";

constexpr std::string_view kAttackSkillBuff = "buff_1";
constexpr std::string_view kHasteBuff = "buff_2";
constexpr std::string_view kDodgeSkillBuff = "buff_4";
constexpr std::string_view kGuardBuff = "buff_8";
constexpr std::string_view kAttackItemBuff = "buff_14";
constexpr std::string_view kCriticalItemBuff = "buff_20";
constexpr std::string_view kDodgeItemBuff = "buff_21";

constexpr double kBareHandShare = 0.25;

// Emptiness is what is tested, not the value, so a stat of 0 is kept like any other. The cells are
// mutable, which lets the const getters fill them.
template <class Compute>
double stored(std::optional<double>& stat, Compute compute) {
    if (!stat) stat = compute();
    return *stat;
}

// 200 raised by 15 percent is 230.
double raisedBy(double value, double percent) {
    return value + value * percent / 100;
}

// Rounds down before it limits: 7.9 gives 7, and -0.5 gives 0.
double wholeFromZero(double value) {
    return std::max(0.0, std::floor(value));
}

}  // namespace

Stats::Stats(ValueStore& values, const Tables& tables, Random& random, const Career& career, Level& level,
             const Skills& skills, Equipment& equipment)
    : values_(values), tables_(tables), random_(random), career_(career), level_(level), skills_(skills),
      equipment_(equipment) {
    // A replaced save drops the kept stats, but leaves `hp_` and `mp_` as they are.
    scope_ += values.replaced.listen([this] { restoreProperties(); });
    scope_ += equipment.changed.listen([this] { restoreProperties(); });
    scope_ += level.raised.listen([this] {
        // This must come before the refill, which would otherwise fill up to the maximum kept from
        // the level before.
        restoreProperties();
        refill();
    });
}

// Less than one point reads as 0: with 0.6 HP left, this gives 0 though `hp_` does not.
double Stats::getHP() const {
    return wholeFromZero(hp_);
}

double Stats::getMP() const {
    return wholeFromZero(mp_);
}

void Stats::setHP(double hp) {
    // With a maximum of 100, 120 becomes 100 and -5 becomes 0. Asking for the maximum also works
    // it out and keeps it, if it was not yet known.
    hp_ = std::min(getMaxHP(), std::max(0.0, hp));
    remember("last_hp", hp_);
}

void Stats::setMP(double mp) {
    mp_ = std::min(getMaxMP(), std::max(0.0, mp));
    remember("last_mp", mp_);
}

void Stats::remember(std::string_view property, double points) {
    // A hero in full health is healed with every hit that steals, and each write is a file.
    if (values_.getInt(property) != points) values_.set(property, points);
}

void Stats::refill() {
    // The batch lives to the end of the function, so both writes fall within it.
    const auto together = values_.batch();
    setHP(getMaxHP());
    setMP(getMaxMP());
}

// The model names the column of the level's row to add: a constant of 50, 120 from the level and
// 30 from equipment give 200.
double Stats::base(double constant, std::string_view model, ItemAttr attribute) const {
    return constant + level_.row().at(model) + equipment_.total(attribute);
}

// The passives share the one passive slot of the current page, so at most one of them counts at a
// time.
double Stats::passiveBonus(std::string_view skillId) const {
    return skills_.hasPassive(skillId) ? skills_.getSkillParam1(skillId) : 0;
}

// This bonus grows with the level of the buff's skill, where `ownBuffBonus` takes the fixed figure
// in the buff's own row.
double Stats::skillBuffBonus(std::string_view buffId) const {
    return isBuffed(buffId) ? skills_.getSkillParam1ByBuff(buffId) : 0;
}

double Stats::ownBuffBonus(std::string_view buffId) const {
    return isBuffed(buffId) ? tables_.buffData.at(buffId).param1 : 0;
}

double Stats::getMaxHP() const {
    return stored(storedProperties_.hp, [this] {
        const CareerRow& career = career_.row();
        return std::floor(base(career.hp_const, career.hp_model, ItemAttr::hp));
    });
}

double Stats::getMaxMP() const {
    return stored(storedProperties_.mp, [this] {
        const CareerRow& career = career_.row();
        return std::floor(base(career.mp_const, career.mp_model, ItemAttr::mp));
    });
}

double Stats::getAtk() const {
    return stored(storedProperties_.atk, [this] {
        const CareerRow& career = career_.row();
        const ItemRow* weapon = equipment_.worn(EquipSlot::hand);
        // The percentages are added up and applied once, not one upon another: 10 and 20 on a base
        // of 200 give 260. The sword passive counts only while a sword is in hand.
        const double percent = skillBuffBonus(kAttackSkillBuff) + ownBuffBonus(kAttackItemBuff) +
                               (weapon && weapon->style == "sword" ? passiveBonus(kSwordPassive) : 0);
        const double attack = raisedBy(base(career.atk_const, career.atk_model, ItemAttr::atk), percent);
        // Bare hands keep a quarter of the raised attack, cut before rounding: 260 gives 65.
        return std::floor(equipment_.getEquipHand().empty() ? attack * kBareHandShare : attack);
    });
}

double Stats::getLongAtk() const {
    return stored(storedProperties_.long_atk, [this] {
        const CareerRow& career = career_.row();
        return std::floor(base(career.long_atk_const, career.long_atk_model, ItemAttr::long_atk));
    });
}

double Stats::getSpellAtk() const {
    return stored(storedProperties_.spell_atk, [this] {
        const CareerRow& career = career_.row();
        const double attack = base(career.spell_atk_const, career.spell_atk_model, ItemAttr::spell_atk);
        return std::floor(raisedBy(attack, passiveBonus(kSpellPassive)));
    });
}

double Stats::getAtkSpeed() const {
    return stored(storedProperties_.atk_speed, [this] {
        // Rounds down to hundredths: a speed of 1.25 raised by 15 percent is 1.4375, and gives
        // 1.43.
        return std::floor(raisedBy(equipment_.getBullet().atk_speed, skillBuffBonus(kHasteBuff)) * 100) / 100;
    });
}

double Stats::getHPRecover() const {
    return stored(storedProperties_.hp_recover, [this] {
        const CareerRow& career = career_.row();
        return wholeFromZero(base(career.hp_recover, career.hp_recover_model, ItemAttr::hp_recover));
    });
}

double Stats::getMPRecover() const {
    return stored(storedProperties_.mp_recover, [this] {
        const CareerRow& career = career_.row();
        return wholeFromZero(base(career.mp_recover, career.mp_recover_model, ItemAttr::mp_recover));
    });
}

double Stats::getHPStolen() const {
    return stored(storedProperties_.hp_stolen, [this] {
        return wholeFromZero(career_.row().hp_stolen + equipment_.total(ItemAttr::hp_stolen));
    });
}

double Stats::getMPStolen() const {
    return stored(storedProperties_.mp_stolen, [this] {
        return wholeFromZero(career_.row().mp_stolen + equipment_.total(ItemAttr::mp_stolen));
    });
}

double Stats::getBlock() const {
    return stored(storedProperties_.block, [this] {
        // The guard buff replaces the sum from career and equipment with a chance of 1, rather
        // than adding to it.
        return isBuffed(kGuardBuff) ? 1 : career_.row().block + equipment_.total(ItemAttr::block);
    });
}

double Stats::getCritical() const {
    return stored(storedProperties_.critical, [this] {
        // HP counts as it stands when the stat is worked out. Falling below half later brings in
        // the passive only after the next `restoreProperties`.
        const bool wounded = getHP() < getMaxHP() * 0.5;
        const double percent =
            (wounded ? passiveBonus(kLastStandPassive) : 0) + ownBuffBonus(kCriticalItemBuff);
        // The bonuses are percentages and the chance is a fraction: 20 and 10 together add 0.3.
        return career_.row().critical + equipment_.total(ItemAttr::critical) + 0.01 * percent;
    });
}

double Stats::getDodge() const {
    return stored(storedProperties_.dodge, [this] {
        return career_.row().dodge + equipment_.total(ItemAttr::dodge) +
               skillBuffBonus(kDodgeSkillBuff) * 0.01 + ownBuffBonus(kDodgeItemBuff) * 0.01;
    });
}

double Stats::getSpeed() const {
    return stored(storedProperties_.speed,
                  [this] { return career_.row().speed + equipment_.total(ItemAttr::speed); });
}

double Stats::getJump() const {
    return stored(storedProperties_.jump,
                  [this] { return career_.row().jump + equipment_.total(ItemAttr::jump); });
}

double Stats::getDPS() const {
    switch (equipment_.getBullet().damage) {
    case DamageKind::atk: {
        // The second weapon strikes with the same attack at its own speed, which haste does not
        // raise. Attack 100 at speeds 1.5 and 0.5 gives 150 + 50 = 200.
        const BulletRow* offhand = equipment_.getOffhandBullet();
        return getAtk() * getAtkSpeed() + (offhand ? getAtk() * offhand->atk_speed : 0);
    }
    case DamageKind::long_: return getLongAtk() * getAtkSpeed();
    case DamageKind::spell: return getSpellAtk() * getAtkSpeed();
    case DamageKind::fixed: break;
    }
    return 0;
}

double Stats::getScore() const {
    // The chances multiply the damage, while the other parts are added, and speed scales the
    // whole. DPS 100 with critical 0.5 and no dodge or block gives 225; 300 points of HP and MP
    // add 150; without recovery or stealing, speed 2 makes that 750.
    const double offence = getDPS() * (1 + getCritical()) * (1 + getDodge()) * (1 + getBlock()) * 1.5;
    const double reserves = (getMaxHP() + getMaxMP()) * 0.5;
    const double recovery = (getHPRecover() + getMPRecover()) * 0.3;
    const double stealing = (getHPStolen() + getMPStolen()) * getAtkSpeed() * 0.3;
    return std::floor((offence + reserves + recovery + stealing) * getSpeed());
}

// Flags do not stack: a buff switched on twice is gone after one switch off, and switching off one
// that is not on changes nothing.
void Stats::setCurrentBuff(std::string_view buffId, bool on) {
    if (on) {
        currentBuff_.emplace(buffId);
    } else {
        currentBuff_.erase(std::string(buffId));
    }
}

bool Stats::roll(double chance) {
    // Strictly below, as the game is balanced: 5 % comes up 4 times in 100, and even 100 % can fail.
    return random_.between(1, 100) < chance * 100;
}

}  // namespace bw
