// A new guest's tutorial over the first stages, by touches alone on what it points at; and how it comes
// back after a loss, a restart or a closed dialog.
#include "battle/screens/battle_scene.h"
#include "battle/world/gameengine.h"
#include "play/keeper_road.h"
#include "playtest/battle_report.h"

namespace bw {
namespace {

using namespace testing;
using namespace std::chrono_literals;

class Tutorial : public Test {
protected:
    int step() { return game.values().getInt("tour_step"); }
    void readDialogue() { test::readDialogue(game); }
    void pressSpotlit(std::string_view path) { test::pressSpotlit(game, path); }

    /// Play on the title; a guest is asked again after a restart.
    void playFromTheTitle() {
        game.untilScene("scn_mainmenu");
        game.settle();
        game.press("btnPlay");
        game.wait(500ms);
        if (Node* guest = game.find("pop_login/btnGuest"); guest && guest->isVisible) game.press("btnGuest");
    }

    /// From the victory of the first stage to the sword begun in the workshop.
    void winAndCraftTheSword() {
        test::winAndGoToTheHall(game);
        test::craftTheSword(game);
    }

    void huntTheCard() { test::huntTheCard(game); }
    void startAsGuest() { test::startAsGuest(game); }

    const test::TempDir dir;
    test::Game game{dir, DeviceKind::ios};
};

TEST_F(Tutorial, ANewGuestIsLedFromTheFirstSkillToTheHuntForAMaterial) {
    startAsGuest();
    test::followTheFirstBattle(game);
    EXPECT_EQ(step(), 9);
    EXPECT_FALSE(game.player().bag.getItemButton()->empty()) << "the potion sits on the item button";

    winAndCraftTheSword();
    huntTheCard();
    test::winAndGoToTheHall(game);
    test::claimAndEquipTheSword(game);
    game.press("btnBack");
    game.untilScene("scn_hall");
    game.settle();
    test::spendTheFirstPoint(game);
    EXPECT_TRUE(game.player().tour.isFinished());
}

// The keeper promises a sword with all its ticks after the first stage, and hides the recipe list's Close
// until it is begun: the starting bag and the boss must hold its cards, whatever the monsters drop.
TEST_F(Tutorial, TheSwordCanBeBegunThoughTheFirstStagesMonstersDropNothing) {
    startAsGuest();
    ASSERT_TRUE(game.until([&] { return playtest::currentBattle(game) != nullptr; }, 10s));
    playtest::currentBattle(game)->world().nodrop = true;
    test::followTheFirstBattle(game);

    winAndCraftTheSword();
    EXPECT_EQ(step(), 14);
    huntTheCard();
    EXPECT_EQ(step(), 20);
}

TEST_F(Tutorial, KilledInTheFirstBattleItBeginsAgainWithTheKeepersGreeting) {
    startAsGuest();
    game.untilScene("scn_game");
    readDialogue();
    pressSpotlit("btnSkillButton1");
    ASSERT_EQ(step(), 3);
    game.restart(test::Game::Ending::killed);
    playFromTheTitle();
    EXPECT_EQ(step(), 1) << "the title starts the tutorial afresh";
    test::followTheFirstBattle(game);
    EXPECT_EQ(step(), 9);
}

TEST_F(Tutorial, LostAfterTheBattlesLessonsTheHallWaitsForTheFirstStageWon) {
    startAsGuest();
    test::followTheFirstBattle(game);
    game.player().stats.setHP(1);
    game.untilPopup("pop_defeat", 120s);
    game.press("btnContinue");
    playFromTheTitle();
    game.untilScene("scn_hall");
    game.settle();
    test::answerNotices(game);
    EXPECT_FALSE(test::keeperTalks(game)) << "nothing to craft with before the first stage is won";
    EXPECT_FALSE(test::spotlit(game));

    game.press("btnFight");
    winAndCraftTheSword();
    huntTheCard();
    EXPECT_EQ(step(), 20);
}

TEST_F(Tutorial, ClosedOverTheRecipesItComesBackInTheWorkshop) {
    startAsGuest();
    test::followTheFirstBattle(game);
    winAndCraftTheSword();
    readDialogue();
    pressSpotlit("btnBuild");
    game.untilPopup("pop_craft");
    ASSERT_EQ(step(), 16);
    game.restart();
    playFromTheTitle();
    game.untilScene("scn_craft");
    huntTheCard();
    EXPECT_EQ(step(), 20);
}

TEST_F(Tutorial, TheBagClosedWithoutTheSwordInHandLeadsBackToTheBag) {
    startAsGuest();
    test::followTheFirstBattle(game);
    winAndCraftTheSword();
    huntTheCard();
    test::winAndGoToTheHall(game);
    readDialogue();
    pressSpotlit("btnCraftMove");
    game.untilScene("scn_craft");
    readDialogue();
    pressSpotlit("layerItem1/btnFinished");
    test::answerNotices(game);
    readDialogue();
    pressSpotlit("btnBag");
    game.untilPopup("pop_bag");
    game.press("pop_bag/btnClose");
    EXPECT_TRUE(test::keeperTalks(game)) << "the keeper asks again";

    readDialogue();
    pressSpotlit("btnBag");
    game.untilPopup("pop_bag");
    game.press(test::cellOf(game, "sword_1"));
    game.untilPopup("pop_bag_item");
    game.press("pop_bag_item/btnEquip");
    readDialogue();
    EXPECT_EQ(step(), 27);
}

}  // namespace
}  // namespace bw
