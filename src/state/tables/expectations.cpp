// What the game's code takes for granted of the tables as a whole.
#include "common/core/sptools.h"
#include "common/core/value.h"
#include "state/cst.h"
#include "state/tables/schema.h"

#include <fmt/core.h>

#include <algorithm>
#include <set>

namespace bw::schema {
namespace {

constexpr double kSurePercent = 100;  ///< A boss's loot entry that always drops.

constexpr std::string_view kNumbers =
    "coins gems current_character stage stage_killed best_stage level exp last_hp last_mp skill_point "
    "skill_page <p>_skill<i>_level <p>_skill_button<b> last_suspend_time craft_<t>_level craft_<t>_exp "
    "craft_<t>_total craft_availabled_task quest_pool_lasttime random_seed tour_step bonus_day "
    "bonus_last_day shop_refresh_day shop_refresh_times sweep_count sweep_last_day endless_killed "
    "endless_reward reset_skill_point_count reset_skill_point_price summary_dead summary_killed total_hurt "
    "slot<b>_c1";
constexpr std::string_view kStrings =
    "monster_exp_model suspend_coins_model skill_page<p>_name skill_page<p>_unlocked_price equip_<s> "
    "button_item bag<n> bag<n>_unlocked_price craft_<t>_nextlevel_exp_model craft_task_list "
    "craft_misc_scroll craft_task_add_price quest_pool quest_accepted quest_finished buff shop_record "
    "current_hall";
constexpr std::string_view kFlags =
    "skill_page<p>_unlocked bag<n>_unlocked opening free_gem_hint endless_reward_need_claim";

constexpr std::pair<std::string_view, std::string_view> kPlaceholders[] = {
    {"<p>", "1 2 3"},
    {"<b>", "1 2 3"},
    {"<i>", "1 2 3 4 5 6"},
    {"<n>", "1 2 3 4 5 6 7 8 9 10"},
    {"<t>", "swd bow mage misc"},
    {"<s>", "head body pants cape shoes hand offhand ring neck"},
};

/// The skills that the rules and the battle name.
constexpr std::string_view kCodedSkills =
    "skill_3 skill_6 skill_9 skill_10 skill_12 skill_15 skill_18 skill_21 skill_22 skill_24 skill_25";

/// What the first career's pages cast, as the workshop's disciplines follow them: swd, bow and mage.
constexpr std::array kTracks{WeaponRange::melee, WeaponRange::long_, WeaponRange::spell};
constexpr std::array<std::string_view, 3> kTrackPassives{"skill_3", "skill_6", "skill_15"};

constexpr int kBuffs = 21;
constexpr int kTaskSlots = 8;

/// Each region drops its own grade of cards and holds three craft levels, so a recipe of craft level c may
/// ask for grades up to (c - 1) / 3 + 1: finer cards lie in a region that the player has not reached.
constexpr int kCraftLevelsPerGrade = 3;

constexpr int finestGradeAt(int craftLevel) {
    return (craftLevel - 1) / kCraftLevelsPerGrade + 1;
}

/// The grade of a card, which ends its id: "card_wood_2" is of grade 2.
std::optional<int> gradeOf(const ItemRow& item) {
    if (item.item_type != ItemKind::card) return std::nullopt;
    for (std::string_view family : cst::DISSOLVED_ITEMS) {
        if (!item.id.starts_with(family)) continue;
        const std::optional<double> grade = toNumber(std::string_view(item.id).substr(family.size()));
        if (grade) return static_cast<int>(*grade);
    }
    return std::nullopt;
}

/// The words of the text, each placeholder spelled out in all its ways.
Names spellOut(std::string_view words) {
    Names names = sptools::splitString(words, " ");
    for (const auto& [mark, values] : kPlaceholders) {
        Names spelled;
        for (const std::string& name : names) {
            const std::size_t at = name.find(mark);
            if (at == std::string::npos) {
                spelled.push_back(name);
                continue;
            }
            for (const std::string& value : sptools::splitString(values, " "))
                spelled.push_back(std::string(name).replace(at, mark.size(), value));
        }
        names = std::move(spelled);
    }
    return names;
}

template <class Row>
void need(const KeyedTable<Row>& table, std::string_view ids) {
    for (const std::string& id : spellOut(ids)) table.at(id);
}

template <class Row>
Columns rowOf(const Tables& tables, const Row& row, std::vector<Reference>* references = nullptr) {
    return {tables, placeOf(Row::kFile, row.id), nullptr, references};
}

void needProperties(const Tables& t) {
    using enum PropertyType;
    for (const auto& [type, names] : {std::pair{number, kNumbers}, {string, kStrings}, {bool_, kFlags}}) {
        for (const std::string& name : spellOut(names)) {
            const BasePropertyRow& row = t.basePropertiesData.at(name);
            rowOf(t, row).expect(row.type == type, "type", fmt::format("must be \"{}\"", nameOf(type)));
        }
    }

    std::map<std::string_view, std::string_view> owners;
    for (const BasePropertyRow& row : t.basePropertiesData) {
        const auto [owner, isNew] = owners.emplace(row.key, row.id);
        if (!isNew) rowOf(t, row).fail("key", fmt::format("\"{}\" has it too", owner->second));
    }
}

/// The defaults of the base properties, as cells to be checked.
class Defaults {
public:
    Defaults(const Tables& tables, std::vector<Reference>* references)
        : tables_(tables), references_(references) {}

    /// Hands `check` the default of every property that `names` spells out, read by `read`.
    template <class Read, class Check>
    void each(std::string_view names, Read read, Check check) const {
        for (const std::string& name : spellOut(names)) {
            const BasePropertyRow& row = tables_.basePropertiesData.at(name);
            check(rowOf(tables_, row, references_).named("default", read(row.default_)));
        }
    }

    void within(std::string_view names, double low, double high) const {
        const auto number = [](const Value& value) { return value.number().value_or(value.flag()); };
        each(names, number, [=](const Cell& cell) { cell.within(low, high); });
    }

private:
    const Tables& tables_;
    std::vector<Reference>* references_;
};

void checkStartingValues(const Tables& t, const Defaults& defaults) {
    defaults.within("level craft_<t>_level", 1, t.dataModelData.size());
    defaults.within("current_character", 1, t.characterData.size());
    defaults.within("skill_page", 1, 3);
    defaults.within("<p>_skill_button<b>", 0, 6);
    defaults.within("craft_availabled_task", 2, 2);
    defaults.within("<p>_skill<i>_level tour_step endless_reward shop_refresh_times", 1, 1);
    defaults.within("skill_page1_unlocked bag1_unlocked", true, true);
    defaults.within("last_suspend_time random_seed", 0, 0);

    const auto text = [](const Value& value) { return value.text(); };
    const auto list = [](const Value& value) { return parseItemList(value.text()); };
    const auto entries = [&](const Value& value) { return std::ssize(list(value)); };
    defaults.each("equip_<s> button_item", text, [](const Cell& cell) { cell.items(); });
    defaults.each("bag<n>", list, [](const Cell& cell) { cell.items().within(1); });
    defaults.each("current_hall", text, [&](const Cell& cell) { cell.required().in(t.hallData); });
    defaults.each("skill_page<p>_name", text, [](const Cell& cell) {
        cell.required().text("career.", ".name").text("tip.", "_unlocked");
    });

    // Prices are read by position: coins, then gems; and one for each task slot from the third.
    constexpr std::string_view kPrices = "bag<n>_unlocked_price skill_page<p>_unlocked_price";
    defaults.each(kPrices, entries, [](const Cell& cell) { cell.within(2, 2); });
    defaults.each("craft_task_add_price", entries, [](const Cell& cell) { cell.within(kTaskSlots - 2); });
    defaults.each("craft_task_add_price", list, [](const Cell& cell) { cell.oneOf({"coin", "gem"}); });
}

/// Recipes ask only for cards that the player can have found, and the workbench learns each of its own from
/// a scroll of the same level.
void checkRecipes(const Tables& t) {
    std::set<int> learned;
    for (const ItemRow& item : t.itemsData) {
        if (item.type != ItemType::scroll) continue;
        learned.insert(item.craft);
        const CraftRow& taught = t.craftData.at(item.craft);
        rowOf(t, item).expect(item.level == taught.level, "level",
                              fmt::format("must be {}, that of recipe {}", taught.level, taught.id));
    }

    for (const CraftRow& recipe : t.craftData) {
        const Columns row = rowOf(t, recipe);
        const int finest = finestGradeAt(recipe.level);
        for (const ItemListEntry& material : recipe.items) {
            const std::optional<int> grade = gradeOf(t.itemsData.at(splitItemId(material.itemId).baseId));
            if (grade > finest)
                row.fail("items",
                         fmt::format("\"{}\" is of grade {}, and craft level {} may use grade {} at most",
                                     material.itemId, *grade, recipe.level, finest));
        }
        if (recipe.craft_type == CraftType::misc)
            row.expect(learned.contains(recipe.id), "id", "no scroll teaches it");
    }
}

}  // namespace

void checkNeededRows(const Tables& t) {
    needProperties(t);
    t.dataModelData.at(1);
    t.characterData.at(1);
    t.stageData.at(1);
    t.dailybonusData.at(7);
    need(t.skillData, kCodedSkills);
    for (int buff = 1; buff <= kBuffs; ++buff) t.buffData.at(fmt::format("buff_{}", buff));
    need(t.bulletData, "arrow_2 spear_raise whirl_blade holy_explosion");
    need(t.mapData, "dungeon<i>");
    need(t.hallData, "skill craft quest shop");

    // The modules that the animations draw, and the shift that a woman wears when she has no cloth.
    t.bodyData.at(1);
    t.body_beard.at(1);
    t.body_cape.at(1);
    t.body_cloth.at(5);
    t.body_face.at(2);
    t.body_hair.at(1);
    t.body_hat.at(1);
    t.body_pants.at(1);
    t.body_offhand.at(1);
    t.body_weapon.at(1);
}

void checkNewGame(const Tables& t, std::vector<Reference>* references) {
    checkStartingValues(t, {t, references});

    const StageRow& first = t.stageData.at(1);
    rowOf(t, first).expect(std::ranges::count(first.dropitems, "card_metal_1", &ItemListEntry::itemId) > 0,
                           "dropitems", "\"card_metal_1\" is hunted here, and must drop here");

    // The keeper's lesson at the anvil hides the recipe list's Close until the first sword is begun: the
    // starting bag and the first stage's boss must bring its cards, whatever the monsters drop. The loot is
    // rolled in order, so only the sure entries ahead of the first chance are certain to show.
    const auto sword = std::ranges::find(t.craftData, std::string("sword_1"), &CraftRow::return_item);
    if (const MonsterRow* boss = t.monsterData.find(first.boss); boss && sword != t.craftData.end()) {
        const ItemList bag = parseItemList(t.basePropertiesData.at("bag1").default_.text());
        const auto chance = std::ranges::find_if(
            boss->items, [](const ItemListEntry& entry) { return entry.count.value_or(0) < kSurePercent; });
        for (const ItemListEntry& card : sword->items) {
            double brought = std::count_if(boss->items.begin(), chance, [&](const ItemListEntry& entry) {
                return entry.itemId == card.itemId;
            });
            for (const ItemListEntry& cell : bag)
                if (cell.itemId == card.itemId) brought += cell.count.value_or(1);
            rowOf(t, *boss).expect(
                brought >= card.count.value_or(0), "items",
                fmt::format(
                    "with the starting bag, must bring the first sword's {} {} for sure, ahead of any chance",
                    sptools::FormatNumber(card.count.value_or(0)), card.itemId));
        }
    }

    const CareerRow& career = t.characterData.at(1);
    for (int page = 1; page <= std::ssize(kTracks); ++page) {
        const std::string_view passive = kTrackPassives[page - 1];
        rowOf(t, career).expect(career.skill(page, 3) == passive, fmt::format("{}_skill3", page),
                                fmt::format("must be \"{}\"", passive));
        for (int slot = 1; slot <= std::ssize(career.skills[0]); ++slot) {
            const SkillRow* skill = t.skillData.find(career.skill(page, slot));
            if (!skill || skill->range == WeaponRange::any || skill->range == kTracks[page - 1]) continue;
            rowOf(t, career).fail(fmt::format("{}_skill{}", page, slot),
                                  fmt::format("\"{}\" needs a {} weapon, and page {} is for {}", skill->id,
                                              nameOf(skill->range), page, nameOf(kTracks[page - 1])));
        }
    }

    // A skill that no career holds would never be seen in play.
    for (const std::string& id : spellOut(kCodedSkills)) {
        const bool held = std::ranges::any_of(t.characterData, [&](const CareerRow& row) {
            return std::ranges::any_of(row.skills,
                                       [&](const auto& page) { return std::ranges::count(page, id) > 0; });
        });
        rowOf(t, t.skillData.at(id)).expect(held, "id", "no career has it on a page");
    }

    for (const ItemRow& item : t.itemsData) {
        const Columns row = rowOf(t, item);
        for (std::string_view family : cst::DISSOLVED_ITEMS)
            row.named("dissolve_level", fmt::format("{}{}", family, item.dissolve_level)).items();
    }
    checkRecipes(t);
}

}  // namespace bw::schema
