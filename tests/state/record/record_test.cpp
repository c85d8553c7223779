/*
 * Checks the smaller parts of the record, and then how the whole record bears saved values that
 * make no sense. The first tests cover the purse, the stored buffs and the shop, and one feeds in
 * rows that the tables do not have. The last one fills the settings with wrong values over and
 * over, loads them and runs playABit, which calls into nearly every part and fails by an exception
 * when a look-up finds no row.
 */
#include "support/record_test.h"
#include "state/daily_clocks.h"

namespace bw {
namespace {

using test::RecordTest;

TEST_F(RecordTest, ThePurseRefusesToSpendWhatItLacksButAddsAnything) {
    rec.purse.setCoins(20);
    EXPECT_FALSE(rec.purse.spendCoins(21));
    EXPECT_FALSE(rec.purse.spendGems(1));
    EXPECT_TRUE(rec.purse.spendCoins(20));
    // Adding takes a negative amount and may bring the balance below zero; the check for cover
    // belongs to spending.
    rec.purse.addCoins(-10);
    EXPECT_EQ(rec.purse.getCoins(), -10);
}

TEST_F(RecordTest, AStoredBuffKeepsItsPlaceWhileItRunsAndLeavesAtTheNextWrite) {
    const double now = test::kTestStart;
    // There is no such buff yet, so there is nothing to reset.
    EXPECT_FALSE(rec.buffs.resetStoredBuff("buff_1", now + 5));
    rec.buffs.addStoredBuff("buff_1", now + 50);
    rec.buffs.addStoredBuff("buff_2", now + 20.5);
    // A buff that still runs is given its new end where it stands, even an earlier one: 50 seconds
    // become 10 and buff_1 stays in front.
    rec.buffs.addStoredBuff("buff_1", now + 10);
    EXPECT_EQ(values.getString("buff"), "buff_1#1768467610|buff_2#1768467620.5");

    // An end that equals the present moment counts as over. The dead entry lasts until the next
    // write, which is why buff_1 comes back behind buff_2.
    calendar.skip(10);
    EXPECT_FALSE(rec.buffs.isStoredBuff("buff_1"));
    EXPECT_EQ(rec.buffs.timeLeft("buff_2"), 10.5);
    rec.buffs.addStoredBuff("buff_1", now + 30);
    EXPECT_EQ(values.getString("buff"), "buff_2#1768467620.5|buff_1#1768467630");

    calendar.skip(20);
    rec.buffs.clearStoredBuff();
    EXPECT_EQ(values.getString("buff"), "");
}

TEST_F(RecordTest, TheShopCountsEachItemUntilItIsRestocked) {
    // A second herb raises the count of its entry instead of adding another.
    for (const char* itemId : {"herb", "ore", "herb"}) rec.shop.incShopItemSoldCount(itemId);
    EXPECT_EQ(values.getString("shop_record"), "herb:2|ore:1|");
    EXPECT_EQ(rec.shop.getShopItemSoldCount("herb"), 2);
    rec.shop.restock();
    EXPECT_EQ(rec.shop.getShopItemSoldCount("herb"), 0);
}

TEST_F(RecordTest, WhatTheTablesLackIsPassedOverAndTheRestIsKept) {
    // Numbers out of range are drawn to the nearest row: level 0 reads as 1, stage 99 as 3.
    values.set("level", 0);
    values.set("stage", 99);
    // Recipe 77 has no row, so its task goes. Recipe 1 has one, so its task stays and the unknown
    // item becomes the plain sword.
    values.set("craft_task_list", "77:5:2ghost:0|1:5:2ghost:1");
    values.set("quest_accepted", "77#3|1#4");
    values.set("buff", "ghost#9e9|buff_1#9e9");
    values.set("equip_hand", "ghost");

    EXPECT_EQ(rec.level.getLevel(), 1);
    EXPECT_EQ(rec.progress.getStage(), 3);
    EXPECT_THAT(rec.crafting.getTaskList(), testing::ElementsAre(CraftTask{1, 5, "sword", true}));
    rec.quests.incQuestAccepted("bat");
    // The kill rewrites the list without quest 77 and fills in the second counter that quest 1
    // lacked.
    EXPECT_EQ(values.getString("quest_accepted"), "1#4&1");
    EXPECT_THAT(rec.buffs.getStoredBuff(), testing::ElementsAre(StoredBuff{"buff_1", 9e9}));
    EXPECT_EQ(rec.equipment.getBullet().id, "fist");
    // An item without a row fights like a bare fist, but it is not lost: it can still be moved to
    // the bag.
    EXPECT_TRUE(rec.equipment.unequipSlot(EquipSlot::hand));
    EXPECT_EQ(rec.bag.getItemCountFromBag("ghost"), 1);
}

/// Asks and changes a little of everything, and looks up whatever the record says is a row.
void playABit(Record& rec, const Tables& tables, DailyClocks& daily) {
    rec.stats.setCurrentBuff("buff_1", true);
    rec.stats.refill();
    rec.stats.mathCritical();
    // Adding 1e308 to a balance that may be as large already drives the sum towards overflow.
    rec.purse.addCoins(rec.idle.getIdleCoin() + 1e308);
    rec.level.addExp(rec.idle.getIdleExp() + 120);
    // The result is thrown away on purpose. Here and in the other bare calls of at, the test lies
    // in the exception that a missing row would raise.
    rec.level.row().at(rec.level.getMonsterExpModel());
    tables.stageData.at(rec.progress.getStage());
    rec.progress.setStageKilled(rec.progress.getStageKilled() + 1);
    rec.progress.getLowestStageByItem("herb");
    rec.skills.getSkillId(rec.skills.getSkillButton(1));
    rec.skills.setSkillPoint(rec.skills.getSkillPoint() + rec.skills.getSkillLevel(1) + 1);

    rec.equipment.getSweepRate(rec.crafting.getCraftLevel(CraftType::swd));
    rec.equipment.getLook();
    rec.bag.addItemToBag("bow", 1e308);
    rec.equipment.equipFromBag("bow");
    rec.bag.organizeBag();
    rec.bag.removeItemFromBagByItemId("herb", 2);
    if (const auto itemId = rec.bag.getItemButton()) tables.itemsData.at(splitItemId(*itemId).baseId);

    rec.crafting.newTask(1);
    rec.crafting.setTaskComplete(1);
    rec.crafting.getFinishedTaskCount();
    for (const CraftTask& task : rec.crafting.getTaskList()) rec.crafting.rebuildItem(task.itemId);
    for (const int craftId : rec.crafting.learnedRecipes()) tables.craftData.at(craftId);
    rec.crafting.incCraftExp(CraftType::swd);

    rec.quests.pickQuestToPool();
    rec.quests.accept(1);
    rec.quests.incQuestAccepted("bat");
    for (const AcceptedQuest& quest : rec.quests.getQuestAccepted()) {
        // Counters in the save may be huge or negative, and the percentage still has to stay
        // between 0 and 100.
        EXPECT_THAT(rec.quests.progressOf(quest).percent(), testing::AllOf(testing::Ge(0), testing::Le(100)));
    }
    rec.quests.claim(1);
    for (const StoredBuff& stored : rec.buffs.getStoredBuff()) tables.buffData.at(stored.buff);
    rec.shop.incShopItemSoldCount("herb");
    daily.incBonusDay();
    daily.shopRefresh();
    daily.incFreeSweepTimes();
}

TEST_F(RecordTest, NoSavedValueHoweverWrongBreaksTheRules) {
    // Mixes plain numbers, truth values and strings that half follow the formats of the stored
    // lists, so that a value can be wrong in type, in range or in the middle of an entry.
    const std::vector<Value> wrong{0,
                                   -1,
                                   2.5,
                                   3e9,
                                   -3e9,
                                   1e19,
                                   1.7e308,
                                   -1.7e308,
                                   true,
                                   false,
                                   "",
                                   "ghost",
                                   "9sword",
                                   "potion",
                                   "|:|#&|",
                                   "1#1e308&-1e308|2#x|0#",
                                   "1:-1e308:9sword:x|2:1e308|-1",
                                   "herb:1e308|herb:1e308|bow:1e308|ore:-2|x:0.5",
                                   "buff_1#1e308|buff_2#x"};
    tables.itemsData.at("sword").atk_model = "tens";
    DailyClocks daily(core.mgr_settings, values, tables);
    // A fixed seed gives every run the same saves, so a save number from a failure message can be
    // found again.
    Random dice(3);
    const auto anyWrong = [&] { return wrong[dice.between(0, static_cast<int>(wrong.size()) - 1)]; };

    const auto together = values.batch();
    for (int save = 0; save < 600; ++save) {
        values.clear();
        for (const BasePropertyRow& property : tables.basePropertiesData) {
            // The share of wrong properties goes round with the save number: about a third of
            // them, then two thirds, then all. Sparse damage matters because one wrong value can
            // then meet sound ones.
            if (dice.between(0, 2) <= save % 3) core.mgr_settings.set(property.key, anyWrong());
        }
        // Set apart from the loop so that every save has a wrong time, whatever the draw was.
        // Everything goes to the settings directly, and init has to cope with it as it stands.
        core.mgr_settings.set("svr_time", anyWrong());
        values.init();
        ASSERT_NO_THROW(playABit(rec, tables, daily)) << "save " << save;
    }
}

}  // namespace
}  // namespace bw
