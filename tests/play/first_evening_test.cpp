// A new player's first evening, by touches alone: from the splash through the keeper's lessons over the first
// stages to the hall that is the player's own.
#include "play/keeper_road.h"

namespace bw {
namespace {

using namespace testing;
using namespace std::chrono_literals;

TEST(FirstEvening, SplashTitleGuestOpeningTutorialBattlesWorkshopSkillsAndHall) {
    const test::TempDir dir;
    test::Game game(dir, DeviceKind::ios);
    test::startAsGuest(game);
    // The keeper's first lesson is the first stage.
    const int coins = game.player().purse.getCoins();
    test::followTheFirstBattle(game);
    test::winAndGoToTheHall(game);
    EXPECT_GT(game.player().purse.getCoins(), coins) << "a won stage pays";
    EXPECT_EQ(game.player().progress.getBestStage(), 2);
    EXPECT_THAT(game.text("lblStage"), HasSubstr("2")) << "the portal leads on to the next stage";

    test::craftTheSword(game);
    test::huntTheCard(game);
    test::winAndGoToTheHall(game);
    EXPECT_GT(game.player().bag.getItemCountFromBag("card_cloth_1"), 0) << "the hunt brought the card";
    test::claimAndEquipTheSword(game);

    // The hero goes up a level in the second stage, and the keeper has a word on what it brings.
    game.press("btnBack");
    game.untilScene("scn_hall");
    game.settle();
    if (!test::keeperTalks(game)) {
        game.press("btnFight");
        test::winAndGoToTheHall(game);
    }
    test::spendTheFirstPoint(game);
    EXPECT_EQ(game.player().skills.getSkillLevel(1), 2);
    EXPECT_TRUE(game.player().tour.isFinished());
    game.press("pop_skill/btnClose");
    EXPECT_FALSE(test::keeperTalks(game));
    EXPECT_THAT(game.popups(), IsEmpty());
}

}  // namespace
}  // namespace bw
