/// What the town offers: its halls, quests, rewards and the shop's catalogue.
#pragma once

#include "state/item_list.h"
#include "state/tables/body_rows.h"
#include "state/tables/enum_names.h"

#include <optional>
#include <string>

namespace bw {

struct HallRow {
    static constexpr std::string_view kFile = "dat/hall.jsn";
    static constexpr std::string_view kNoun = "hall";

    std::string id;     ///< "skill", "craft", "quest" or "shop".
    std::string scene;  ///< The backdrop's layout file.
    std::string smoke;  ///< The particle type in the backdrop's `layerSmoke`.
    BodyModel sprite;   ///< The keeper.
};

enum class QuestStyle { items, monsters };
constexpr auto namesOf(QuestStyle) {
    return enumNames("items", "monsters");
}

/// Saves hold quests by number, so new ones go at the end.
struct QuestRow {
    static constexpr std::string_view kFile = "dat/quest.jsn";

    int id = 0;
    QuestStyle style = QuestStyle::monsters;
    ItemList monsters;  ///< To be killed.
    ItemList items;     ///< To be handed in.

    ItemList condition;  ///< Over the base properties; must hold for it to be offered.
    int level_min = 1;
    int level_max = 999;
    std::optional<int> quest_condition;  ///< The quest that must be finished first.
    bool can_repeat = false;
    bool can_refuse = true;
    bool can_abort = true;

    ItemList given_items;  ///< Handed over on accepting, and taken back on aborting.
    double award_coins = 0;
    double award_gems = 0;
    double award_exp = 0;
    ItemList award_items;

    // For a quest that is given out in the field. The dialogues are text keys joined by "|".
    std::string start_npc;
    std::string end_npc;
    std::string start_dialog;
    std::string uncomp_dialog;  ///< While it is not done.
    std::string end_dialog;
    ItemList award_item;  ///< The entry "gold" is coins.
    std::optional<int> start_con_quest;
    std::optional<int> next_quest;
};

struct EndlessRow {
    static constexpr std::string_view kFile = "dat/endless.jsn";

    std::string reward;  ///< An item, which may have a quality.
    int boss_count = 1;  ///< To be killed in one run.
};

enum class BonusType { coin, gem, item };
constexpr auto namesOf(BonusType) {
    return enumNames("coin", "gem", "item");
}

struct DailyBonusRow {
    static constexpr std::string_view kFile = "dat/dailybonus.jsn";

    BonusType type = BonusType::coin;
    std::string item;
    int count = 1;
};

/// The shop's pages 1 to 4.
enum class ShopCategory { gem, coin, card, potion };
constexpr auto namesOf(ShopCategory) {
    return enumNames("gem", "coin", "card", "potion");
}

/// What is free is paid for by watching a video.
enum class PriceType { gem, coin, free };
constexpr auto namesOf(PriceType) {
    return enumNames("gem", "coin", "free");
}

struct ShopRow {
    static constexpr std::string_view kFile = "dat/usditems.jsn";

    std::string id;  ///< A row of gems or coins is described by "itemdesc.<id>".
    ShopCategory category = ShopCategory::gem;
    ItemList condition;  ///< Over the base properties; it is listed while this holds.
    double order = 0;    ///< On its page, lowest first.
    PriceType price_type = PriceType::gem;
    double price = 0;
    std::string type;     ///< "gem", "coin", or the item that it sells.
    int count = 1;        ///< Of gems or coins; an item is always sold singly.
    int store_count = 0;  ///< An item's stock after each restock.

    bool sellsItem() const { return type != "gem" && type != "coin"; }
};

}  // namespace bw
