/// Tables for tests of the rules: small, with round figures, and untouched by the game's balancing.
#pragma once

#include "state/cst.h"
#include "state/tables/tables.h"

#include <fmt/core.h>

namespace bw::test {

/// Every property that the game uses. Their keys in the save store begin with "k_". One bag page is open.
inline KeyedTable<BasePropertyRow> smallProperties() {
    KeyedTable<BasePropertyRow> table;
    // The kind of the start value decides the type: it is tried as a number, then as a bool, and
    // anything else makes a string. So add(name, 0) and add(name, "") declare different types, and
    // a property must start with a value of the kind it will hold later.
    const auto add = [&table](const std::string& name, const Value& start) {
        const PropertyType type = start.as<double>() ? PropertyType::number
                                  : start.as<bool>() ? PropertyType::bool_
                                                     : PropertyType::string;
        table.add({name, "k_" + name, type, start});
    };
    for (const char* name : {"coins",
                             "gems",
                             "stage_killed",
                             "exp",
                             "last_hp",
                             "last_mp",
                             "skill_point",
                             "last_suspend_time",
                             "quest_pool_lasttime",
                             "random_seed",
                             "bonus_day",
                             "bonus_last_day",
                             "shop_refresh_day",
                             "sweep_count",
                             "sweep_last_day",
                             "endless_killed",
                             "reset_skill_point_count",
                             "summary_dead",
                             "summary_killed",
                             "total_hurt",
                             "tour_step"})
        add(name, 0);
    for (const char* name : {"current_character", "stage", "best_stage", "level", "skill_page",
                             "shop_refresh_times", "endless_reward", "reset_skill_point_price"})
        add(name, 1);
    for (const char* name : {"button_item", "craft_task_list", "craft_misc_scroll", "quest_pool",
                             "quest_accepted", "quest_finished", "buff", "shop_record"})
        add(name, "");
    for (const char* name : {"opening", "free_gem_hint", "endless_reward_need_claim"}) add(name, false);
    // The two models name figures that smallTables gives for each level: "monster_exp" is 2 n and
    // "coins" is 3 n. A change of name there needs one here.
    add("monster_exp_model", "monster_exp");
    add("suspend_coins_model", "coins");
    add("current_hall", "craft");
    add("craft_availabled_task", 2);
    add("craft_task_add_price", "gems:10");

    // One property for each slot, named by nameOf, with nothing worn at the start.
    for (const EquipSlot slot : allOf<EquipSlot>()) add(fmt::format("equip_{}", nameOf(slot)), "");
    for (int page = 1; page <= cst::BAG_PAGECOUNT; ++page) {
        add(fmt::format("bag{}", page), "");
        add(fmt::format("bag{}_unlocked", page), page == 1);
        // Page 1 gets a price like the others, although it starts unlocked.
        add(fmt::format("bag{}_unlocked_price", page), "coins:100|gems:5");
    }
    for (int page = 1; page <= 3; ++page) {
        // Each page has ten properties: its lock, six skill levels and three buttons. The page
        // number leads the name of the last nine, as in "2_skill4_level" and "2_skill_button1",
        // but ends that of the lock, as in "skill_page2_unlocked".
        add(fmt::format("skill_page{}_unlocked", page), page == 1);
        for (int slot = 1; slot <= 6; ++slot) add(fmt::format("{}_skill{}_level", page, slot), 0);
        for (int button = 1; button <= 3; ++button) add(fmt::format("{}_skill_button{}", page, button), 0);
    }
    for (const CraftType type : allOf<CraftType>()) {
        add(fmt::format("craft_{}_level", nameOf(type)), 1);
        add(fmt::format("craft_{}_exp", nameOf(type)), 0);
        add(fmt::format("craft_{}_total", nameOf(type)), 0);
        // Every craft shares the column "craft_exp" of smallTables, which holds 2 for levels 1 and
        // 2 and -1 from level 3 on.
        add(fmt::format("craft_{}_nextlevel_exp_model", nameOf(type)), "craft_exp");
    }
    return table;
}

// A piece of equipment at a price of 100. Attack figures are left at their defaults, for the
// caller to set on the row. A bullet, where given, should be the id of a row in the bulletData of
// smallTables.
inline ItemRow gear(std::string id, EquipSlot slot, std::string style = "", std::string bullet = "") {
    return {.id = std::move(id),
            .type = ItemType::equipment,
            .equip_type = slot,
            .style = std::move(style),
            .bullet = std::move(bullet),
            .price = 100};
}

inline KeyedTable<ItemRow> smallItems() {
    // Stages, quests and crafts in smallTables refer to these rows by id, so an id that changes
    // here must change there as well.
    KeyedTable<ItemRow> items{
        {.id = "herb", .item_type = ItemKind::card, .price = 3, .sid = 1},
        {.id = "ore", .item_type = ItemKind::card, .price = 5, .sid = 2},
        {.id = "potion", .item_type = ItemKind::hp_potion, .useable = true, .param1 = 30, .param2 = 1},
        gear("helm", EquipSlot::head, "plate"),
        gear("ring", EquipSlot::ring),
        gear("shield", EquipSlot::offhand, "shield")};
    // The row is changed through the reference that add returns, since gear takes no attack. Both
    // blades share the style "sword" but go into different slots and have different bullets.
    items.add(gear("sword", EquipSlot::hand, "sword", "slash")).atk = 30;
    items.add(gear("dagger", EquipSlot::offhand, "sword", "stab")).atk = 8;
    // The reference is used up before anything else is added to the table.
    ItemRow& bow = items.add(gear("bow", EquipSlot::hand, "bow", "arrow"));
    bow.long_atk = 20;
    bow.is_twohand = true;
    return items;
}

/// 200 levels. Level n takes 50 + 50 n experience, and its column "tens" holds 10 n.
/// At level 1 the hero has 100 HP, 50 MP and 40 attack.
inline Tables smallTables() {
    Tables tables{.basePropertiesData = smallProperties(), .itemsData = smallItems()};
    // No row states its level, so the order of adding ties the two together. Level 1 has exp 100,
    // monster_exp 2, tens 10, coins 3 and craft_exp 2; level 3 has 200, 6, 30, 9 and -1.
    for (double n = 1; n <= 200; ++n) {
        tables.dataModelData.add(
            {.exp = 50 + 50 * n,
             .monster_exp = 2 * n,
             .columns = {{"tens", 10 * n}, {"coins", 3 * n}, {"craft_exp", n < 3 ? 2 : -1}}});
    }
    // The 100 HP of level 1 are hp_const 90 plus the 10 that "tens" holds there. MP and attack
    // name no model, so their constants are the whole figure. The armor and weapon lists hold the
    // styles used in smallItems; the ring has none. An empty string in the grid of skills is a
    // place without a skill.
    tables.characterData.add(
        {.career = "warden",
         .armor = {"plate"},
         .weapon = {"sword", "bow", "shield"},
         .hp_const = 90,
         .hp_model = "tens",
         .mp_const = 50,
         .atk_const = 40,
         .long_atk_const = 6,
         .spell_atk_const = 50,
         .skills = {{{"skill_1", "skill_2", "skill_3"}, {"skill_4", "", "skill_15"}, {"", "", "skill_21"}}}});
    // Covers every skill named in the hero's grid, and skill_30, which is not in it. All have the
    // same figures, so a test can tell them apart by id alone.
    for (const int n : {1, 2, 3, 4, 15, 21, 30}) {
        tables.skillData.add({.id = fmt::format("skill_{}", n),
                              .mana = 5,
                              .mana_model = "tens",
                              .param1 = 10,
                              .param1_upgrade = 2,
                              .param2 = 100,
                              .param2_upgrade = 50});
    }
    // These buffs belong to the skill of the same number. Skill 3 has none.
    for (const int n : {1, 2, 4})
        tables.buffData.add({.id = fmt::format("buff_{}", n), .skill = fmt::format("skill_{}", n)});
    // These name no skill and carry their own figures instead. They last 60.5 seconds, which is
    // deliberately spelled in milliseconds as it is no whole number of seconds.
    for (const int n : {8, 14, 18, 19, 20, 21}) {
        tables.buffData.add(
            {.id = fmt::format("buff_{}", n), .duration = 60500ms, .param1 = 25, .param2 = 7});
    }
    // The last three are the bullets of the sword, the dagger and the bow in smallItems. "fist" is
    // the one that the body row below names, and addSmallDoll uses the same id for its bodies.
    tables.bulletData = {{.id = "fist", .attack_range = 20},
                         {.id = "slash", .atk_speed = 1.5},
                         {.id = "stab", .atk_speed = 2},
                         {.id = "arrow", .damage = DamageKind::long_, .atk_speed = 2, .attack_range = 120}};
    // A single body without part names. A test that draws the hero can call addSmallDoll, which
    // empties this table and puts in five rows.
    tables.bodyData = {{.fist = "fist"}};
    tables.monsterData = {{.id = "slime"}, {.id = "bat"}, {.id = "king", .is_boss = true}};
    // Enemies and bosses are ids from monsterData, and "king" is the boss of all three stages. The
    // first stage sets no dropitems.
    tables.stageData = {{.enemies = {"slime"}, .boss = "king"},
                        {.enemies = {"slime", "bat"}, .boss = "king", .dropitems = parseItemList("herb:10")},
                        {.enemies = {"bat"}, .boss = "king", .dropitems = parseItemList("herb:10")}};
    tables.craftData = {{.return_item = "sword", .spendtime = 60}, {.return_item = "helm", .spendtime = 600}};
    // The first quest counts monsters and leaves its style at the default; the second asks for
    // items and pays in gems and a sword.
    tables.questData = {{.monsters = parseItemList("slime:2|bat:8"), .award_coins = 50, .award_exp = 100},
                        {.style = QuestStyle::items,
                         .items = parseItemList("herb:3|ore:1"),
                         .quest_condition = 1,
                         .award_gems = 2,
                         .award_items = parseItemList("sword:1")}};
    tables.dailybonusData = {{}, {}};
    return tables;
}

}  // namespace bw::test
