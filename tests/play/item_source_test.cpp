/*
 * Plays the dialog that offers ways to an item, and checks what each of them costs and brings: a
 * free sweep, a sweep for a gem or a video, and a fight. The fixture enters a finished sweep's
 * victory screen, whose restart button opens the dialog; the last test opens it directly over
 * another popup. A sweep passes through scn_port to a new victory screen, and the bag is read only
 * once the loot has been picked there. Two values carry the daily limit, sweep_count and
 * sweep_last_day, so tests that start without free sweeps prepare both before the dialog opens.
 */
#include "state/params/battle_params.h"
#include "town_road.h"

namespace bw {
namespace {

using namespace testing;

constexpr char kHide[] = "card_leather_1";  ///< Old Tusker of stage 3 carries it.

struct ItemSource : test::TownRoad {
    /// As the victory screen after a sweep shows it, and its restart opens the dialog.
    void openFromVictory() {
        // The hunt test finds stageId 3, the reward and craftLevel 3 again in the battle's
        // parameters, so these values and its expectations change together.
        playtest::enterScene(game, "scn_stage_finished",
                             {{"monsterId", "old_tusker"},
                              {"stageId", 3},
                              {"reward", kHide},
                              {"craftLevel", 3},
                              {"issweep", true}});
        game.untilScene("scn_stage_finished");
        game.wait(1100ms);  // the loot is picked
        game.press("btnRestart");
        game.untilPopup("pop_get_item");
    }

    /// A quick finger, and then the way through the pass-through to a new victory screen.
    void sweepWith(const char* button) {
        game.tap(button);
        // The second tap must not start a second sweep: the callers expect one card more, and one
        // free sweep or one price less.
        tapAgain(button);
        // The scene that is being left is also scn_stage_finished, so the port has to be seen
        // first; otherwise the next wait would be content with the old victory screen. A failed
        // ASSERT here leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(game.until([&] { return game.scene() == "scn_port"; }));
        game.untilScene("scn_stage_finished");
        game.wait(1100ms);
    }

    double hides() { return game.player().bag.getItemCountFromBag(kHide); }
    int freeLeft() { return game.game().daily.getFreeSweepTimes(); }
};

TEST_F(ItemSource, FiveFreeSweepsADayThenAGemOrAVideoAndNoonBringsThemBack) {
    openFromVictory();
    EXPECT_THAT(game.text("lblTitle"), HasSubstr("Old Tusker"));
    for (int sweep = 1; sweep <= cst::FREE_SWEEP_TIMES; ++sweep) {
        EXPECT_TRUE(shows("btnSweepFree"));
        EXPECT_FALSE(shows("btnSweepGems"));
        const double before = hides();
        sweepWith("btnSweepFree");
        EXPECT_EQ(hides(), before + 1) << "sweep " << sweep;
        EXPECT_EQ(freeLeft(), cst::FREE_SWEEP_TIMES - sweep);
        EXPECT_THAT(game.popups(), IsEmpty());
        // Opens the dialog again for the next round, and after the last round for the checks below
        // the loop.
        game.press("btnRestart");
    }

    // The sixth costs a gem, or a video, which this phone has ready.
    EXPECT_FALSE(shows("btnSweepFree"));
    EXPECT_TRUE(shows("btnSweepGems"));
    EXPECT_TRUE(shows("btnSweep"));
    EXPECT_TRUE(shows("btnFight"));
    const double gems = game.player().purse.getGems();
    sweepWith("btnSweepGems");
    EXPECT_EQ(game.player().purse.getGems(), gems - cst::SWEEP_GEMS);
    EXPECT_EQ(count("UmengUseItem Sweep Use Gems 1"), 1);

    game.press("btnRestart");
    const double before = hides();
    game.press("btnSweep");
    // The video has to end before the sweep sets off, so this wait gets a limit of 60 s instead of
    // the default.
    ASSERT_TRUE(game.until([&] { return game.scene() == "scn_port"; }, 60s));
    game.untilScene("scn_stage_finished");
    game.wait(1100ms);
    EXPECT_EQ(hides(), before + 1);
    // Still measured from the gems before the paid sweep: one price has gone in all, so the video
    // sweep took none.
    EXPECT_EQ(game.player().purse.getGems(), gems - cst::SWEEP_GEMS);

    // Back a minute before the next noon on the server's clock, and half an hour later.
    const double lastSweep = game.values().getInt("sweep_last_day");
    // The sum is the number of seconds from now to 60 s before sweep_last_day is a full day old,
    // which is lastSweep + 86340. The 31 minutes after it lead to lastSweep + 88200, half an hour
    // past the change.
    comeBackAfter(static_cast<std::int64_t>(lastSweep) + 86400 - 60 - game.platform().calendar.now());
    EXPECT_EQ(freeLeft(), 0);
    comeBackAfter(31 * 60);
    EXPECT_EQ(freeLeft(), cst::FREE_SWEEP_TIMES);
}

TEST_F(ItemSource, WithoutGemsTheGemShopOpensAndItsFreeGemsSweepNothing) {
    // A spent count holds only for its own day, so the day is marked along with it; with an old
    // day the free sweeps would be back.
    game.values().set("sweep_count", cst::FREE_SWEEP_TIMES);
    claimedToday("sweep_last_day");
    game.player().purse.setGems(0);
    openFromVictory();
    const std::string before = holdings();
    game.press("btnSweepGems");
    EXPECT_THAT(game.takeToasts(), Contains("tip.not_enough_gems"));
    EXPECT_EQ(holdings(), before);
    EXPECT_EQ(game.values().getInt("sweep_count"), cst::FREE_SWEEP_TIMES);
    EXPECT_TRUE(game.values().getBool("free_gem_hint"));
    game.untilPopup("pop_shop");
    EXPECT_THAT(game.popups(), ElementsAre("pop_get_item", "pop_shop"));

    game.wait(500ms);
    game.press("free_gems/btnFree");
    ASSERT_TRUE(game.until([&] { return game.popups().size() == 1; }, 60s));
    // The shop has closed by now; one more second gives a sweep that was wrongly started by its
    // video the time to show.
    game.wait(1s);
    EXPECT_EQ(game.player().purse.getGems(), 5);
    EXPECT_THAT(game.popups(), ElementsAre("pop_get_item")) << "the dialog did not ask for that video";
    EXPECT_EQ(game.scene(), "scn_stage_finished");
    EXPECT_EQ(game.values().getInt("sweep_count"), cst::FREE_SWEEP_TIMES);
}

TEST_F(ItemSource, AVideoThatFailedIsNotPaidByTheNextVideoThatAnotherDialogAskedFor) {
    game.values().set("sweep_count", cst::FREE_SWEEP_TIMES);
    claimedToday("sweep_last_day");
    game.player().purse.setGems(0);
    openFromVictory();
    NativePlugin& plugin = *game.app().mgr_plugin.plugin();
    // The dialog's own request fails first. If it were still waiting afterwards, it would take the
    // completion of the shop's video below for its own and sweep.
    plugin.video = NativePlugin::Video::fails;
    game.press("btnSweep");
    game.wait(1s);
    EXPECT_THAT(game.takeToasts(), Contains("tip.cannot_playad"));
    const double before = hides();

    plugin.video = NativePlugin::Video::completes;
    game.press("btnSweepGems");
    game.untilPopup("pop_shop");
    game.wait(500ms);
    game.press("free_gems/btnFree");
    ASSERT_TRUE(game.until([&] { return game.popups().size() == 1; }, 60s));
    game.wait(1s);
    EXPECT_EQ(game.player().purse.getGems(), 5);
    EXPECT_THAT(game.popups(), ElementsAre("pop_get_item")) << "the shop's video swept the stage";
    EXPECT_EQ(hides(), before);
}

TEST_F(ItemSource, AVideoThatFailedToShowSweepsNothingButOneClosedBeforeItCompletedDoes) {
    game.values().set("sweep_count", cst::FREE_SWEEP_TIMES);
    claimedToday("sweep_last_day");
    openFromVictory();
    game.app().mgr_plugin.plugin()->video = NativePlugin::Video::neverStarts;  // it says what the test says
    const double before = hides();
    const auto say = [&](std::initializer_list<const char*> messages) {
        game.press("btnSweep");
        game.pluginSays(messages);
    };

    // Drops earlier toasts, because the check below wants exactly one.
    game.takeToasts();
    // The failure ends the dialog's request, so the completion that follows finds nobody waiting.
    say({"HZFailedShow", "HZCompleted"});
    game.wait(1s);
    EXPECT_THAT(game.takeToasts(), ElementsAre("tip.cannot_playad"));
    EXPECT_THAT(game.popups(), ElementsAre("pop_get_item")) << "the dialog no longer waited for it";

    // Being hidden does not end the request, so the completion after it still pays. The count
    // starts from the same number as before the failed video: before + 1 also proves that the
    // first pair of messages added nothing.
    say({"HZHiden", "HZCompleted"});
    EXPECT_TRUE(game.until([&] { return hides() == before + 1; }, 5s)) << "on a new victory screen";
    EXPECT_THAT(game.popups(), IsEmpty());
}

TEST_F(ItemSource, FightingHuntsTheItemOnItsStageAndLeavesNoDialogBehind) {
    openFromVictory();
    game.press("btnFight");
    game.untilScene("scn_game");
    game.wait(500ms);
    EXPECT_THAT(game.popups(), IsEmpty());
    ASSERT_THAT(battles, SizeIs(1));
    // The cast throws std::bad_any_cast if the battle was entered with parameters of another type.
    const auto& hunt = std::any_cast<const BattleParams&>(battles[0]);
    EXPECT_EQ(hunt.stageId, 3);
    EXPECT_EQ(hunt.reward, kHide);
    EXPECT_EQ(hunt.craftLevel, 3);
}

TEST_F(ItemSource, ASweepLeavesNoDialogBehindWhileAnotherIsClosing) {
    playtest::openPopup(game, "pop_endless", Json::object());
    playtest::openPopup(game, "pop_get_item", {{"itemId", kHide}, {"stageId", 3}});
    game.settle();
    MgrPopup& popups = game.app().mgr_popup;
    // The closing lasts 1000 ms, so it is still running when the sweep is tapped on the dialog
    // above it.
    popups.hide(*popups.find("pop_endless"), {.effect = Effect::fromTop, .time = 1000ms});
    game.tap("btnSweepFree");
    game.untilScene("scn_stage_finished");
    game.wait(1s);
    EXPECT_THAT(game.popups(), IsEmpty());
    EXPECT_EQ(freeLeft(), cst::FREE_SWEEP_TIMES - 1);
}

}  // namespace
}  // namespace bw
