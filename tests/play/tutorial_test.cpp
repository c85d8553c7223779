// A new guest's tutorial over the first stages, by touches alone on what it points at; and how it comes
// back after a loss, a restart or a closed dialog.
#include "common/ui/list_view.h"
#include "play/keeper_road.h"

namespace bw {
namespace {

using namespace testing;
using namespace std::chrono_literals;

class Tutorial : public Test {
protected:
    int step() { return game.values().getInt("tour_step"); }
    void readDialogue() { test::readDialogue(game); }
    void pressSpotlit(std::string_view path) { test::pressSpotlit(game, path); }

    /// The breastplate's card that the bag lacks: the second material of the list's third recipe.
    Point missingCard() {
        ListView* list = nullptr;
        visitTree(game.platform().stage.root(), [&](Node& node) {
            if (auto* found = dynamic_cast<ListView*>(&node)) list = found;
        });
        if (!list) throw std::runtime_error("no recipe list");
        return playtest::touchBounds(list->row(3).tui().node("layerItem2").node("btnBagItem")).centre();
    }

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
        game.untilScene("scn_stage_finished", 300s);
        game.settle();
        for (const std::string& popup : game.popups())
            if (popup == "pop_levelup") game.press("pop_levelup/btnOK");
        game.wait(2s);
        game.press("btnHall");
        enterTheHallAndCraftTheSword();
    }

    void enterTheHallAndCraftTheSword() {
        game.untilScene("scn_hall");
        game.settle();
        if (Node* gift = game.find("pop_daily/btnClaim"); gift && gift->isVisible)
            game.press("pop_daily/btnClaim");  // the day's gift comes over the keeper's words
        readDialogue();
        pressSpotlit("btnCraftMove");
        game.untilScene("scn_craft");
        pressSpotlit("btnBuild");
        game.untilPopup("pop_craft");
        readDialogue();
        game.press("pop_craft/btnGo");  // the sword, whose materials the first battle brought
        game.untilScene("scn_craft");
        EXPECT_EQ(game.player().crafting.getTaskList().size(), 1U);
    }

    /// From the keeper's word over the anvil to the battle for the missing card.
    void huntTheCard() {
        readDialogue();
        pressSpotlit("btnBuild");
        game.untilPopup("pop_craft");
        readDialogue();
        game.tap(missingCard());
        game.wait(350ms);
        game.untilPopup("pop_get_item");
        readDialogue();
        pressSpotlit("pop_get_item/btnFight");
        game.untilScene("scn_game");
    }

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
    EXPECT_TRUE(game.player().tour.isFinished());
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
    if (Node* gift = game.find("pop_daily/btnClaim"); gift && gift->isVisible)
        game.press("pop_daily/btnClaim");
    EXPECT_FALSE(test::keeperTalks(game)) << "nothing to craft with before the first stage is won";
    EXPECT_FALSE(test::spotlit(game));

    game.press("btnFight");
    winAndCraftTheSword();
    huntTheCard();
    EXPECT_TRUE(game.player().tour.isFinished());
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
    EXPECT_TRUE(game.player().tour.isFinished());
}

}  // namespace
}  // namespace bw
