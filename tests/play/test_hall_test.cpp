/*
 * Works scn_testhall and scn_testworld by touches and reads the outcome off their nodes, popups
 * and scene names. The fixture plays to mid-game and enters the first, where the boss button, the
 * popups and the way back to scn_hall are tried. The last test builds a fresh game of its own,
 * enters the second directly and steers a SimPad, whose position, velocity and state it checks.
 */
#include "battle/spare/obj_simpad.h"
#include "playtest/mid_game.h"
#include "playtest/screens.h"
#include "support/game.h"

#include <nlohmann/json.hpp>

namespace bw {
namespace {

using namespace testing;

struct TestHall : Test {
    TestHall() {
        playtest::playToMidGame(game.game());
        playtest::enterScene(game, "scn_testhall", Json::object());
        game.untilScene("scn_testhall");
    }

    bool shows(std::string_view id) { return game.node(id).isVisible; }

    const test::TempDir dir;
    test::Game game{dir};
};

TEST_F(TestHall, SummonsTheBossOfTheBestStageOnce) {
    ASSERT_FALSE(shows("sprBossComing"));
    game.press("btnBoss");
    EXPECT_FALSE(game.node("layerBoss").asGroup()->children().empty());
    EXPECT_TRUE(shows("sprBossComing"));
    EXPECT_THAT(game.text("lblBossComing"), HasSubstr("is coming!"));
    EXPECT_FALSE(dynamic_cast<TuiButton&>(game.node("btnBoss")).acceptsTouches());
    // No touch dismisses the notice: it has to go by itself within these three seconds.
    game.wait(3s);
    EXPECT_FALSE(shows("sprBossComing"));
}

TEST_F(TestHall, AnswersTheHallsButtonsAndLeavesOnTouchDown) {
    game.press("btnMenu");
    game.press("btnSettings");
    EXPECT_THAT(game.popups(), ElementsAre("pop_settings"));
    game.press("btnClose");
    EXPECT_THAT(game.popups(), IsEmpty());

    game.press("btnNewQuest");
    EXPECT_THAT(game.popups(), ElementsAre("pop_accept_quest"));
    game.press("btnClose");

    game.press("btnShopMove");
    EXPECT_EQ(game.values().getString("current_hall"), "shop");
    EXPECT_THAT(game.popups(), ElementsAre("pop_shop"));
    game.press("btnClose");

    game.press("btnGo");
    EXPECT_THAT(game.popups(), ElementsAre("pop_select_stage"));
    game.press("btnClose");

    game.press("btnMenu");
    // The scene is read with no wait after a tap of 0ms, so a change put off until later would
    // fail the check.
    game.tap("btnBack", 0ms);
    EXPECT_EQ(game.scene(), "scn_hall") << "it goes as soon as it is touched";
    game.untilScene("scn_hall");
}

TEST(TestWorld, ThePadDrivesTheCharacterOntoALedgeAndBackLeadsToTheTestHall) {
    const test::TempDir dir;
    test::Game game(dir);
    playtest::enterScene(game, "scn_testworld", Json::object());
    game.untilScene("scn_testworld");
    game.wait(3s);
    SimPad* pad = nullptr;
    visitTree(game.node("layerGame"), [&](Node& node) {
        if (auto* found = dynamic_cast<SimPad*>(&node)) pad = found;
    });
    ASSERT_TRUE(pad);
    // The height at rest, once the three seconds have passed. y grows downwards, so from a ground
    // of 300 the jump must end above 260, that is, at a smaller y.
    const double ground = pad->y;

    game.press("btnJump");
    game.wait(1s);
    EXPECT_LT(pad->y, ground - 40) << "it came down on the ledge above it";
    // The walk outlasts the tap: it is still going 100ms later and ends only when btnStand is
    // pressed.
    game.tap("btnRight");
    game.wait(100ms);
    EXPECT_GT(pad->body.velocity().x, 0);
    EXPECT_EQ(pad->state, PadState::walk);
    game.press("btnStand");
    EXPECT_EQ(pad->state, PadState::stand);

    game.press("btnSmoke");
    int emitters = 0;
    visitTree(game.platform().stage.root(),
              [&](Node& node) { emitters += dynamic_cast<Emitter*>(&node) != nullptr; });
    EXPECT_GE(emitters, 2) << "the crosses and a puff of smoke";

    game.tap("btnBack", 0ms);
    game.untilScene("scn_testhall");
}

}  // namespace
}  // namespace bw
