/*
 * Presses the back key on scenes with a chosen set of open dialogs and checks what is left:
 * dialogs, message box, scene and system alert. The fixture starts a game without a server, puts
 * empty dialogs in place of the real ones under the same names, and records the functions called
 * on the plugin. setUp() brings the game to a known state before a press, and a table of cases
 * runs through it again and again. A second fixture repeats the start as an iOS device, where the
 * key must change nothing.
 */
#include "playtest/screens.h"
#include "support/game.h"

#include <nlohmann/json.hpp>

namespace bw {
namespace {

using namespace testing;

/// Every dialog that the key may close, without what it shows: the key goes by their names alone.
struct StandInPopup final : Popup {
    using Popup::Popup;
};

constexpr const char* kDialogs[] = {"pop_accept_quest",
                                    "pop_bag",
                                    "pop_bag_item",
                                    "pop_craft",
                                    "pop_craft_finish",
                                    "pop_daily",
                                    "pop_defeat",
                                    "pop_endless",
                                    "pop_get_item",
                                    "pop_levelup",
                                    "pop_paused",
                                    "pop_properties",
                                    "pop_quest",
                                    "pop_select_baritem",
                                    "pop_settings",
                                    "pop_shop",
                                    "pop_skill",
                                    "pop_skill_detail",
                                    "pop_speedup_crafting",
                                    "pop_upgrade_craft"};

/// Without a server no day passes, and the hall opens no daily bonus of its own.
AppOptions offline(const test::TempDir& dir, DeviceKind device) {
    AppOptions options = test::gameOptions(dir, device);
    options.server = "";
    return options;
}

struct BackKey : Test {
    explicit BackKey(DeviceKind device = DeviceKind::android) : game(offline(dir, device)) {
        game.untilScene("scn_mainmenu");
        Context& ctx = game.app();
        for (const char* name : kDialogs)
            ctx.mgr_popup.define(name,
                                 [&ctx](const std::any&) { return std::make_unique<StandInPopup>(ctx); });
        scope += ctx.mgr_plugin.plugin()->called.listen(
            [this](std::string_view function, const NativePlugin::Args&) { calls.emplace_back(function); });
    }

    // This is not gtest's SetUp(): the tests call it themselves, some of them several times on one
    // game, so it has to remove the dialogs and recorded calls that came before. It does not close
    // a message box; the caller does that.
    void setUp(const std::string& scene, int stage, const std::vector<std::string>& open, bool box) {
        // Set before the scene is entered, so the scene starts with the stage of the case.
        game.values().set("stage", stage);
        // This scene is entered with a monster and a stage as its arguments, while the others are
        // entered by name alone.
        if (scene == "scn_stage_finished")
            playtest::enterScene(game, scene, {{"monsterId", "mother_morel"}, {"stageId", 5}});
        else
            game.platform().scenes.gotoScene(scene);
        game.untilScene(scene);
        game.wait(1500ms);
        // Drops what the scene opened by itself during the wait, so that just the dialogs of the
        // case are open.
        for (const std::string& name : game.popups()) game.app().mgr_popup.unloadScene(name);
        // Shown in the given order, so the last name lies on top.
        for (const std::string& name : open) game.app().mgr_popup.show(name);
        if (box) game.app().mgr_msgbox.show("pop_msgbox.tui", {.msg = "?", .onOk = [] { return false; }});
        game.settle();
        // Drops the calls made on the way here, so what a test finds in the list came after the
        // set-up.
        calls.clear();
    }

    // Declared before game, which is constructed from it.
    test::TempDir dir;
    test::Game game;
    std::vector<std::string> calls;
    // Declared last and so destroyed first, while the list its listener writes to still exists.
    Scope scope;
};

TEST_F(BackKey, DoesOnEachScreenWhatItsFirstRuleThatAppliesSays) {
    struct Case {
        const char* scene;
        // Some rules depend on it: in the hall pop_skill stays open at 3 and closes at 4.
        int stage;
        std::vector<std::string> open;
        bool box;
        std::vector<std::string> left;  ///< The dialogs still open after one press.
        bool boxLeft;
        const char* then;  ///< The scene after the press.
    };
    // Neighbouring rows differ in little, to show which rule applies. In the first a message box
    // takes the press and both dialogs stay; without the box, pop_bag_item closes and pop_bag
    // stays. One press may also close two dialogs, as with pop_endless and pop_quest. In scn_game
    // the box stays and the dialog pop_shop under it closes. With nothing open, scn_craft,
    // scn_stage_finished and scn_suspend lead back to the hall.
    const Case cases[] = {
        {"scn_hall", 5, {"pop_bag", "pop_bag_item"}, true, {"pop_bag", "pop_bag_item"}, false, "scn_hall"},
        {"scn_hall", 5, {"pop_bag", "pop_bag_item"}, false, {"pop_bag"}, false, "scn_hall"},
        {"scn_hall", 5, {"pop_bag", "pop_levelup"}, false, {"pop_bag"}, false, "scn_hall"},
        {"scn_hall", 5, {"pop_endless", "pop_quest"}, false, {}, false, "scn_hall"},
        {"scn_hall", 3, {"pop_skill"}, false, {"pop_skill"}, false, "scn_hall"},
        {"scn_hall", 4, {"pop_skill"}, false, {}, false, "scn_hall"},
        {"scn_craft", 2, {"pop_craft"}, true, {"pop_craft"}, true, "scn_craft"},
        {"scn_craft", 3, {"pop_craft", "pop_get_item"}, false, {"pop_craft"}, false, "scn_craft"},
        {"scn_craft", 3, {"pop_upgrade_craft"}, false, {}, false, "scn_craft"},
        {"scn_craft", 3, {}, false, {}, false, "scn_hall"},
        {"scn_game", 5, {"pop_paused", "pop_shop"}, true, {"pop_paused"}, true, "scn_game"},
        {"scn_game", 5, {"pop_defeat"}, false, {}, false, "scn_hall"},
        {"scn_game", 1, {"pop_select_baritem"}, false, {"pop_select_baritem"}, false, "scn_game"},
        {"scn_game", 2, {"pop_select_baritem", "pop_paused"}, false, {"pop_paused"}, false, "scn_game"},
        {"scn_stage_finished", 5, {"pop_bag", "pop_get_item"}, false, {}, false, "scn_stage_finished"},
        {"scn_stage_finished", 5, {}, false, {}, false, "scn_hall"},
        {"scn_suspend", 5, {"pop_skill", "pop_bag"}, true, {}, true, "scn_suspend"},
        {"scn_suspend", 5, {}, false, {}, false, "scn_hall"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(testing::Message() << each.scene << " at stage " << each.stage << " with "
                                        << testing::PrintToString(each.open));
        setUp(each.scene, each.stage, each.open, each.box);
        game.key(Key::back);
        game.wait(500ms);
        game.settle();
        EXPECT_THAT(game.popups(), UnorderedElementsAreArray(each.left));
        EXPECT_EQ(game.app().mgr_msgbox.count() > 0, each.boxLeft);
        EXPECT_EQ(game.scene(), each.then);
        // The question about leaving belongs to the hall with nothing open, which is not in the
        // table and has its own test below.
        EXPECT_FALSE(game.platform().alerts.current());
        // A box that outlived the press would otherwise still be open in the next case.
        game.app().mgr_msgbox.closeTop();
        game.errors.clear();
    }
}

TEST_F(BackKey, AsksBeforeLeavingTheHallAndInBattleOnlyTellsThePlugin) {
    setUp("scn_hall", 5, {}, false);
    game.key(Key::back);
    // Must hold before going on, because the next lines look into the alert.
    ASSERT_TRUE(game.platform().alerts.current());
    EXPECT_EQ(game.platform().alerts.current()->message, "Are you sure to exit?");
    EXPECT_THAT(game.platform().alerts.current()->buttons, ElementsAre("Exit", "Cancel"));
    // Buttons count from 1, so 2 is "Cancel" and the game stays in the hall.
    game.platform().alerts.answer(2);
    EXPECT_EQ(game.scene(), "scn_hall");

    setUp("scn_game", 5, {}, true);
    game.key(Key::back);
    EXPECT_THAT(calls, Contains("UMengOnPause"));
    EXPECT_EQ(game.app().mgr_msgbox.count(), 1) << "a box in battle waits for its own answer";
    game.app().mgr_msgbox.closeTop();
}

struct BackKeyOnIos : BackKey {
    BackKeyOnIos() : BackKey(DeviceKind::ios) {}
};

TEST_F(BackKeyOnIos, DoesNothing) {
    // An open dialog gives the key something to close, so a key that is ignored can be told from
    // one that finds nothing to do.
    setUp("scn_hall", 5, {"pop_bag"}, false);
    game.key(Key::back);
    game.key(Key::volumeUp);
    game.settle();
    EXPECT_THAT(game.popups(), ElementsAre("pop_bag"));
    EXPECT_FALSE(game.platform().alerts.current());
    EXPECT_THAT(calls, Not(Contains("upVolume")));
}

}  // namespace
}  // namespace bw
