/// What the hero is made of: the saved properties, the level model and the careers.
#pragma once

#include "common/core/value.h"
#include "state/tables/enum_names.h"

#include <array>
#include <map>
#include <string>
#include <vector>

namespace bw {

enum class PropertyType { number, string, bool_ };
constexpr auto namesOf(PropertyType) {
    return enumNames("number", "string", "bool");
}

struct BasePropertyRow {
    static constexpr std::string_view kFile = "dat/base_properties.jsn";
    static constexpr std::string_view kNoun = "base property";

    std::string id;   ///< The name by which the game asks for it.
    std::string key;  ///< Where the save store keeps it.
    PropertyType type = PropertyType::number;
    Value default_ = 0;  ///< The column `default`: its value in a new game.
};

/// One level of the level model. The rows are also read at a stage's number, at a craft level, and at an
/// item's level + quality - 1. The last row is the level cap.
struct LevelRow {
    static constexpr std::string_view kFile = "dat/datamodel.jsn";

    double exp = 0;          ///< Needed to leave this level.
    double monster_exp = 0;  ///< For one kill.
    /// All other columns. Whatever ends in "_model", here or among the properties, names one.
    std::map<std::string, double, std::less<>> columns;

    bool has(std::string_view column) const;

    /// Any column, the two above included. The empty name reads as 0; an unknown one throws TableError.
    double at(std::string_view column) const;
};

/// A stat is its constant, plus the level model's column that its "_model" names, plus the equipment.
struct CareerRow {
    static constexpr std::string_view kFile = "dat/character.jsn";

    int id = 0;
    std::string career;  ///< Its name, as in an item's `career` and in "career.<name>.name".
    std::string icon;
    std::string sex = "male";
    std::vector<std::string> armor;   ///< The styles that it wears on head, body, legs and feet.
    std::vector<std::string> weapon;  ///< The styles that it holds in either hand.

    double hp_const = 0;
    std::string hp_model;
    double mp_const = 0;
    std::string mp_model;
    double atk_const = 0;
    std::string atk_model;
    double long_atk_const = 0;
    std::string long_atk_model;
    double spell_atk_const = 0;
    std::string spell_atk_model;
    double hp_recover = 0;  ///< Every five seconds.
    std::string hp_recover_model;
    double mp_recover = 0;
    std::string mp_recover_model;
    double hp_stolen = 0;  ///< With every hit of a stealing bullet.
    double mp_stolen = 0;

    double block = 0;  ///< This and the next two are chances: 0.05 is 5 %.
    double critical = 0;
    double dodge = 0;
    double speed = 1;  ///< Units a frame.
    double jump = 1;

    int model_body = 1;  ///< This and the following are rows of the part tables; 0 is none.
    int model_hair = 0;
    int model_beard = 0;
    std::string model_face_style = "face1";
    int model_face = 0;
    bool long_ears = false;  ///< The portrait takes the hat's `long_ears` module.

    /// The columns `1_skill1` to `3_skill6`: three pages of six skill ids. Slot 3 is the passive one.
    std::array<std::array<std::string, 6>, 3> skills;

    /// Page and slot count from 1. Empty where there is no such page or slot.
    std::string_view skill(int page, int slot) const;
};

}  // namespace bw
