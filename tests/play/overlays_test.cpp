// The toolkit's promises about touches, kept on the shipped hall and shop and worked by a finger.
#include "common/ui/list_view.h"
#include "common/ui/pop_talking.h"
#include "common/ui/ui_focusedframe.h"
#include "playtest/drive.h"
#include "playtest/mid_game.h"
#include "playtest/screens.h"
#include "support/game.h"

#include <nlohmann/json.hpp>

namespace bw {
namespace {

using namespace testing;

/// Where the bottom bar's skill button lies: it opens the skill dialog.
constexpr Point kSkillsButton{30, 400};

// Rows count from 1. The point is worked out from where the row lies now, so it has to be asked
// for again after the list has scrolled.
Point buyOf(ListView& list, int index) {
    return playtest::touchBounds(list.row(index).tui().node("btnBuy")).centre();
}

struct InTheHall : Test {
    InTheHall() {
        playtest::playToMidGame(game.game());
        playtest::enterScene(game, "scn_hall", Json::object());
        game.untilScene("scn_hall");
    }

    bool menuIsOpen() { return game.node("layerMenu").isVisible; }

    // Declared before the game, which is built on this folder and is destroyed before it.
    const test::TempDir dir;
    test::Game game{dir};
};

TEST_F(InTheHall, AButtonTakesNoSecondTapWithin200Ms) {
    game.tap("btnMenu");
    // Each accepted tap turns the menu over, so a second one that counted would close it again.
    // This wait keeps the second tap within the 200 ms, and the 400 ms after it let the third one
    // count.
    game.wait(100ms);
    game.tap("btnMenu");
    game.wait(400ms);
    EXPECT_TRUE(menuIsOpen()) << "the second tap came 150 ms after the first was let go";

    game.tap("btnMenu");
    game.wait(400ms);
    EXPECT_FALSE(menuIsOpen());
}

TEST_F(InTheHall, AChoiceFromTheMenuFoldsItAway) {
    game.press("btnMenu");
    game.press("btnSettings");
    game.press("pop_settings/btnClose");
    game.wait(400ms);
    EXPECT_FALSE(menuIsOpen()) << "the player comes back to the hall as it was";
    game.press("btnMenu");
    EXPECT_TRUE(menuIsOpen()) << "and one tap opens it again";
}

TEST_F(InTheHall, AModalDialogsBackdropSwallowsWhatLiesOutsideIt) {
    game.press("btnMenu");
    game.press("btnSettings");
    ASSERT_THAT(game.popups(), ElementsAre("pop_settings"));
    EXPECT_EQ(game.obstacleTo("btnFight"), "covered");

    // The presses that opened the dialog may have left sounds here, and the check below wants none
    // at all.
    game.sounds.clear();
    game.tap(kSkillsButton);
    game.tap(playtest::touchBounds(game.node("btnFight")).centre());
    game.wait(500ms);
    EXPECT_THAT(game.popups(), ElementsAre("pop_settings"));
    EXPECT_EQ(game.scene(), "scn_hall");
    EXPECT_THAT(game.sounds, IsEmpty()) << "not even a click";

    // The counter-check: with the dialog gone, the same tap at the same point opens the skills, so
    // it was the backdrop that held it back and not a badly chosen point.
    game.app().mgr_popup.unloadScene("pop_settings");
    game.tap(kSkillsButton);
    game.wait(500ms);
    EXPECT_THAT(game.popups(), ElementsAre("pop_skill"));
}

TEST_F(InTheHall, ASpotlightLetsOnlyItsHoleThrough) {
    const Rect hole = playtest::touchBounds(game.node("btnMenu"));
    const Ref<FocusedFrame> spotlight =
        FocusedFrame::show(game.app(), {.rect = game.platform().stage.bounds(),
                                        .focusedRect = hole,
                                        .alpha = 0.5,
                                        .blockTouch = true,
                                        .spriteData = game.game().commonSpriteData});
    game.tap(kSkillsButton);
    game.tap(playtest::touchBounds(game.node("btnFight")).centre());
    // The hole's edge is half a height from its centre, so a whole height lands half a height
    // outside it.
    game.tap(hole.centre() + Point{0, hole.height});
    game.wait(500ms);
    EXPECT_THAT(game.popups(), IsEmpty());
    EXPECT_EQ(game.scene(), "scn_hall");
    EXPECT_FALSE(menuIsOpen());

    game.tap(hole.centre());
    game.wait(400ms);
    EXPECT_TRUE(menuIsOpen());
    EXPECT_TRUE(spotlight) << "only the tutorial clears it";
}

TEST_F(InTheHall, TheDriversStateTellsWhatTheTutorialShows) {
    const auto state = [&] { return playtest::answer(game, R"({"do":"state"})"); };
    EXPECT_EQ(state()["dialogue"], nullptr);
    EXPECT_EQ(state()["spotlight"], nullptr);

    TalkingDialog::show(game.app(), {.dialog = "Rate.Desc", .spriteData = game.game().commonSpriteData});
    game.wait(100ms);
    // The words appear little by little, so after 100 ms the state holds a beginning of the text
    // but not all of it. An empty string is a beginning of any text too, hence the separate check
    // for it. Were there no dialogue, the null would not convert to a string and would throw.
    const std::string typed = state()["dialogue"];
    EXPECT_THAT(game.app().mgr_lang.getString("Rate.Desc"), AllOf(StartsWith(typed), Ne(typed)));
    EXPECT_FALSE(typed.empty());
    FocusedFrame::show(game.app(), {.rect = game.platform().stage.bounds(), .focusedRect = {10, 20, 30, 40}});
    EXPECT_EQ(state()["spotlight"], Json::parse("[10, 20, 30, 40]"));
}

TEST_F(InTheHall, ADragThatStartsOnARowScrollsTheListAndBuysNothing) {
    playtest::openPopup(game, "pop_shop", decodeJson(R"({"p3a":true,"p4a":true,"currentPage":3,
                                                         "tuiName":"pop_propshop.tui"})"));
    game.wait(700ms);
    ListView* list = nullptr;
    // The walk does not stop at a match: the last list in the tree is kept, and the pointer stays
    // null if there is none.
    visitTree(game.platform().stage.root(), [&](Node& node) {
        if (auto* found = dynamic_cast<ListView*>(&node)) list = found;
    });
    ASSERT_TRUE(list);
    ASSERT_GT(list->count(), 5);
    TuiButton& second = list->row(2).tui().button("btnBuy");
    // The finger goes down on the button and moves 60 upwards; the check below asks for only half
    // of that, as a sign that the list moved with it.
    game.drag(buyOf(*list, 2), buyOf(*list, 2) - Point{0, 60});
    game.wait(1s);
    EXPECT_LT(list->scrollView().contentPosition().y, -30) << "the list took the drag over";
    // A button that missed the end of its touch would stay away from its resting height orgY.
    EXPECT_EQ(second.y, second.orgY) << "and the button rose again";
    EXPECT_EQ(game.app().mgr_msgbox.count(), 0) << "but heard no release";

    // The drag flung the list on; a tap on a row that shows still asks.
    const Rect view = playtest::touchBounds(list->scrollView());
    // Looks for the first row whose button lies in view: if rows 1 and 2 have left it, the loop
    // stops at 3. If no button is in view it ends at the last row, and the tap below then opens no
    // question.
    int shown = 1;
    while (shown < list->count() && !view.contains(buyOf(*list, shown))) ++shown;
    game.tap(buyOf(*list, shown));
    game.wait(400ms);
    EXPECT_EQ(game.app().mgr_msgbox.count(), 1);
}

}  // namespace
}  // namespace bw
