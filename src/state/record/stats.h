/// The hero's strength in battle: HP and MP, the stats that follow from career, level, equipment, skills
/// and buffs, and the rolls against them.
#pragma once

#include "platform/base/handle.h"
#include "state/tables/item_rows.h"

#include <set>

namespace bw {

class Career;
class Equipment;
class Level;
class Random;
class Skills;
class ValueStore;
struct Tables;

/// A stat is worked out when it is first asked for and then kept until `restoreProperties`. A change of
/// equipment, a level-up and a replaced save call that by themselves; buff flags, skills and HP do not.
class Stats {
public:
    Stats(ValueStore& values, const Tables& tables, Random& random, const Career& career, Level& level,
          const Skills& skills, Equipment& equipment);

    void restoreProperties() { storedProperties_ = {}; }

    /// Fractions are kept but not shown. They are saved too, for the next battle to start from.
    double getHP() const;
    double getMP() const;
    void setHP(double hp);
    void setMP(double mp);

    /// Both to their maximum.
    void refill();

    double getMaxHP() const;
    double getMaxMP() const;
    double getAtk() const;
    double getLongAtk() const;
    double getSpellAtk() const;
    double getAtkSpeed() const;  ///< Attacks a second.
    double getHPRecover() const;
    double getMPRecover() const;
    double getHPStolen() const;
    double getMPStolen() const;
    double getBlock() const;  ///< This and the next two are chances: 0.05 is 5 %.
    double getCritical() const;
    double getDodge() const;
    double getSpeed() const;
    double getJump() const;

    double getDPS() const;

    /// All of the above in one figure.
    double getScore() const;

    /// The buffs that are on the hero in the running battle. They are not saved.
    void setCurrentBuff(std::string_view buffId, bool on);
    bool isBuffed(std::string_view buffId) const { return currentBuff_.contains(buffId); }
    bool hasBuffed() const { return !currentBuff_.empty(); }
    void clearCurrentBuff() { currentBuff_.clear(); }

    bool mathCritical() { return roll(getCritical()); }
    bool mathDodge() { return roll(getDodge()); }
    bool mathBlock() { return roll(getBlock()); }

private:
    struct Stored {
        std::optional<double> hp, mp, atk, long_atk, spell_atk, atk_speed, hp_recover, mp_recover, hp_stolen,
            mp_stolen, block, critical, dodge, speed, jump;
    };

    double base(double constant, std::string_view model, ItemAttr attribute) const;
    double passiveBonus(std::string_view skillId) const;
    double skillBuffBonus(std::string_view buffId) const;
    double ownBuffBonus(std::string_view buffId) const;
    void remember(std::string_view property, double points);
    bool roll(double chance);

    ValueStore& values_;
    const Tables& tables_;
    Random& random_;
    const Career& career_;
    const Level& level_;
    const Skills& skills_;
    const Equipment& equipment_;
    double hp_ = 0, mp_ = 0;
    std::set<std::string, std::less<>> currentBuff_;
    mutable Stored storedProperties_;
    Scope scope_;
};

}  // namespace bw
