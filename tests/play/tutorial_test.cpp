// A new guest's tutorial over the first stages, by touches alone on what it points at; and how it comes
// back after a loss, a restart or a closed dialog.
#include "common/ui/list_view.h"
#include "playtest/drive.h"
#include "support/game.h"

#include <nlohmann/json.hpp>

namespace bw {
namespace {

using namespace testing;
using namespace std::chrono_literals;

class Tutorial : public Test {
protected:
    Json state() { return playtest::answer(game, R"({"do":"state"})"); }
    bool talking() { return !state()["dialogue"].is_null(); }
    bool spotlit() { return !state()["spotlight"].is_null(); }
    int step() { return game.values().getInt("tour_step"); }

    /// Taps the keeper's words on, page by page, until the dialogue has gone.
    void readDialogue() {
        ASSERT_TRUE(game.until([&] { return talking(); }, 5s)) << "no dialogue at step " << step();
        for (int tap = 0; tap < 30 && talking(); ++tap) {
            game.tap("btnContinue");
            game.wait(300ms);
        }
        ASSERT_FALSE(talking());
        game.settle();
    }

    /// A tap on the spotlit node, which the spotlight lets through.
    void pressSpotlit(std::string_view path) {
        ASSERT_TRUE(game.until([&] { return spotlit(); }, 5s)) << "no spotlight at step " << step();
        game.press(path);
    }

    /// The breastplate's card that the bag lacks: the second material of the list's third recipe.
    Point missingCard() {
        ListView* list = nullptr;
        visitTree(game.platform().stage.root(), [&](Node& node) {
            if (auto* found = dynamic_cast<ListView*>(&node)) list = found;
        });
        if (!list) throw std::runtime_error("no recipe list");
        return playtest::touchBounds(list->row(3).tui().node("layerItem2").node("btnBagItem")).centre();
    }

    void startAsGuest() {
        game.untilScene("scn_mainmenu");
        game.settle();
        game.press("btnPlay");
        game.untilPopup("pop_login");
        game.press("btnGuest");
        game.untilScene("scn_opening");
        game.wait(2s);
        game.press("btnSkip");
    }

    void playTheFirstBattle() {
        game.untilScene("scn_game");
        readDialogue();
        pressSpotlit("btnSkillButton1");
        readDialogue();
        pressSpotlit("btnItem");
        game.untilPopup("pop_select_baritem");
        readDialogue();
        EXPECT_FALSE(game.node("pop_select_baritem/btnClose").isVisible) << "the chooser must be answered";
        game.wait(500ms);  // its cells come one a frame
        game.press("pop_select_baritem/cell1");
        pressSpotlit("btnItem");
        readDialogue();
    }

    const test::TempDir dir;
    test::Game game{dir, DeviceKind::ios};
};

TEST_F(Tutorial, ANewGuestIsLedFromTheFirstSkillToTheHuntForAMaterial) {
    startAsGuest();
    playTheFirstBattle();
    EXPECT_EQ(step(), 9);
    EXPECT_FALSE(game.player().bag.getItemButton()->empty()) << "the potion sits on the item button";

    game.untilScene("scn_stage_finished", 300s);
    game.settle();
    for (const std::string& popup : game.popups())
        if (popup == "pop_levelup") game.press("pop_levelup/btnOK");
    game.wait(2s);
    game.press("btnHall");
    game.untilScene("scn_hall");
    game.settle();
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
    EXPECT_TRUE(game.player().tour.isFinished());
}

}  // namespace
}  // namespace bw
