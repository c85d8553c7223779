/// Items, and the recipes that make them.
#pragma once

#include "state/item_list.h"
#include "state/tables/enum_names.h"

#include <optional>
#include <string>

namespace bw {

enum class ItemType { equipment, item, bag, scroll };
constexpr auto namesOf(ItemType) {
    return enumNames("equipment", "item", "bag", "scroll");
}

/// What kind of thing an item is that is not worn.
enum class ItemKind { none, card, food, hp_potion, mp_potion, synergist, scroll };
constexpr auto namesOf(ItemKind) {
    return enumNames("", "card", "food", "hp_potion", "mp_potion", "synergist", "scroll");
}

enum class EquipSlot { head, body, pants, cape, shoes, hand, offhand, ring, neck };
constexpr auto namesOf(EquipSlot) {
    return enumNames("head", "body", "pants", "cape", "shoes", "hand", "offhand", "ring", "neck");
}

/// The columns of an item that add up over what the hero wears.
enum class ItemAttr {
    atk,
    long_atk,
    spell_atk,
    hp,
    mp,
    hp_recover,
    mp_recover,
    hp_stolen,
    mp_stolen,
    block,
    speed,
    critical,
    dodge,
    jump,
    level
};
constexpr auto namesOf(ItemAttr) {
    return enumNames("atk", "long_atk", "spell_atk", "hp", "mp", "hp_recover", "mp_recover", "hp_stolen",
                     "mp_stolen", "block", "speed", "critical", "dodge", "jump", "level");
}

struct ItemRow {
    static constexpr std::string_view kFile = "dat/items.jsn";
    static constexpr std::string_view kNoun = "item";

    std::string id;  ///< Never begins with a digit: that would be a quality.
    ItemType type = ItemType::item;
    ItemKind item_type = ItemKind::none;
    std::optional<EquipSlot> equip_type;
    int level = 1;               ///< Of the hero who may wear it; of the workshop that may learn a scroll.
    int quality = 1;             ///< 0 to 5, for an id without a prefix.
    std::string career = "all";  ///< Or a career's name, or its number.
    std::string style;           ///< Must be among the career's `armor` or `weapon`.
    std::string bullet;          ///< What a weapon fires.
    int model = 0;               ///< Its row in the part table of its slot.
    std::string icon;
    double price = 0;         ///< In coins, at quality 1.
    int sid = 0;              ///< Seeds the choice of the stage where it is hunted.
    bool own_once = false;    ///< Drops once on each map.
    bool is_twohand = false;  ///< Leaves no hand for an off-hand item.
    int dissolve_level = 1;   ///< The grade of the cards that it breaks into.
    int craft = 0;            ///< The recipe that a scroll teaches.
    bool useable = false;     ///< May go on the battle's item button.
    std::string use_ani;      ///< Of the common sprite, shown on the hero who uses it.
    bool discardable = true;  ///< May be sold.
    std::string buff;         ///< What a synergist gives.
    double param1 = 0;        ///< What a potion or food restores.
    double param2 = 0;        ///< 1: `param1` is in points; 2: in per cent of the maximum.

    // Where a "_model" names a column of the level model, a value from 0 up is added to that column, and
    // a negative one is the fraction taken off it. A weapon's attack is for a whole second.
    std::optional<double> atk;
    std::string atk_model;
    std::optional<double> long_atk;
    std::string long_atk_model;
    std::optional<double> spell_atk;
    std::string spell_atk_model;
    std::optional<double> hp;
    std::string hp_model;
    std::optional<double> mp;
    std::string mp_model;
    std::optional<double> hp_recover;
    std::string hp_recover_model;
    std::optional<double> mp_recover;
    std::string mp_recover_model;
    std::optional<double> hp_stolen;
    std::string hp_stolen_model;
    std::optional<double> mp_stolen;
    std::string mp_stolen_model;

    // Fractions: 0.05 is 5 %.
    double block = 0;
    double speed = 0;
    double critical = 0;
    double dodge = 0;
    double jump = 0;

    struct Attribute {
        std::optional<double> value;
        std::string_view model;
    };

    /// A column and its "_model", as they stand in the row.
    Attribute attribute(ItemAttr which) const;
};

enum class CraftType { swd, bow, mage, misc };
constexpr auto namesOf(CraftType) {
    return enumNames("swd", "bow", "mage", "misc");
}

/// Saves hold recipes by number, so new ones go at the end.
struct CraftRow {
    static constexpr std::string_view kFile = "dat/craft.jsn";

    int id = 0;
    CraftType craft_type = CraftType::swd;
    int level = 1;            ///< The craft level that lists it.
    std::string return_item;  ///< A base id.
    int spendtime = 0;        ///< Seconds.
    double price = 0;         ///< The fee, in coins.
    ItemList items;           ///< Up to three materials, with their counts.
};

}  // namespace bw
