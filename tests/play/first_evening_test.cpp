// A new player's first evening, by touches alone: from the splash through the keeper's first battle to the
// hall.
#include "play/keeper_road.h"

namespace bw {
namespace {

using namespace testing;
using namespace std::chrono_literals;

/// Answers whatever notice a new player meets on the way: the daily gift and a level-up.
void answerNotices(test::Game& game) {
    for (const std::string& popup : game.popups()) {
        if (popup == "pop_daily") game.press("pop_daily/btnClaim");
        if (popup == "pop_levelup") game.press("pop_levelup/btnOK");
    }
    game.settle();
}

TEST(FirstEvening, SplashTitleGuestOpeningTutorialBattleVictoryAndHall) {
    const test::TempDir dir;
    test::Game game(dir, DeviceKind::ios);
    test::startAsGuest(game);
    // The keeper's first lesson is the first stage.
    const int coins = game.player().purse.getCoins();
    test::followTheFirstBattle(game);
    game.untilScene("scn_stage_finished", 300s);
    game.settle();
    answerNotices(game);
    EXPECT_GT(game.player().purse.getCoins(), coins) << "a won stage pays";
    EXPECT_EQ(game.player().progress.getBestStage(), 2);

    game.wait(2s);  // the loot flies into the bag, or leaving would ask first
    game.press("btnHall");
    game.untilScene("scn_hall");
    game.settle();
    answerNotices(game);
    test::readDialogue(game);
    EXPECT_THAT(game.text("lblStage"), HasSubstr("2")) << "the portal leads on to the next stage";
    EXPECT_THAT(game.popups(), Not(Contains("pop_levelup")));
}

}  // namespace
}  // namespace bw
