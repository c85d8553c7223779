/*
 * Checks the life of a quest from eligibility through the pool and the accepted list to claiming
 * or aborting. The state lives in delimited strings such as quest_pool and quest_accepted, which
 * the tests read directly to pin down their format. Kills and bag contents feed the progress, and
 * claiming and accepting depend on room in the bag.
 */
#include "support/record_test.h"

namespace bw {
namespace {

class QuestsTest : public test::RecordTest {
protected:
    // Runs the ids together without a separator, which stays readable while they have one digit:
    // "134" is quests 1, 3 and 4.
    std::string eligible() const {
        std::string ids;
        for (const QuestRow* quest : quests.getQuestListForPool()) ids += std::to_string(quest->id);
        return ids;
    }

    // Looks at the first accepted quest and throws if there is none.
    QuestProgress progress() const { return quests.progressOf(quests.getQuestAccepted().at(0)); }

    void kill(const char* monsterId, int times) {
        while (times-- > 0) quests.incQuestAccepted(monsterId);
    }

    Quests& quests = rec.quests;
};

TEST_F(QuestsTest, AQuestIsOfferedWhenItsLevelsConditionAndForerunnerAllow) {
    tables.questData.add({.level_min = 2, .level_max = 3, .can_repeat = true});
    tables.questData.add({.condition = parseItemList("gems:1")});
    EXPECT_EQ(eligible(), "1");
    rec.level.setLevel(3);
    rec.purse.addGems(1);
    EXPECT_EQ(eligible(), "134");

    // Finishing quest 1 retires it and opens quest 2, while quest 3 may be repeated and stays on
    // offer.
    for (const int questId : {1, 3, 3}) quests.addQuestToFinished(questId);
    EXPECT_EQ(values.getString("quest_finished"), "|1|3|3");
    EXPECT_EQ(eligible(), "234");

    // One quest drops out because it is in the pool, one because it is accepted, and quest 3
    // because level 4 is above its maximum of 3.
    quests.addQuestToPool(2);
    quests.addQuestToAccepted(4);
    rec.level.setLevel(4);
    EXPECT_EQ(eligible(), "");
}

TEST_F(QuestsTest, ThePoolTakesOneOfferEveryTenSecondsWhileFewerThanThreeAreAccepted) {
    quests.pickQuestToPool();
    EXPECT_EQ(values.getString("quest_pool"), "1#1768467600");
    // Taking the offer away does not restart the wait, which runs from the time stored behind the
    // #.
    quests.removeQuestFromPool(1);
    calendar.skip(9);
    EXPECT_FALSE(quests.addQuestToPool(1));
    calendar.skip(1);
    EXPECT_TRUE(quests.addQuestToPool(1));
    // Ten seconds have passed, but the pool still holds quest 1.
    calendar.skip(10);
    EXPECT_FALSE(quests.addQuestToPool(2));

    for (int n = 1; n <= 4; ++n) EXPECT_EQ(quests.addQuestToAccepted(2), n <= 3);
    EXPECT_EQ(quests.accept(1), QuestResult::tooMany);
    quests.removeQuestFromPool(1);
    EXPECT_FALSE(quests.addQuestToPool(1));
}

TEST_F(QuestsTest, ASurplusOfOneMonsterDoesNotMakeUpForAnother) {
    quests.addQuestToAccepted(1);
    quests.addQuestToAccepted(2);
    EXPECT_EQ(values.getString("quest_accepted"), "1#0&0|2#");
    kill("slime", 10);
    // Quest 1 keeps one counter per monster. The 30 per cent fits a need of 2 slimes and 8 bats: 2
    // + 1 of 10, with the surplus slimes left out although the stored counter keeps them.
    kill("bat", 1);
    EXPECT_EQ(values.getString("quest_accepted"), "1#10&1|2#0");
    EXPECT_EQ(progress().percent(), 30);
    EXPECT_EQ(quests.claim(1), QuestResult::refused);
    kill("bat", 7);
    EXPECT_TRUE(progress().finished);

    int levelUps = 0;
    EXPECT_EQ(savesDuring([&] { quests.claim(1, [&] { ++levelUps; }); }), 1);
    EXPECT_EQ(levelUps, 1);
    EXPECT_EQ(rec.purse.getCoins(), 50);
    EXPECT_TRUE(quests.isQuestFinished(1));
    EXPECT_FALSE(quests.isQuestInAccepted(1));
}

TEST_F(QuestsTest, AClaimWaitsForRoomAndCountsTheRoomThatItFrees) {
    quests.addQuestToAccepted(2);
    // Quest 2 takes 3 herbs and 1 ore, so nine herbs count as 3 of 4.
    rec.bag.addItemToBag("herb", 9);
    EXPECT_EQ(progress().percent(), 75);
    // With two ores the claim would leave one behind and free no place for the sword. With one,
    // the ore's place falls empty and the sword moves in. The 1 given to claim is a position in
    // the accepted list, since the quest here is number 2.
    rec.bag.addItemToBag("2ore", 2);
    fillBag();
    EXPECT_EQ(savesDuring([&] { EXPECT_EQ(quests.claim(1), QuestResult::bagFull); }), 0);

    rec.bag.removeExactItem("2ore", 1);
    EXPECT_EQ(quests.claim(1), QuestResult::done);
    EXPECT_THAT(values.getString("bag1"), testing::StartsWith("herb:6|sword:1|"));
    EXPECT_EQ(rec.purse.getGems(), 2);
    EXPECT_EQ(quests.claim(1), QuestResult::refused);
}

TEST_F(QuestsTest, WhatIsGivenOnAcceptingNeedsRoomAndIsTakenBackOnAborting) {
    QuestRow& quest = tables.questData.at(1);
    quest.given_items = parseItemList("potion:2|ore:1");
    quests.addQuestToPool(1);
    fillBag();
    EXPECT_EQ(quests.accept(1), QuestResult::bagFull);
    values.set("bag1", "");
    EXPECT_EQ(savesDuring([&] { EXPECT_EQ(quests.accept(1), QuestResult::done); }), 1);
    EXPECT_FALSE(quests.isQuestInPool(1));

    // Of the two potions given one is gone, so the remaining one is left alone, while the ore is
    // taken back whole.
    rec.bag.removeExactItem("potion", 1);
    quest.can_abort = false;
    EXPECT_EQ(quests.abort(1), QuestResult::refused);
    quest.can_abort = true;
    EXPECT_EQ(quests.abort(1), QuestResult::done);
    EXPECT_THAT(values.getString("bag1"), testing::StartsWith("potion:1|:0|"));
    EXPECT_TRUE(quests.getQuestAccepted().empty());
}

}  // namespace
}  // namespace bw
