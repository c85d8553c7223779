/*
 * Loads the game's tables from a temporary folder and checks what the loader refuses, how cells
 * turn into typed fields, and whether the shipped content fits together. A test starts from the
 * shipped files, changes a few cells through change() or a whole file through replace(), and then
 * calls loadTables, directly or through fault(), which turns a refusal into its message. Cases
 * that share a folder must restore() the table between them. The last tests change nothing and
 * walk the shipped rows themselves.
 */
#include "state/tables/references.h"
#include "state/tables/tables.h"
#include "support/test_core.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

namespace bw {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

/// The shipped tables, since a whole valid set is large. Cases change only rows that the code itself names.
class LoadTables : public testing::Test {
protected:
    // Runs after the members are built, so the core has already started when the tables arrive.
    // That works because the tests load the tables themselves, through loadTables, after making
    // their changes.
    LoadTables() {
        for (const auto& file : fs::directory_iterator(BRASSWARDEN_RES "/dat"))
            if (file.path().filename() != "cfgex.jsn")
                test::borrowShipped(dir, "dat" / file.path().filename());
    }

    // Removes the old file before writing, so the new text never goes into the file that
    // borrowShipped put there. Without a text the table is simply missing.
    void replace(const std::string& table, const std::optional<std::string>& text) {
        fs::remove(dir / "res" / fileOf(table));
        if (text) dir.write("res" / fileOf(table), *text);
    }

    // The borrowed file can only take its place again once the changed one is gone.
    void restore(const std::string& table) {
        replace(table, std::nullopt);
        test::borrowShipped(dir, fileOf(table));
    }

    /// Merges `cells` into the row at the JSON pointer; null removes a cell, or a keyed row.
    void change(const std::string& table, const std::string& row, const std::string& cells) {
        // Starts from the table as it is now, so several changes to one table add up until it is
        // restored.
        Json rows = Json::parse(dir.read("res" / fileOf(table)));
        // An empty pointer means the whole table, so {"buff_21": null} on it deletes that row. A
        // patch that is no object replaces its target: "3" on "/0" turns the first row into the
        // number 3.
        rows[Json::json_pointer(row)].merge_patch(Json::parse(cells));
        replace(table, rows.dump());
    }

    // Gives the loader's message, or an empty text when the tables load. Only TableError is
    // caught, so any other exception still fails the test.
    std::string fault() {
        try {
            loadTables(core.mgr_res);
        } catch (const TableError& error) {
            return error.what();
        }
        return "";
    }

    // Relative to the resource folder, which is also the form in which the loader's messages name
    // a file.
    static fs::path fileOf(const std::string& table) { return "dat/" + table + ".jsn"; }

    // Must stay ahead of core, which is built from it: members are made in the order of their
    // declaration.
    test::TempDir dir;
    test::Started<> core{dir};
};

TEST_F(LoadTables, AFaultNamesItsFileRowAndColumn) {
    // The messages lack the file's name, which the loop puts in front. Rows of an array are
    // counted from 1, so "/0" is row 1 and "/4" is row 5, while keyed rows are named by their
    // quoted key.
    const struct {
        std::string table, row, cells, message;
    } cases[] = {
        // Cells of the wrong form.
        {"stage", "/0", R"({"level": "high"})", R"(row 1, level: "high" is not a whole number)"},
        {"stage", "/0", R"({"min": 1.5})", "row 1, min: 1.5 is not a whole number"},
        {"stage", "/0", R"({"boss": 7})", "row 1, boss: 7 is not a text"},
        {"stage", "/0", R"({"bos": "x"})", "row 1, bos: no such column"},
        {"stage", "/0", R"({"id": 2})", "row 1, id: 2 is another row's"},
        {"stage", "/0", "3", "row 1: must be an object"},
        {"buff", "/buff_8", R"({"player_whirl": 1})",
         R"(row "buff_8", player_whirl: 1 is not true or false)"},
        {"dailybonus", "/0", R"({"type": "hug"})",
         R"(row 1, type: "hug" is not one of "coin", "gem", "item")"},
        {"bullet", "/arrow_2", R"({"hit_rect": "1,2,3"})",
         R"(row "arrow_2", hit_rect: "1,2,3" is not a box x,y,w,h)"},
        {"hall", "/shop", R"({"sprite": "body:1"})", R"(row "shop", sprite: hair is missing)"},

        // Ids of rows that are not there.
        {"stage", "/0", R"({"boss": "bog_king"})", R"(row 1, boss: no monster "bog_king")"},
        {"stage", "/0", R"({"boss": null})", "row 1, boss: must not be empty"},
        {"stage", "/0", R"({"bgm": "step"})", R"(row 1, bgm: no tune "step")"},
        {"endless", "/0", R"({"reward": "6card_metal_1"})", R"(row 1, reward: no item "6card_metal_1")"},
        {"character", "/0", R"({"hp_model": "vim"})", R"(row 1, hp_model: no level-model column "vim")"},
        {"character", "/0", R"({"model_hair": 999})", "row 1, model_hair: no row 999 in dat/body_hair.jsn"},
        {"quest", "/0", R"({"condition": "luck:3"})", R"(row 1, condition: no base property "luck")"},
        {"base_properties", "/monster_exp_model", R"({"default": "vim"})",
         R"(row "monster_exp_model", default: no level-model column "vim")"},

        // Values that the rules cannot work with.
        {"stage", "/0", R"({"min": 3, "max": 2})", "row 1, max: 2 is below 3"},
        {"stage", "/0", R"({"dropitems": "card_metal_1:x"})", "row 1, dropitems: 0 is below 1"},
        {"bullet", "/arrow_2", R"({"atk_speed": 0})", R"(row "arrow_2", atk_speed: must be above 0)"},
        {"datamodel", "/4", R"({"craft_exp": null})", "row 5, craft_exp: is missing"},
        {"items", "/card_metal_1", R"({"level": 57})", R"(row "card_metal_1", level: 57 is above 56)"},
        {"quest", "/0", R"({"quest_condition": 1})", "row 1, quest_condition: it waits for itself"},

        // What the code counts on.
        {"buff", "", R"({"buff_21": null})", R"(no row "buff_21")"},
        {"base_properties", "", R"({"3_skill6_level": null})", R"(no row "3_skill6_level")"},
        {"base_properties", "/opening", R"({"type": "number"})", R"(row "opening", type: must be "bool")"},
        {"base_properties", "/gems", R"({"key": "coins"})", R"(row "gems", key: "coins" has it too)"},
        {"base_properties", "/craft_availabled_task", R"({"default": 1})",
         R"(row "craft_availabled_task", default: 1 is below 2)"},
        {"base_properties", "/craft_availabled_task", R"({"default": 3})",
         R"(row "craft_availabled_task", default: 3 is above 2)"},
        {"character", "/0", R"({"2_skill3": "skill_3"})", R"(row 1, 2_skill3: must be "skill_6")"},
        {"character", "/0", R"({"1_skill5": "skill_16"})",
         R"(row 1, 1_skill5: "skill_16" needs a spell weapon, and page 1 is for melee)"},
        {"stage", "/0", R"({"dropitems": ""})",
         R"(row 1, dropitems: "card_metal_1" is hunted here, and must drop here)"},
        {"monster", "/big_drip", R"({"items": "scroll_potion_hp_1:40|card_metal_1:100|card_wood_1:100"})",
         R"(row "big_drip", items: with the starting bag, must bring the first sword's 2 card_metal_1 for sure, )"
         "ahead of any chance"},
        {"craft", "/0", R"({"items": "card_metal_1:2|card_wood_9:1"})",
         R"(row 1, items: no item "card_wood_9")"},
        {"craft", "/8", R"({"craft_type": "misc"})", R"(row 9, id: no scroll teaches it)"},
        {"items", "/scroll_boots_1", R"({"level": 2})",
         R"(row "scroll_boots_1", level: must be 1, that of recipe 28)"},
    };
    for (const auto& [table, row, cells, message] : cases) {
        change(table, row, cells);
        // Compares the whole message, so a case fails as well when the loader stumbles over
        // something else first.
        EXPECT_EQ(fault(), fileOf(table).string() + ": " + message);
        // A fault left in place could be reported instead of that of the next case.
        restore(table);
    }

    // Stands apart from the loop because the fault shows up in another file than the changed one:
    // once the character's page names skill_12, no page is left that names skill_9.
    change("character", "/1", R"({"1_skill3": "skill_12"})");
    EXPECT_EQ(fault(), R"(dat/skill.jsn: row "skill_9", id: no career has it on a page)");
}

TEST_F(LoadTables, ARecipeAsksForNoCardFinerThanItsRegionDrops) {
    // Three craft levels to a region, and a grade of cards to each.
    const struct {
        // The highest grade allowed is (level - 1) / 3 + 1 in whole numbers. Level 12 gives 11 / 3
        // + 1 = 4, so a card of grade 5 is refused, and level 13 gives 5, so it passes. Lower
        // grades are always allowed, as the wood of grade 1 at level 4 shows.
        int level;
        std::string materials;
        // What follows the row and column in the message; empty when the recipe is accepted.
        std::string fault;
    } cases[] = {
        {3, "card_metal_1:2|card_wood_1:1", ""},
        {3, "card_metal_1:2|card_wood_2:1",
         "\"card_wood_2\" is of grade 2, and craft level 3 may use grade 1 at most"},
        {4, "card_metal_2:2|card_wood_1:1", ""},
        {9, "card_metal_4:1", "\"card_metal_4\" is of grade 4, and craft level 9 may use grade 3 at most"},
        {10, "card_metal_4:1", ""},
        {12, "3card_jewel_5:1",
         "\"3card_jewel_5\" is of grade 5, and craft level 12 may use grade 4 at most"},
        {13, "card_jewel_5:1|potion_hp_5:1", ""},
    };
    // Both cells change together, since the limit depends on the level as much as on the
    // materials. The doubled braces in the format string come out as single ones around the JSON
    // object.
    for (const auto& [level, materials, message] : cases) {
        // The helm, since the first sword's cards are those of the keeper's lesson.
        change("craft", "/1", fmt::format(R"({{"level": {}, "items": "{}"}})", level, materials));
        EXPECT_EQ(fault(), message.empty() ? "" : "dat/craft.jsn: row 2, items: " + message)
            << level << " " << materials;
        restore("craft");
    }
}

TEST_F(LoadTables, OnlyTheCatalogueMayBeMissing) {
    // Without its file this table loads as an empty one, whereas a missing stage table stops the
    // load.
    replace("usditems", std::nullopt);
    EXPECT_TRUE(loadTables(core.mgr_res).usditems.empty());

    replace("stage", std::nullopt);
    EXPECT_EQ(fault(), "dat/stage.jsn: the file is missing");
    // Needs no restore() in between, since each replace() puts a whole new file in place. This one
    // is valid JSON of the wrong shape, and the next is not JSON at all.
    replace("stage", "{}");
    EXPECT_EQ(fault(), "dat/stage.jsn: must be an array of rows");
    replace("stage", "[{");
    // Holds only the file's name to the letter and leaves the words after it open.
    EXPECT_THAT(fault(), testing::StartsWith("dat/stage.jsn: "));
}

TEST_F(LoadTables, CellsBecomeTheirTypes) {
    // Each cell here tries a conversion: a number written as a text becomes a fixed damage, a
    // plain 90 becomes milliseconds, and the empty entry between two commas is dropped from the
    // list.
    change(
        "bullet", "/arrow_2",
        R"({"damage": "12", "hit_rect": "1,-2,3,4", "delay": 90, "explode_bullets": "arrow_2,,spear_raise"})");
    // Columns count the layers from 1 and the loaded array from 0, so layer2 is found at
    // layers[1].
    change("map", "/dungeon1", R"({"layer2_depth": "front", "layer2_speed": 1.5})");
    // The career is given as a number and must come out as a text.
    change("items", "/card_metal_1", R"({"career": 1, "hp": 0})");
    // These rows carry no id, so they are numbered by their place, from 1. An empty text for
    // rollback counts as no value.
    replace("tour", R"([{"rollback": "", "dialog": "a"},
                        {"rollback": 1, "pass_button": "b", "invisible_buttons": "c|d", "settings": "gems:3"}])");
    const Tables tables = loadTables(core.mgr_res);

    const BulletRow& bullet = tables.bulletData.at("arrow_2");
    EXPECT_EQ(bullet.damage, DamageKind::fixed);
    EXPECT_EQ(bullet.fixed_damage, 12);
    EXPECT_EQ(bullet.hit_rect, (HitRect{1, -2, 3, 4}));
    EXPECT_EQ(bullet.delay, 90ms);
    EXPECT_THAT(bullet.explode_bullets, ElementsAre("arrow_2", "spear_raise"));
    EXPECT_EQ(tables.mapData.at("dungeon1").layers[1].depth, Depth::front);
    EXPECT_EQ(tables.mapData.at("dungeon1").layers[1].speed, 1.5);

    const ItemRow& card = tables.itemsData.at("card_metal_1");
    EXPECT_EQ(card.career, "1");
    // A zero that is written down is a value of its own, unlike the mp that this row does not
    // give.
    EXPECT_EQ(card.attribute(ItemAttr::hp).value, 0);
    EXPECT_EQ(card.attribute(ItemAttr::mp).value, std::nullopt);

    EXPECT_EQ(tables.tourData.at(1).rollback, std::nullopt);
    const TourStep& step = tables.tourData.at(2);
    EXPECT_EQ(step.id, 2);
    EXPECT_EQ(step.rollback, 1);
    EXPECT_THAT(step.invisible_buttons, ElementsAre("c", "d"));
    EXPECT_EQ(step.settings, (Structure{{"gems", 3}}));
}

TEST_F(LoadTables, ReferencesHoldWhatRowsNameAndWhatTheyImply) {
    // The suffix and the flag are there for what they imply: a row that can be stopped by a hurt
    // needs the animation "hurt" with "_red" after it, though no cell spells that name out.
    change("monster", "/imp", R"({"sprite": "sprite_imp", "ani_suffix": "_red", "can_hurt_stop": true})");
    change("audio", "/tip", R"({"v1_fn": "old", "v2_fn": "new"})");

    std::vector<std::string> found;
    // A reference with no sprite leaves an empty last part, so its line ends in a space. The
    // expected texts below keep that space, and would not match without it.
    for (const Reference& reference : listReferences(loadTables(core.mgr_res)))
        found.push_back(fmt::format("{}: {} {}", reference.place.text(), reference.name, reference.sprite));

    // The text's key is made from the row's id, which is why the id column is given as its place.
    EXPECT_THAT(found, Contains(R"(dat/monster.jsn: row "imp", id: imp.name )"));
    EXPECT_THAT(found, Contains(R"(dat/monster.jsn: row "imp", sprite: dat/sprite_imp.jsn )"));
    EXPECT_THAT(found, Contains(R"(dat/monster.jsn: row "imp", sprite: hurt_red dat/sprite_imp.jsn)"));
    // Nothing in the change asks for a retreat, so the animation must not be demanded of the
    // sprite.
    EXPECT_THAT(found,
                Not(Contains(R"(dat/monster.jsn: row "imp", sprite: retreat_red dat/sprite_imp.jsn)")));
    // With both names given, v2_fn decides the file, yet the reference is still placed at v1_fn.
    EXPECT_THAT(found, Contains(R"(dat/audio.jsn: row "tip", v1_fn: audio/s_new.mp3 )"));
}

TEST_F(LoadTables, EveryShippedRowHasItsTexts) {
    const Json texts = Json::parse(std::ifstream(BRASSWARDEN_RES "/lang/lang_en.jsn"));
    for (const Reference& reference : listReferences(loadTables(core.mgr_res))) {
        // References of other kinds name things that the language file does not hold.
        if (reference.kind != Reference::Kind::text) continue;
        EXPECT_TRUE(texts.contains(reference.name)) << reference.place.text() << ": " << reference.name;
    }
}

TEST_F(LoadTables, EveryShippedRecipeIsListedAndItsMaterialsDrop) {
    const Tables tables = loadTables(core.mgr_res);
    // Gathers everything that a stage or its boss can drop, whatever the chance and wherever the
    // stage lies. It therefore shows that a material can be had at all, not that it can be had by
    // the time its recipe is.
    std::vector<std::string> drops;
    for (const StageRow& stage : tables.stageData) {
        for (const ItemList& list : {stage.dropitems, tables.monsterData.at(stage.boss).items})
            for (const ItemListEntry& entry : list) drops.push_back(entry.itemId);
    }
    for (const CraftRow& recipe : tables.craftData) {
        // The index is looked up by craft type and then by level; at() throws if either has no
        // entry, which fails the test too.
        EXPECT_THAT(tables.craftIndexData.at(recipe.craft_type).at(recipe.level), Contains(recipe.id));
        for (const ItemListEntry& material : recipe.items) EXPECT_THAT(drops, Contains(material.itemId));
    }
}

TEST_F(LoadTables, EachTierOfShippedGearLooksNewOnTheHero) {
    // What the workshop makes, slot by slot and style by style, from the lowest level up: two craft levels
    // share a tier and its look, and a look once left never comes back.
    const Tables tables = loadTables(core.mgr_res);
    // Holds pointers into tables.itemsData, which stay good because tables is const and outlives
    // the map.
    std::map<std::pair<EquipSlot, std::string>, std::vector<const ItemRow*>> made;
    for (const CraftRow& recipe : tables.craftData) {
        const ItemRow& item = tables.itemsData.at(recipe.return_item);
        // Skips what is not worn and what has no model of its own, since neither has a look to
        // compare.
        if (item.equip_type && item.model > 0) made[{*item.equip_type, item.style}].push_back(&item);
    }
    for (auto& [kind, items] : made) {
        // Pieces of the same level keep the order of the recipes that make them.
        std::ranges::stable_sort(items, {}, &ItemRow::level);
        std::set<int> left;
        // With the models 1, 1, 2, 2, 1 the run goes 1, 2, 1, 2, 1. Reaching the first 2 puts 1
        // into left, so the last piece fails although its run is only 1. Three equal models in a
        // row would fail on the run instead.
        for (std::size_t at = 0, run = 1; at < items.size(); ++at) {
            const ItemRow& item = *items[at];
            const bool same = at > 0 && items[at - 1]->model == item.model;
            run = same ? run + 1 : 1;
            EXPECT_LE(run, 2) << item.id << " looks like the two before it";
            // Only a change of look retires the earlier one, so the second piece of a tier may
            // share the look of the first.
            if (at > 0 && !same) left.insert(items[at - 1]->model);
            EXPECT_FALSE(left.contains(item.model)) << item.id << " looks like a piece of an earlier tier";
        }
    }
}

}  // namespace
}  // namespace bw
