// The credits, the language and save screens and the game-over dialog, opened by name on the shipped game
// and worked by a finger.
#include "common/core/mgr_slotmanager.h"
#include "common/ui/layout_scene.h"
#include "common/ui/tui_node.h"
#include "playtest/mid_game.h"
#include "playtest/screens.h"
#include "support/game.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace bw {
namespace {

using namespace testing;

struct Extras : Test {
    // The counting scene is defined only after the play to mid-game, so battles starts from 0 for
    // the test's own steps. The plain LayoutScene lets a test see that a battle was entered
    // without having to fight it.
    Extras() {
        playtest::playToMidGame(game.game());
        SceneManager& scenes = game.platform().scenes;
        scenes.define("scn_game", [this](const std::any&) {
            ++battles;
            return std::make_unique<LayoutScene>(game.app());
        });
    }

    // Waits for the scene and then lets it settle, so that callers can press and read nodes at
    // once. Entering the scene that is already showing builds it again, which the slot test relies
    // on.
    void enter(const std::string& scene) {
        playtest::enterScene(game, scene, Json::object());
        game.untilScene(scene);
        game.settle();
    }

    /// What slot `n` holds on the disk.
    SaveTable stored(int n) {
        // Reads through a slot object of its own and not through the screen, so the answer does
        // not depend on what the labels show. The callback writes to a local, so load has to call
        // it before returning; if it is never called, the record stays empty.
        SaveSlot slot = game.app().mgr_slotmanager.newSlot();
        SaveTable record;
        slot.load(n, [&record](const SaveTable& loaded) { record = loaded; });
        return record;
    }

    static constexpr char kTitle[] = "scn_mainmenu";
    // Declared before the game, which is built from it and has to be destroyed before it.
    const test::TempDir dir;
    test::Game game{dir};
    int battles = 0;
};

TEST_F(Extras, DeletingASlotDeletesThatSlotAloneAndAFullSlotGoesToBattle) {
    enter("scn_slot");
    // Each round finds its slot empty and fills it with the hero at level 12, so all three slots
    // are full when the loop ends.
    for (int n = 1; n <= 3; ++n) {
        EXPECT_TRUE(game.node(fmt::format("layerSlot{}/lblNew", n)).isVisible);
        EXPECT_FALSE(game.node(fmt::format("layerSlot{}/btnDel", n)).isVisible);
        game.press(fmt::format("layerSlot{}/btnSlot", n));
        EXPECT_EQ(game.text(fmt::format("layerSlot{}/lblLevel", n)), "Level 12");
        EXPECT_EQ(game.text(fmt::format("layerSlot{}/lblCareer", n)), "Brasswarden");
    }
    EXPECT_EQ(battles, 0) << "an empty slot takes the hero and stays";
    // Taken before the deletion, to show later that deleting a slot leaves the running game's
    // purse alone.
    const double coins = game.player().purse.getCoins();

    game.press("layerSlot2/btnDel");
    game.press("btnCancel");
    EXPECT_TRUE(game.node("layerSlot2/btnDel").isVisible) << "Cancel keeps it";

    game.press("layerSlot2/btnDel");
    game.press("btnOk");
    game.wait(1s);
    EXPECT_TRUE(game.node("layerSlot2/lblNew").isVisible);
    EXPECT_FALSE(game.node("layerSlot2/layerPlayer").isVisible);
    EXPECT_FALSE(stored(2).contains("c1"));
    // The neighbours on both sides of slot 2 are checked on the disk and on the screen, so a
    // deletion that hits the wrong number shows up.
    for (int other : {1, 3}) {
        EXPECT_EQ(stored(other).at("c1"), Value(game.player().career.getCareerIdx())) << other;
        EXPECT_TRUE(game.node(fmt::format("layerSlot{}/btnDel", other)).isVisible) << other;
    }
    EXPECT_EQ(game.player().purse.getCoins(), coins) << "the game's own save is untouched";
    EXPECT_EQ(game.player().level.getLevel(), 12);

    // A scene is built anew, from the slot files.
    enter("scn_slot");
    EXPECT_TRUE(game.node("layerSlot2/lblNew").isVisible);
    EXPECT_TRUE(game.node("layerSlot3/layerPlayer").isVisible);
    // The reference belongs to the scene that is being left, so it is read right after the tap and
    // not after the wait, when scn_game has taken over.
    const auto& back = dynamic_cast<TuiButton&>(game.node("btnBack"));
    game.tap("layerSlot3/btnSlot");
    EXPECT_FALSE(back.acceptsTouches()) << "leaving, it takes no other touch";
    game.wait(1s);
    EXPECT_EQ(battles, 1);
    EXPECT_EQ(game.scene(), "scn_game");

    enter("scn_slot");
    game.press("btnBack");
    game.untilScene(kTitle);
}

TEST_F(Extras, TheCreditsCheerThenRollAndOpenTheGamesAddresses) {
    std::vector<std::string> opened;
    // The listener writes to opened, which is declared first and so outlives the handle.
    const Handle listening =
        game.platform().system.urlOpened.listen([&opened](const std::string& url) { opened.push_back(url); });
    enter("scn_hall");
    // The sounds are cleared between the two scenes, so the jumps counted below cannot come from
    // the hall.
    game.sounds.clear();
    enter("scn_i");
    EXPECT_EQ(game.app().mgr_audio.currentMusic(), "") << "the hall's music stops";
    // The names are the first child of a window that is itself the first child of layerText.
    // Another node put in front of either breaks these lookups.
    const auto& window = *dynamic_cast<Group&>(game.node("layerText")).children().front()->asGroup();
    const auto& names = dynamic_cast<const TuiNode&>(*window.children().front());
    const auto title = [this] { return game.node("lblTitle").localToContent().y; };
    const double screen = game.platform().stage.size().height;
    // Their own height below the bottom of the screen, where their window lies: out of sight.
    EXPECT_DOUBLE_EQ(names.y, names.tui_content_height);
    // Content y grows downwards, so a top edge at the screen's height is just out of sight; the 1
    // is slack for rounding.
    EXPECT_GT(names.contentBounds().top, screen - 1);
    const double start = title();
    game.wait(3s);
    EXPECT_GE(std::ranges::count(game.sounds, "jump"), 3) << "the hero jumps as it cheers";
    EXPECT_THAT(game.app().mgr_audio.currentMusic(), HasSubstr("credits"));
    game.wait(3s);
    EXPECT_LT(title(), start - 100) << "the names roll up the screen";
    game.wait(9s);
    // The roll ends at an exact place, a fifth of the screen's height above zero: -80 on a screen
    // 400 high. By now 15 seconds have been waited in all.
    EXPECT_DOUBLE_EQ(names.y, -0.2 * screen) << "and stop";

    game.press("btnWeb");
    game.press("btnEmail");
    EXPECT_THAT(opened, ElementsAre("https://brasswarden.example/", "mailto:keeper@brasswarden.example"));
    game.press("btnBack");
    game.untilScene(kTitle);
    EXPECT_THAT(game.errors, IsEmpty());
}

TEST_F(Extras, TheLanguageSceneSpeaksAsChosen) {
    const struct {
        const char* button;
        const char* code;
        const char* title;
    } cases[] = {{"btnCn", "zh", "选择存档"}, {"btnEn", "en", "Choose a save"}};
    // The title of the save screen is read after each choice because it shows the language in use
    // and not just the stored code. English comes last, and the check after the loop counts on
    // that.
    for (const auto& [button, code, title] : cases) {
        enter("scn_lang");
        game.press(button);
        game.untilScene(kTitle);
        EXPECT_EQ(game.app().mgr_settings.getStr("lang"), code);
        enter("scn_slot");
        EXPECT_EQ(game.text("lblTitle"), title) << code;
    }
    enter("scn_lang");
    // Going back without a choice has to keep the language of the last round.
    game.press("btnBack");
    game.untilScene(kTitle);
    EXPECT_EQ(game.app().mgr_settings.getStr("lang"), "en");
}

TEST_F(Extras, TheGameOverDialogLeadsToTheSavesOrTheTitle) {
    // Both rounds start from scn_lang, which is neither destination, so arriving shows that the
    // dialog's button led there.
    for (const auto& [button, scene] : {std::pair{"btnLoad", "scn_slot"}, {"btnBack", kTitle}}) {
        enter("scn_lang");
        playtest::openPopup(game, "pop_gameover", Json::object());
        game.untilPopup("pop_gameover");
        game.press(button);
        game.untilScene(scene);
        game.settle();
        EXPECT_THAT(game.popups(), IsEmpty()) << button;
    }
}

TEST_F(Extras, TheHeroDetailShowsEachCareerAndCloses) {
    enter("scn_lang");
    const struct {
        int career;
        const char* name;
        const char* skill;
        const char* wields;
    } cases[] = {{1, "Brasswarden", "Cleave", "Sword, Shield"}, {2, "Outrider", "Cleave", "Dagger, Spear"}};
    // Both careers have Cleave as their first skill, so the name and the weapons are what tell
    // them apart.
    for (const auto& [career, name, skill, wields] : cases) {
        playtest::openPopup(game, "pop_herodetail", {{"career", career}});
        game.untilPopup("pop_herodetail");
        EXPECT_EQ(game.text("lblName"), name);
        EXPECT_EQ(game.text("layerSkill1/lblName"), skill);
        EXPECT_THAT(game.text("lblDetail"), HasSubstr(wields));
        game.press("btnClose");
        EXPECT_THAT(game.popups(), IsEmpty()) << career;
    }
}

TEST_F(Extras, TheManagerShowsOnePageAtATime) {
    enter("scn_lang");
    playtest::openPopup(game, "pop_manager", Json::object());
    game.untilPopup("pop_manager");
    const auto shown = [this](const char* tab) { return game.node(fmt::format("{}/pnl", tab)).isVisible; };
    // The three captions lie on one line of the layout; those behind sit 2 units lower on the screen.
    const auto lower = [this](const char* tab) {
        return game.node(fmt::format("{}/lblCaption", tab)).localToContent().y -
               game.node("layerBtnProperty/lblCaption").localToContent().y;
    };
    EXPECT_TRUE(shown("layerBtnProperty"));
    EXPECT_DOUBLE_EQ(lower("layerBtnInventory"), 2);
    EXPECT_DOUBLE_EQ(lower("layerBtnSkill"), 2);
    EXPECT_EQ(game.text("lblLevel"), "Level 12");
    EXPECT_FALSE(game.node("layerBtnProperty/btnTab").isVisible) << "the tab in front takes no touch";

    game.press("layerBtnInventory/btnTab");
    EXPECT_TRUE(shown("layerBtnInventory"));
    EXPECT_FALSE(shown("layerBtnProperty"));
    // A page that is left is taken out of the tree and not merely hidden, so find has to come back
    // with null.
    EXPECT_EQ(game.find("lblHP"), nullptr) << "the page before is gone";
    game.press("cell1/btnBagItem");
    game.untilPopup("pop_bag_item");
    // This closes the item's popup, not the manager; the tabs pressed next belong to the manager,
    // which is still open beneath.
    game.press("btnClose");

    game.press("layerBtnSkill/btnTab");
    EXPECT_TRUE(shown("layerBtnSkill"));
    EXPECT_DOUBLE_EQ(lower("layerBtnSkill"), -2)
        << "the tab in front has its caption where the layout puts it";
    EXPECT_DOUBLE_EQ(lower("layerBtnInventory"), 0);
    EXPECT_EQ(game.text("layerSkill1/lblName"), "Cleave");
    EXPECT_EQ(game.find("cell1"), nullptr);
    game.press("layerBtnProperty/btnTab");
    // Coming back builds the property page again, since its labels were gone while another page
    // was in front.
    EXPECT_TRUE(game.find("lblHP"));
    game.press("btnClose");
    EXPECT_THAT(game.popups(), IsEmpty());
}

}  // namespace
}  // namespace bw
