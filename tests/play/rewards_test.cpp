/*
 * Plays through the two rewards that the hall hands out, the daily gift and the reward of an
 * endless run. A test plants the state of the reward in the saved values, enters the hall, works
 * the buttons and then compares the purse, the bag and those same values. Snapshots from
 * holdings() show that a refused claim changes nothing. The steps build on one another: a reward
 * has to be claimed before its next day or next run can be tried.
 */
#include "state/params/battle_params.h"
#include "town_road.h"

namespace bw {
namespace {

using namespace testing;

struct Rewards : test::TownRoad {
    bool dailyIsOpen() { return game.app().mgr_popup.isSceneLoaded("pop_daily"); }
    double potions() { return game.player().bag.getItemCountFromBag("potion_hp_2"); }
};

TEST_F(Rewards, TheDailyGiftIsClaimedOnceAndComesBackAtNoonOfTheNextDay) {
    game.values().set("bonus_day", 1);
    game.values().set("bonus_last_day", 0);
    enterHall();
    ASSERT_TRUE(dailyIsOpen()) << "the hall shows a gift that is due by itself";
    const double coins = game.player().purse.getCoins();
    EXPECT_EQ(test::savesDuring(dir, [&] { game.tap("btnClaim"); }), 1) << "the gift and its day at once";
    // The second tap lands on a button that has just paid out. A gain of 150 coins rather than
    // 300, and a single pickup toast, show that it does not count.
    tapAgain("btnClaim");
    game.wait(500ms);
    EXPECT_EQ(game.player().purse.getCoins(), coins + 150);
    EXPECT_THAT(game.takeToasts(), ElementsAre("tip.item_pickup"));
    EXPECT_THAT(game.sounds, Contains("levelup"));
    EXPECT_EQ(game.values().getInt("bonus_day"), 2);
    EXPECT_FALSE(shows("btnBonus")) << "the gift's button is there only while one is due";
    EXPECT_FALSE(shows("layerBonus"));

    enterHall();
    EXPECT_FALSE(dailyIsOpen());
    EXPECT_FALSE(shows("btnBonus"));
    playtest::openPopup(game, "pop_daily", Json::object());  // as only a developer's tool would
    game.settle();
    EXPECT_FALSE(shows("btnClaim")) << "nothing is offered that gives nothing";
    game.press("btnClose");
    // The wait runs from now to 60 seconds before the saved moment is a day old. If the game
    // stands an hour past that moment, it is 86400 - 60 - 3600 = 82740 seconds.
    comeBackAfter(static_cast<std::int64_t>(game.values().getInt("bonus_last_day")) + 86400 - 60 -
                  game.platform().calendar.now());
    EXPECT_FALSE(dailyIsOpen()) << "a minute before noon";
    // 1860 seconds on from a minute before noon is 1800 seconds after it.
    comeBackAfter(31 * 60);
    ASSERT_TRUE(dailyIsOpen());
    EXPECT_TRUE(shows("layerD2/pnlSelected"));
    EXPECT_TRUE(shows("layerD1/pnlGray"));

    // The second day's potions need room; without it nothing changes and the gift stays due.
    fillBag();
    // Taken after the bag is filled, so that the comparison covers the claim alone.
    const std::string before = holdings();
    game.press("btnClaim");
    EXPECT_THAT(game.takeToasts(), ElementsAre("tip.bag_full"));
    EXPECT_EQ(holdings(), before);
    EXPECT_EQ(game.values().getInt("bonus_day"), 2);
    EXPECT_TRUE(shows("btnBonus"));
    EXPECT_TRUE(shows("layerBonus"));

    game.values().set("bag1", "");
    game.press("btnBonus");
    game.untilPopup("pop_daily");
    game.press("btnClaim");
    // Emptying the bag first makes this the gift's own five potions, not a difference from an
    // earlier count.
    EXPECT_EQ(potions(), 5);
    EXPECT_EQ(game.values().getInt("bonus_day"), 3);
}

TEST_F(Rewards, AnEndlessRewardWaitsForRoomAndBlocksTheNextRunUntilClaimed) {
    game.values().set("endless_reward_need_claim", true);  // as a run that beat its bosses leaves it
    enterHall();
    game.press("btnEndless");
    game.untilPopup("pop_endless");
    // A pending reward swaps the button that starts a run for the one that claims.
    EXPECT_TRUE(shows("btnClaim"));
    EXPECT_FALSE(shows("btnGo"));

    fillBag();
    const std::string before = holdings();
    game.press("btnClaim");
    EXPECT_THAT(game.takeToasts(), ElementsAre("tip.bag_full"));
    EXPECT_EQ(holdings(), before);
    EXPECT_TRUE(game.values().getBool("endless_reward_need_claim"));

    game.values().set("bag1", "");
    game.tap("btnClaim");
    // One relic, one toast and a tier of 2 show that the second tap claims nothing more.
    tapAgain("btnClaim");
    game.wait(500ms);
    EXPECT_THAT(game.takeToasts(), ElementsAre("tip.item_got"));
    EXPECT_EQ(game.player().bag.getItemCountFromBag("relic_1"), 1);
    EXPECT_EQ(game.values().getInt("endless_reward"), 2);
    EXPECT_FALSE(game.values().getBool("endless_reward_need_claim"));

    // The next tier's run, and the cooling that follows it.
    game.press("btnEndless");
    game.untilPopup("pop_endless");
    EXPECT_THAT(game.text("lblHint"), HasSubstr("9"));
    game.press("btnGo");
    game.untilScene("scn_game");
    game.wait(500ms);
    EXPECT_THAT(game.popups(), IsEmpty());
    ASSERT_THAT(battles, SizeIs(1));
    EXPECT_TRUE(std::any_cast<BattleParams>(battles[0]).endless);
    EXPECT_TRUE(game.player().buffs.isStoredBuff(cst::ENDLESS_COOLING_BUFF));

    // Coming straight back leaves the cooling in force, so the next press is refused. The list of
    // battles still holds the one from before.
    enterHall();
    game.press("btnEndless");
    game.untilPopup("pop_endless");
    game.press("btnGo");
    EXPECT_THAT(game.takeToasts(), ElementsAre("tip.endless_cooling"));
    EXPECT_THAT(game.popups(), ElementsAre("pop_endless"));
    EXPECT_THAT(battles, SizeIs(1));
}

}  // namespace
}  // namespace bw
