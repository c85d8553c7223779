#include "state/params/battle_params.h"
#include "town_road.h"

namespace bw {
namespace {

using namespace testing;

/// Quest 9 of the shipped table: six gloomwings and three caplings, for coins, gems and a jewel card.
constexpr int kHunt = 9;
/// Quest 7: two leather and two cloth cards, for a tonic.
constexpr int kErrand = 7;

struct Quests : test::TownRoad {
    void offer(int questId) {
        game.values().set("quest_pool", std::to_string(questId) + "#0");
        enterHall();
    }

    void kill(const char* monsterId, int times) {
        while (times-- > 0) game.player().quests.incQuestAccepted(monsterId);
    }

    /// From the dock, or from the quest hall when the player stands in it.
    void openList() {
        game.press(shows("btnQuestMove") ? "btnQuestMove" : "btnQuest");
        game.untilPopup("pop_quest");
    }

    /// The quest in that row of the list.
    void openRow(int row) {
        openList();
        game.press("layerQuest" + std::to_string(row) + "/btnQuest");
        game.untilPopup("pop_accept_quest");
    }

    int accepted() { return static_cast<int>(game.player().quests.getQuestAccepted().size()); }
};

TEST_F(Quests, AHuntIsTakenHuntedAndClaimedOnce) {
    offer(kHunt);
    game.press("btnNewQuest");
    game.untilPopup("pop_accept_quest");
    EXPECT_TRUE(shows("btnAccept"));
    EXPECT_FALSE(shows("btnClaim"));
    game.press("btnAccept");
    EXPECT_THAT(game.sounds, Contains("take_quest"));
    EXPECT_EQ(count("UMengOnEvent questAccepted"), 1);
    ASSERT_EQ(accepted(), 2);
    EXPECT_TRUE(game.popups().empty());

    // The hunt leads to the first monster's stage, and neither dialog stays over the battle.
    openRow(2);
    EXPECT_TRUE(shows("btnHunt"));
    game.press("btnHunt");
    game.untilScene("scn_game");
    game.wait(1s);
    EXPECT_THAT(game.popups(), IsEmpty());
    ASSERT_THAT(battles, SizeIs(1));
    EXPECT_EQ(std::any_cast<BattleParams>(battles[0]).stageId,
              game.player().progress.getStageByMonsterId("gloomwing"));
    EXPECT_THAT(game.errors, IsEmpty());

    // Ten gloomwings do not make up for a missing capling.
    kill("gloomwing", 10);
    kill("capling", 2);
    enterHall();
    openList();
    EXPECT_EQ(game.text("layerQuest2/lblProgress"), "88%");
    game.press("layerQuest2/btnQuest");
    EXPECT_FALSE(shows("btnClaim"));
    game.press("btnClose");
    game.press("btnClose");

    kill("capling", 1);
    const double coins = game.player().purse.getCoins(), gems = game.player().purse.getGems();
    const double cards = game.player().bag.getItemCountFromBag("card_jewel_1");
    openRow(2);
    ASSERT_TRUE(shows("btnClaim"));
    // The quest, the purse and the bag change in one write, so a kill keeps all of the claim or none.
    EXPECT_EQ(test::savesDuring(dir, [&] { game.tap("btnClaim"); }), 1);
    tapAgain("btnClaim");
    game.wait(1s);
    EXPECT_EQ(count("UMengOnEvent questFinished"), 1);
    EXPECT_EQ(game.player().purse.getCoins(), coins + 110);
    EXPECT_EQ(game.player().purse.getGems(), gems + 2);
    EXPECT_EQ(game.player().bag.getItemCountFromBag("card_jewel_1"), cards + 1);
    EXPECT_TRUE(game.player().quests.isQuestFinished(kHunt));
    EXPECT_EQ(accepted(), 1);
    EXPECT_FALSE(shows("layerQuest2")) << "the list shows what is left";
}

TEST_F(Quests, AnErrandTellsAllThatTheBagHoldsAndAHuntNoMoreKillsThanItAsks) {
    Bag& bag = game.player().bag;
    bag.removeItemFromBagByItemId("card_leather_1", bag.getItemCountFromBag("card_leather_1"));
    bag.addItemToBag("card_leather_1", 5);
    offer(kErrand);
    game.press("btnNewQuest");
    game.untilPopup("pop_accept_quest");
    const std::string leather = game.game().items.getItemName("card_leather_1");
    EXPECT_THAT(game.text("lblDesc"), HasSubstr(leather + ": 5/2"));
    game.press("btnClose");

    offer(kHunt);
    game.press("btnNewQuest");
    game.press("btnAccept");
    kill("gloomwing", 10);
    kill("capling", 1);
    openRow(2);
    const auto name = [this](const char* monsterId) { return game.game().items.getItemName(monsterId); };
    EXPECT_THAT(game.text("lblDesc"),
                AllOf(HasSubstr(name("gloomwing") + ": 6/6"), HasSubstr(name("capling") + ": 1/3")));
}

TEST_F(Quests, EveryRefusalLeavesTheQuestAndTheHoldingsAsTheyWere) {
    // The first quest of the table may be neither refused nor given up.
    game.values().set("quest_accepted", "");
    offer(1);
    game.press("btnNewQuest");
    std::string before = holdings();
    game.press("btnRefuse");
    EXPECT_THAT(game.takeToasts(), ElementsAre("tip.quest_cannot_refuse"));
    EXPECT_THAT(game.popups(), ElementsAre("pop_accept_quest"));

    // It hands two apples over, for which there must be room.
    fillBag();
    before = holdings();
    game.press("btnAccept");
    EXPECT_THAT(game.takeToasts(), ElementsAre("tip.bag_full_quest"));
    EXPECT_EQ(holdings(), before);
    EXPECT_EQ(accepted(), 0);
    EXPECT_TRUE(game.player().quests.isQuestInPool(1));
    EXPECT_EQ(count("UMengOnEvent questAccepted"), 0);
    game.press("btnClose");

    // A finished hunt whose reward finds no room stays claimable.
    game.player().quests.addQuestToAccepted(kHunt);
    kill("gloomwing", 6);
    kill("capling", 3);
    before = holdings();
    openRow(1);
    game.press("btnClaim");
    EXPECT_THAT(game.takeToasts(), ElementsAre("tip.bag_full_quest"));
    EXPECT_EQ(holdings(), before);
    EXPECT_THAT(game.popups(), Contains("pop_accept_quest"));
    EXPECT_FALSE(game.player().quests.isQuestFinished(kHunt));
    EXPECT_EQ(count("UMengOnEvent questFinished"), 0);
    game.press("btnClose");
    game.press("btnClose");

    // With three quests under way a fourth is refused, and the offer stays.
    game.player().quests.addQuestToAccepted(2);
    game.player().quests.addQuestToAccepted(3);
    game.values().set("quest_pool", "6#0");
    playtest::openPopup(game, "pop_accept_quest", {{"questId", 6}, {"poolId", 1}});
    game.settle();
    game.press("btnAccept");
    EXPECT_THAT(game.takeToasts(), ElementsAre("tip.too_many_quest"));
    EXPECT_TRUE(game.player().quests.isQuestInPool(6));
    EXPECT_EQ(holdings(), before);
}

TEST_F(Quests, TheCardsHandedInMakeRoomForTheReward) {
    game.values().set("quest_accepted", "");
    game.player().quests.addQuestToAccepted(kErrand);
    fillBag();
    Bag& bag = game.player().bag;
    bag.removeItemFromBag(1, 1, 1);
    bag.removeItemFromBag(1, 2, 1);
    bag.addItemToBag("card_leather_1", 2);
    bag.addItemToBag("card_cloth_1", 1);
    const std::string before = holdings();

    openRow(1);
    EXPECT_FALSE(shows("btnClaim")) << "one cloth card is missing";
    game.press("btnClose");
    game.press("btnClose");
    EXPECT_EQ(holdings(), before);

    bag.addItemToBag("card_cloth_1", 1);
    openRow(1);
    game.press("btnClaim");
    EXPECT_THAT(game.takeToasts(), Not(Contains("tip.bag_full_quest")));
    EXPECT_EQ(bag.getItemCountFromBag("card_leather_1"), 0);
    EXPECT_EQ(bag.getItemCountFromBag("card_cloth_1"), 0);
    EXPECT_EQ(bag.getItemCountFromBag("tonic_might"), 1);
    EXPECT_TRUE(game.player().quests.isQuestFinished(kErrand));
}

}  // namespace
}  // namespace bw
