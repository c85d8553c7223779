/*
 * Stores the level and the experience gathered within it, and turns one into the other in
 * `addExp`. `raised` is emitted while the batch is open, `onLevelUp` runs after it has closed.
 */
#include "state/record/level.h"

#include "state/tables/tables.h"
#include "state/value_store.h"

#include <cmath>

namespace bw {

int Level::getLevel() const {
    return values_.getWhole("level", 1, tables_.dataModelData.size());
}

void Level::setLevel(int level) {
    values_.set("level", level);
}

bool Level::isAtCap() const {
    return getLevel() == tables_.dataModelData.size();
}

const LevelRow& Level::row() const {
    return tables_.dataModelData.at(getLevel());
}

double Level::getExp() const {
    return std::floor(values_.getInt("exp"));
}

double Level::getMaxExp() const {
    return row().exp;
}

bool Level::addExp(double amount, const std::function<void()>& onLevelUp) {
    if (isAtCap()) return false;
    double exp = getExp() + std::floor(amount);
    if (exp < getMaxExp()) {
        values_.set("exp", exp);
        return true;
    }
    {
        const auto together = values_.batch();
        const int cap = tables_.dataModelData.size();
        const int from = getLevel();
        int level = from;
        // Each level's price is paid in turn: with prices of 10 and 20, an experience of 35 at
        // level 1 leads to level 3 with 5 left and two skill points. What is left at the cap is
        // dropped.
        for (; level < cap && exp >= tables_.dataModelData.at(level).exp; ++level) {
            exp = std::floor(exp - tables_.dataModelData.at(level).exp);
        }
        setLevel(level);
        values_.set("exp", level == cap ? 0 : exp);
        values_.add("skill_point", level - from);
        lastLevelsGained_ = level - from;
        raised.emit();
    }
    if (onLevelUp) onLevelUp();
    return false;
}

std::string Level::getMonsterExpModel() const {
    return values_.getColumnName("monster_exp_model");
}

}  // namespace bw
