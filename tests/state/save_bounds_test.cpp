/*
 * Checks that numbers out of range in a save are pulled back to what the tables and the fixed caps
 * allow, and that everything else passes untouched. The first test hands holdSaveToBounds a small
 * SaveTable for each case. The other two go through a started game: the bad values are put in the
 * settings before start(), which applies the bounds, and the outcome is read from the record, the
 * error log and the saved file.
 */
#include "state/save_bounds.h"
#include "support/game_test.h"

#include <cmath>
#include <limits>

namespace bw {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

TEST(SaveBounds, NumbersThatPlayCannotMakeAreHeldToTheTablesAndTheRestIsLeftAlone) {
    const Tables tables = test::smallTables();  // 200 levels, 3 stages
    const double nan = std::nan(""), infinity = std::numeric_limits<double>::infinity();
    // Bags keep their slots, and the cap counts an item over the whole bag. In k_bag4 herb has
    // 600000000, so its second stack is cut to the remaining 400000000, its third becomes the
    // empty slot ":0", and the two ore stacks stay apart. A count that is missing or unreadable
    // becomes 1.
    const struct {
        const char* key;
        Value saved;
        std::optional<Value> held;  ///< Nothing when it stays as it is.
    } cases[] = {
        {"k_coins", -5000, 0},
        {"k_coins", "-5", 0},
        {"k_coins", 12.5, {}},
        {"k_coins", "lots", {}},
        {"k_gems", -1e308, 0},
        {"k_gems", nan, 0},
        {"k_gems", infinity, kMostInPurse},
        {"k_gems", 1e15, {}},
        {"k_coins", kMostInPurse, {}},
        {"k_coins", 1e308, kMostInPurse},
        {"k_coins", "1e20", kMostInPurse},
        {"k_level", -3, 1},
        {"k_level", 0.5, 1},
        {"k_level", 201, 200},
        {"k_level", 200, {}},
        {"k_stage", 0, 1},
        {"k_stage", 4, 3},
        {"k_best_stage", -infinity, 1},
        {"k_best_stage", 3, {}},
        {"k_bag1", "herb:-3|ore:2|:0|potion:0.5|sword|helm:x|", "herb:1|ore:2|:0|potion:1|sword:1|helm:1|"},
        {"k_bag3", "a:|b:1e999|c:nan|d:inf|e: |f:1e20|g:1000000000|h:999999999.5|",
         "a:1|b:1|c:1|d:1|e:1|f:1000000000|g:1000000000|h:999999999.5|"},
        {"k_bag10", "ore:0:left", "ore:1:left"},
        {"k_bag2", "herb:4|", {}},
        {"k_bag4", "herb:600000000|ore|herb:600000000|herb:1|ore:2",
         "herb:600000000|ore:1|herb:400000000|:0|ore:2"},
        {"k_bag5", "herb:1e20|herb|herb:0", "herb:1000000000|:0|:0"},
        {"k_buff", "b1#5|b2#9|b1#7||b1#1e308|b2", "b1#5|b2#9|"},
        {"k_buff", "|b1#5|b2#9|b3", {}},
        {"k_exp", -5, {}},
        {"coins", -5, {}},
    };
    for (const auto& c : cases) {
        // The flag rides along in each case to show that holding one key leaves its neighbours
        // alone.
        SaveTable save{{c.key, c.saved}, {"k_opening", true}};
        // Corrects the table in place and returns the messages about what it changed.
        const std::vector<std::string> held = holdSaveToBounds(save, tables);
        EXPECT_EQ(save.at(c.key), c.held.value_or(c.saved)) << c.key << " " << c.saved.text();
        EXPECT_EQ(save.at("k_opening"), Value(true));
        if (c.held) {
            // Exactly one message for a key, even when several stacks of the same bag were
            // changed.
            EXPECT_THAT(held, ElementsAre(HasSubstr(c.key))) << c.saved.text();
        } else {
            EXPECT_THAT(held, IsEmpty()) << c.key << " " << c.saved.text();
        }
    }
}

using SaveBoundsGame = test::GameTest;

TEST_F(SaveBoundsGame, ASaveIsHeldWhenTheGameStartsAndACloudCopyWhenItComes) {
    MgrSettings& store = ctx.mgr_settings;
    store.set("settings.inited", true);  // no first run, whose defaults would cover it all
    for (const auto& [key, value] : SaveTable{{"k_coins", -5000}, {"k_gems", -1e308}, {"k_level", -3}})
        store.set(key, value);
    start();
    EXPECT_EQ(game.playerRec.purse.getCoins(), 0);
    EXPECT_EQ(game.playerRec.purse.getGems(), 0);
    EXPECT_EQ(game.values.getInt("level"), 1);
    EXPECT_THAT(ctx.errors,
                ElementsAre(HasSubstr("k_coins: -5000 is now 0"), HasSubstr("k_gems"), HasSubstr("k_level")));
    // The corrected value must reach the disk too, not just the running game.
    EXPECT_EQ(decodeSave(dir.read("data/documents/settings.jsn"))->at("k_level"), Value(1));

    ctx.errors.clear();
    dir.write(
        "data/temp/settings.jsn",
        R"({"settings.inited":true,"key":"tablet","sync_ver":1e9,"k_coins":-999999,"k_level":-3,"k_stage":2})");
    EXPECT_TRUE(store.loadFromTemp());
    EXPECT_EQ(game.playerRec.purse.getCoins(), 0);
    EXPECT_EQ(game.values.getInt("level"), 1);
    // Coins and level already had these values before the load, so it is the stage that proves the
    // copy was taken.
    EXPECT_EQ(game.values.getInt("stage"), 2);
    // Two messages, for coins and level; a stage of 2 is within bounds.
    EXPECT_THAT(ctx.errors, ElementsAre(HasSubstr("the cloud copy"), HasSubstr("the cloud copy")));
}

TEST_F(SaveBoundsGame, TheBagsSortLeavesNothingThatTheNextStartWouldCutDown) {
    MgrSettings& store = ctx.mgr_settings;
    store.set("settings.inited", true);
    store.set("k_bag1", "herb:1000000000|ore:3|herb:1000000000|");
    store.set("k_bag2", "herb:5|");
    start();
    Bag& bag = game.playerRec.bag;
    EXPECT_EQ(bag.getItemCountFromBag("herb"), kMostInStack);
    // The cap on an item spans the bags: the first stack of k_bag1 uses it up, so the second one
    // there and the 5 in k_bag2 both go.
    EXPECT_THAT(ctx.errors, ElementsAre(HasSubstr("k_bag1"), HasSubstr("k_bag2")));
    ctx.errors.clear();

    bag.organizeBag();
    EXPECT_EQ(bag.getItemCountFromBag("herb"), kMostInStack);
    EXPECT_EQ(bag.getItemCountFromBag("ore"), 3);
    SaveTable next = store.all();
    // Holding what the sort has stored must change nothing, or items would vanish at the next
    // start.
    EXPECT_THAT(holdSaveToBounds(next, game.tables()), IsEmpty());
}

}  // namespace
}  // namespace bw
