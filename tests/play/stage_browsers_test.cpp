// The two stage browsers, opened by name over the hall of the shipped game and worked by a finger.
#include "state/params/battle_params.h"
#include "town_road.h"

namespace bw {
namespace {

using namespace testing;

// Both browsers are opened by name with empty parameters, so what they show first comes from the
// dialog itself or from the player's progress.
struct StageBrowsers : test::TownRoad {
    void open(const std::string& name) {
        playtest::openPopup(game, name, Json::object());
        game.untilPopup(name);
    }

    int stageCount() { return game.game().tables().stageData.size(); }
    Progress& progress() { return game.player().progress; }
};

TEST_F(StageBrowsers, TheSelectorStepsTheCurrentStageWithinTheTableAndFightsItLockedOrNot) {
    progress().setStage(2);
    const int best = progress().getBestStage();
    // There must be a stage beyond the best one, or the walk below would never meet a lock.
    ASSERT_LT(best, stageCount());
    open("pop_select_stage");
    EXPECT_EQ(game.text("lblLevel"), "2/" + std::to_string(stageCount()));
    EXPECT_EQ(game.text("lblName"), "Toadstool Lane");
    EXPECT_FALSE(shows("sprLocked"));

    // From stage 2 the first press reaches stage 1, and the other two must leave it there.
    for (int step = 0; step < 3; ++step) game.press("btnLeft");
    EXPECT_EQ(progress().getStage(), 1) << "not below the first";
    EXPECT_EQ(game.text("lblName"), "The Town Gate");

    // Runs one press past the end. In a table of 10 stages the last round has stage 11, which the
    // minimum turns into 10, so that press must change nothing.
    for (int stage = 2; stage <= stageCount() + 1; ++stage) {
        game.press("btnRight");
        const int current = std::min(stage, stageCount());
        ASSERT_EQ(progress().getStage(), current);
        // With a best stage of 4, stages up to 4 are open and the lock shows from 5 on.
        EXPECT_EQ(shows("sprLocked"), current > best) << current;
        const StageRow& row = game.game().tables().stageData.at(current);
        EXPECT_EQ(game.text("lblBoss"), game.app().mgr_lang.getString(row.boss + ".name"));
    }
    EXPECT_TRUE(game.find("layerBoss")->isVisible);

    game.press("btnFight");
    game.untilScene("scn_game");
    ASSERT_THAT(battles, SizeIs(1));
    // Given a pointer, the cast yields null when there are no such parameters, where the form by
    // value would throw.
    EXPECT_FALSE(std::any_cast<BattleParams>(&battles[0])) << "no parameters: the current stage is played";
    // The table's last stage lies beyond the best one, so this fight began on a locked stage.
    EXPECT_EQ(progress().getStage(), stageCount());
}

TEST_F(StageBrowsers, TheSelectorClosesWithoutAFight) {
    open("pop_select_stage");
    game.press("btnClose");
    game.wait(300ms);
    EXPECT_THAT(game.popups(), IsEmpty());
    EXPECT_THAT(battles, IsEmpty());
}

TEST_F(StageBrowsers, TheOlderBrowserSlidesFromStageOneAndPlaysTheOneShown) {
    open("pop_stage");
    // This browser starts at stage 1, where there is nothing to go back to.
    EXPECT_EQ(game.text("lblName"), "The Town Gate");
    EXPECT_FALSE(shows("btnPrev"));
    EXPECT_TRUE(shows("btnNext"));
    game.wait(300ms);

    game.tap("btnNext");
    tapAgain("btnNext");  // a quick second tap, while the icon slides, steps no further
    game.wait(400ms);
    // Two quick taps have moved it from stage 1 to 2, not to 3.
    EXPECT_EQ(game.text("lblStage"), "Stage 2 of " + std::to_string(stageCount()));
    EXPECT_EQ(dynamic_cast<Group&>(*game.find("layerIcon")).children().size(), 1u) << "the old icon has gone";
    game.press("btnNext");
    // On to stage 3 and back to 2, which is the stage the battle must get.
    game.press("btnPrev");
    EXPECT_EQ(game.text("lblName"), "Toadstool Lane");
    EXPECT_TRUE(shows("btnPrev"));

    game.press("btnBattle");
    game.untilScene("scn_game");
    ASSERT_THAT(battles, SizeIs(1));
    // This browser hands its stage over in the parameters, where the selector relies on the
    // current stage in the progress.
    EXPECT_EQ(std::any_cast<BattleParams>(battles[0]).stageId, 2);
}

TEST_F(StageBrowsers, TheOlderBrowserClosesWithoutAFight) {
    open("pop_stage");
    game.press("btnClose");
    game.wait(300ms);
    EXPECT_THAT(game.popups(), IsEmpty());
    EXPECT_THAT(battles, IsEmpty());
}

}  // namespace
}  // namespace bw
