// The hero's death, its one revive in a battle, and the second death.
#include "play/battle_test.h"

namespace bw {
namespace {

using namespace testing;
using test::BattleTest;

// Each test starts after the first death, with the dialog open and 5 gems in the purse.
struct Defeat : BattleTest {
    Defeat() {
        game.player().purse.setGems(5);
        enter({{"stageId", 1}});
        dieAtOnce();
        game.untilPopup("pop_defeat");
    }

    // Gives a point instead of a node, so a test can keep it and tap the same place after the
    // dialog has begun to close.
    Point centreOf(std::string_view path) {
        const Rect bounds = playtest::touchBounds(game.node(path));
        return {bounds.left + bounds.width / 2, bounds.top + bounds.height / 2};
    }
};

TEST_F(Defeat, TheFirstDeathOffersARevive_TheSecondEndsTheBattle) {
    EXPECT_FALSE(world().isPaused()) << "the monsters go on under the dialog";
    EXPECT_THAT(game.sounds, Contains("defeat"));
    EXPECT_EQ(game.values().getInt("last_hp"), stats().getMaxHP()) << "the next battle starts whole";
    EXPECT_EQ(game.text("btnRebornGems/lblCaption"), "1");

    game.tap("btnRebornGems");
    // 500 ms and then 700 ms look at the hero on both sides of the one second it takes to stand
    // up.
    game.wait(500ms);
    EXPECT_TRUE(hero().isDead()) << "it stands up a second after the payment";
    game.wait(700ms);
    EXPECT_FALSE(hero().isDead());
    // Three quarters of the maximum, rounded down: a maximum of 101 gives 75.75 and so 75.
    EXPECT_DOUBLE_EQ(stats().getHP(), std::floor(stats().getMaxHP() * 0.75));
    EXPECT_EQ(game.player().purse.getGems(), 4);
    EXPECT_TRUE(battle().isRebornUsed());
    EXPECT_THAT(game.popups(), IsEmpty());
    const Millis clock = world().clock();
    game.wait(1s);
    EXPECT_GT(world().clock(), clock) << "the battle goes on";

    // With the revive used up, this death leads to a scene of its own and not to the dialog.
    dieAtOnce();
    game.untilScene("scn_defeat");
    EXPECT_DOUBLE_EQ(stats().getHP(), stats().getMaxHP());
    EXPECT_DOUBLE_EQ(stats().getMP(), stats().getMaxMP());
    game.press("btnContinue");
    game.untilScene("scn_hall");
}

TEST_F(Defeat, TheDialogTakesOneChoice) {
    const Point gems = centreOf("btnRebornGems");
    const Point home = centreOf("btnContinue");
    game.tap(gems);
    // After the first tap neither a second payment nor the way home may count: one gem is gone, 5
    // to 4, and the battle goes on.
    for (const Point again : {gems, home}) game.tap(again);
    game.wait(2s);
    EXPECT_EQ(game.player().purse.getGems(), 4);
    EXPECT_EQ(game.scene(), "scn_game");
    EXPECT_FALSE(hero().isDead());
}

TEST_F(Defeat, LeavingForTownTakesNoGemsEvenIfTappedAgain) {
    const Point gems = centreOf("btnRebornGems");
    game.tap("btnContinue");
    // The same race the other way round: the choice to leave was first, so the late tap must not
    // cost a gem.
    game.tap(gems);
    game.untilScene("scn_hall");
    EXPECT_EQ(game.player().purse.getGems(), 5);
}

TEST_F(Defeat, TooFewGemsOpenTheGemShopOverTheDialog) {
    game.player().purse.setGems(0);
    game.press("btnRebornGems");
    EXPECT_THAT(game.takeToasts(), Contains("tip.not_enough_gems"));
    EXPECT_THAT(game.popups(), ElementsAre("pop_defeat", "pop_shop"));
    // The shop stops the world, which the defeat dialog by itself does not, and closing the shop
    // must start it again.
    EXPECT_TRUE(world().isPaused());
    // Two dialogs are open, so the path names the one whose button is meant.
    game.press("pop_shop/btnClose");
    EXPECT_THAT(game.popups(), ElementsAre("pop_defeat"));
    EXPECT_FALSE(world().isPaused());
    EXPECT_TRUE(hero().isDead());
}

TEST_F(Defeat, TheReviveTimerDiesWithTheScene) {
    // The gem is paid and the battle left before the second is over, so the revive is still
    // pending when the scene changes.
    game.tap("btnRebornGems");
    playtest::enterScene(game, "scn_stage_finished", Json::object());  // which leaves the HP alone
    game.wait(2s);
    EXPECT_EQ(game.scene(), "scn_stage_finished");
    EXPECT_EQ(game.values().getInt("last_hp"), stats().getMaxHP()) << "no revive came after the battle";
}

/// On a phone, whose plugin has a video ready. Its calls are kept.
struct DefeatOnAPhone : BattleTest {
    DefeatOnAPhone() : BattleTest(DeviceKind::ios) {
        game.player().purse.setGems(5);
        // Listens before the battle starts, so that calls made on the way to the dialog are
        // recorded too. Each is kept as one string, the function and then its arguments, such as
        // "videoReady reborn".
        listening += game.app().mgr_plugin.plugin()->called.listen(
            [this](std::string_view function, const NativePlugin::Args& args) {
                std::string call(function);
                for (const Value& arg : args) call += " " + arg.text();
                calls.push_back(call);
            });
        enter({{"stageId", 1}});
        dieAtOnce();
        game.untilPopup("pop_defeat");
    }

    // Counts whole strings, so a call with other arguments does not match.
    long count(std::string_view call) { return std::ranges::count(calls, call); }

    std::vector<std::string> calls;
    // Declared after calls and destroyed before it, since the listener writes there.
    Scope listening;
};

TEST_F(DefeatOnAPhone, AVideoRevivesForNothingButOnlyOnceItHasPlayedToItsEnd) {
    EXPECT_GE(count("videoReady reborn"), 1);
    ASSERT_TRUE(game.node("btnReborn").isShown());

    NativePlugin& plugin = *game.app().mgr_plugin.plugin();
    // The failed video comes first, to show that it neither uses up the revive nor closes the
    // dialog.
    plugin.video = NativePlugin::Video::fails;
    game.press("btnReborn");
    game.wait(3s);
    EXPECT_THAT(game.takeToasts(), Contains("tip.cannot_playad"));
    EXPECT_THAT(game.popups(), ElementsAre("pop_defeat")) << "a video that did not play revives nothing";
    EXPECT_TRUE(hero().isDead());

    plugin.video = NativePlugin::Video::completes;
    game.press("btnReborn");
    // Waits for the dialog to go instead of for a fixed time, because the video has to play to its
    // end first.
    ASSERT_TRUE(game.until([&] { return game.popups().empty(); }, 60s));
    EXPECT_TRUE(hero().isDead()) << "it stands up a second after the dialog has gone";
    ASSERT_TRUE(game.until([&] { return !hero().isDead(); }, 2s));
    EXPECT_EQ(game.player().purse.getGems(), 5);
    EXPECT_TRUE(battle().isRebornUsed());
    // Two requests, the one that failed and the one that completed.
    EXPECT_EQ(count("UMengOnEvent adReborn"), 2);
    EXPECT_EQ(count("heyzapShowIncentivized reborn"), 2);
}

TEST_F(DefeatOnAPhone, AVideoRevivesOnItsCompletionWhateverThePluginSaidBeforeIt) {
    NativePlugin& plugin = *game.app().mgr_plugin.plugin();
    plugin.video = NativePlugin::Video::neverStarts;  // it says what the test says for it
    game.takeToasts();
    game.press("btnReborn");
    // Failure and hiding are reported first and give a single toast. The completion that follows
    // must still revive the hero.
    game.pluginSays({"HZFailedShow", "HZHiden"});
    EXPECT_THAT(game.takeToasts(), ElementsAre("tip.cannot_playad"));
    EXPECT_THAT(game.popups(), ElementsAre("pop_defeat"));
    game.app().mgr_plugin.pluginListener({"plugin", "HZCompleted"});
    ASSERT_TRUE(game.until([&] { return !hero().isDead(); }, 3s));
    EXPECT_THAT(game.popups(), IsEmpty());
}

TEST_F(DefeatOnAPhone, AReviveForGemsIsReportedAsSpending) {
    game.press("btnRebornGems");
    EXPECT_EQ(game.player().purse.getGems(), 5 - cst::REVIVE_GEMS);
    EXPECT_EQ(count("UmengUseItem Reborn Use Gems 1"), 1);
    // Paying with gems must not ask for a video as well.
    EXPECT_EQ(count("heyzapShowIncentivized reborn"), 0);
}

}  // namespace
}  // namespace bw
