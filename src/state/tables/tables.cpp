/*
 * Answers what callers ask of single rows: a level's column by name, a career's skill by page and
 * slot, an item's attribute by enum value. A missing row or column throws a TableError that opens
 * with the data file's path. Recipes are grouped once into an index of their numbers.
 */
#include "state/tables/tables.h"

#include <fmt/core.h>

namespace bw {

void throwNoRow(std::string_view file, std::string_view id) {
    throw TableError(fmt::format("{}: no row \"{}\"", file, id));
}

void throwNoRow(std::string_view file, int number) {
    throw TableError(fmt::format("{}: no row {}", file, number));
}

bool LevelRow::has(std::string_view column) const {
    return column == "exp" || column == "monster_exp" || columns.contains(column);
}

// An empty name gives 0, so a stat without a model adds nothing, while an unknown name throws. An
// entry in `columns` wins over the two fields.
double LevelRow::at(std::string_view column) const {
    if (const auto found = columns.find(column); found != columns.end()) return found->second;
    if (column == "exp") return exp;
    if (column == "monster_exp") return monster_exp;
    if (column.empty()) return 0;
    throw TableError(fmt::format("{}: no column \"{}\"", kFile, column));
}

// Both count from 1: page 2, slot 3 reads skills[1][2]. Anything outside gives an empty view.
std::string_view CareerRow::skill(int page, int slot) const {
    if (page < 1 || page > std::ssize(skills) || slot < 1 || slot > std::ssize(skills[0])) return {};
    return skills[page - 1][slot - 1];
}

ItemRow::Attribute ItemRow::attribute(ItemAttr which) const {
    switch (which) {
    case ItemAttr::atk: return {atk, atk_model};
    case ItemAttr::long_atk: return {long_atk, long_atk_model};
    case ItemAttr::spell_atk: return {spell_atk, spell_atk_model};
    case ItemAttr::hp: return {hp, hp_model};
    case ItemAttr::mp: return {mp, mp_model};
    case ItemAttr::hp_recover: return {hp_recover, hp_recover_model};
    case ItemAttr::mp_recover: return {mp_recover, mp_recover_model};
    case ItemAttr::hp_stolen: return {hp_stolen, hp_stolen_model};
    case ItemAttr::mp_stolen: return {mp_stolen, mp_stolen_model};
    // From here on there is no model column, so that member is left out.
    case ItemAttr::block: return {block};
    case ItemAttr::speed: return {speed};
    case ItemAttr::critical: return {critical};
    case ItemAttr::dodge: return {dodge};
    case ItemAttr::jump: return {jump};
    case ItemAttr::level: return {level};
    }
    return {};
}

CraftIndex indexRecipes(const NumberedTable<CraftRow>& recipes) {
    CraftIndex index;
    for (const CraftRow& recipe : recipes) index[recipe.craft_type][recipe.level].push_back(recipe.id);
    return index;
}

}  // namespace bw
