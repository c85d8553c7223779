// Whatever order popups, level-ups and the system's pause come in, the world stands still exactly while
// something that paused it is open.
#include "play/battle_test.h"

namespace bw {
namespace {

using namespace testing;
using test::BattleTest;

// Runs fixed orders of steps through a battle and, after each step, checks that the world is
// paused exactly when something open should hold it. The steps act on the fixture by touches,
// keys, plugin signals and direct calls, and expectConsistent then compares the open popups with
// the world's flag and clock. All orders of the table share one battle, so each must leave it
// running for the next, and the one that ends in a death must stay last. A separate test covers
// the way from the pause dialog to the title.
struct PauseOrders : BattleTest {
    PauseOrders() : BattleTest(DeviceKind::android) {
        // Without gems, btnRebornGems in the last order leads to the gem shop, which that order
        // needs open over the defeat.
        game.player().purse.setGems(0);
        enter({{"stageId", 1}});
    }

    void onPause() {
        game.platform().loop.dispatch([&] { game.app().mgr_plugin.pluginListener({"test", "OnPause"}); });
        game.wait(400ms);
    }

    void close(const std::string& popup) {
        Popup* open = game.app().mgr_popup.find(popup);
        // A failed ASSERT leaves this function but not the test: the order goes on to its check
        // with the failure recorded.
        ASSERT_NE(open, nullptr) << popup;
        game.platform().loop.dispatch([&] { open->hide(Effect::fade, 200ms); });
        // Twice the length of the fade, so that the popup has left the list of open ones before
        // anything is judged.
        game.wait(400ms);
    }

    /// As a step of the tutorial does, on an account of its own.
    void tutorialPauses(bool paused) {
        // Both branches of a conditional need a common type; the cast drops what resume returns,
        // to match pause.
        game.platform().loop.dispatch([&] { paused ? world().pause() : (void)world().resume(); });
        tutorialHolds = paused;
    }

    void key() {
        game.key(Key::back);
        game.wait(500ms);
    }

    // A tutorial step is no popup, so the list of open popups cannot show it; this flag tells
    // expectConsistent that the world is held all the same.
    bool tutorialHolds = false;

    /// It stays open until it is tapped again.
    void openMenu() {
        if (!game.node("layerMenu").isShown()) game.press("btnMenu");
    }

    void expectConsistent(const std::string& after) {
        const auto open = game.popups();
        // The defeat popup alone does not hold the world. With pop_defeat open the clock must run;
        // with pop_shop over it, it must stand; once the shop is closed it must run again.
        const bool held = tutorialHolds || std::ranges::any_of(open, [](const std::string& name) {
                              return name != "pop_defeat";
                          });
        EXPECT_EQ(world().isPaused(), held) << "after " << after << " with " << PrintToString(open);
        // The flag alone could be right while time still passes, so the clock is watched over 100
        // ms as well.
        const Millis clock = world().clock();
        game.wait(100ms);
        EXPECT_EQ(world().clock() > clock, !held) << "after " << after;
    }
};

using Step = std::pair<std::string, std::function<void(PauseOrders&)>>;

// Each inner list is one order, and each step carries the name that failures report. Apart from
// the last, an order must close all that it opens.
const std::vector<std::vector<Step>> kOrders = {
    {{"the pause button", [](PauseOrders& t) { t.game.press("btnPause"); }},
     {"its Continue", [](PauseOrders& t) { t.game.press("pop_paused/btnContinue"); }}},
    {{"OnPause", [](PauseOrders& t) { t.onPause(); }},
     {"OnPause again", [](PauseOrders& t) { t.onPause(); }},
     {"Continue", [](PauseOrders& t) { t.game.press("pop_paused/btnContinue"); }}},
    {{"the menu", [](PauseOrders& t) { t.openMenu(); }},
     {"the settings", [](PauseOrders& t) { t.game.press("btnSettings"); }},
     {"OnPause over them", [](PauseOrders& t) { t.onPause(); }},
     {"the settings closed first", [](PauseOrders& t) { t.close("pop_settings"); }},
     {"then the pause dialog", [](PauseOrders& t) { t.game.press("pop_paused/btnContinue"); }}},
    {{"OnPause", [](PauseOrders& t) { t.onPause(); }},
     {"a level-up under it",
      [](PauseOrders& t) {
          // Two popups now hold the world. When the pause dialog beneath is closed first, the
          // notice must keep the world still; a plain resume on closing would set it going too
          // early.
          t.game.platform().loop.dispatch([&] { t.hero().levelup(); });
          t.game.wait(400ms);
      }},
     {"the pause dialog closed beneath it", [](PauseOrders& t) { t.close("pop_paused"); }},
     {"then the notice", [](PauseOrders& t) { t.close("pop_levelup"); }}},
    {{"OnPause", [](PauseOrders& t) { t.onPause(); }}, {"the back key", [](PauseOrders& t) { t.key(); }}},
    {{"the menu", [](PauseOrders& t) { t.openMenu(); }},
     {"the settings", [](PauseOrders& t) { t.game.press("btnSettings"); }},
     {"a level-up over it",
      [](PauseOrders& t) {
          // The notice lies over the settings, so it takes two presses of the back key to clear
          // them, and the world may go on only when both are gone.
          t.game.platform().loop.dispatch([&] { t.hero().levelup(); });
          t.game.wait(400ms);
      }},
     {"the back key", [](PauseOrders& t) { t.key(); }},
     {"the back key again", [](PauseOrders& t) { t.key(); }}},
    {{"a tutorial step that pauses", [](PauseOrders& t) { t.tutorialPauses(true); }},
     {"OnPause", [](PauseOrders& t) { t.onPause(); }},
     {"the pause dialog closed", [](PauseOrders& t) { t.game.press("pop_paused/btnContinue"); }},
     {"the step passed", [](PauseOrders& t) { t.tutorialPauses(false); }}},
    {{"the pause button", [](PauseOrders& t) { t.game.press("btnPause"); }},
     {"a tutorial step that pauses", [](PauseOrders& t) { t.tutorialPauses(true); }},
     {"the step passed under the dialog", [](PauseOrders& t) { t.tutorialPauses(false); }},
     {"its Continue", [](PauseOrders& t) { t.game.press("pop_paused/btnContinue"); }}},
    {{"the pause button", [](PauseOrders& t) { t.game.press("btnPause"); }},
     {"its dialog taken away without closing",
      [](PauseOrders& t) {
          // The dialog is unloaded without hide or a touch on Continue, so the world must be let
          // go by its disappearance alone.
          t.game.app().mgr_popup.unloadScene("pop_paused");
          t.game.wait(50ms);
      }}},
    {{"a death",
      [](PauseOrders& t) {
          t.dieAtOnce();
          t.game.untilPopup("pop_defeat");
      }},
     {"OnPause over the dead", [](PauseOrders& t) { t.onPause(); }},
     {"the gem shop over the defeat", [](PauseOrders& t) { t.game.press("btnRebornGems"); }},
     {"the shop closed", [](PauseOrders& t) { t.game.press("pop_shop/btnClose"); }}},
};

TEST_F(PauseOrders, LeaveTheWorldStillExactlyWhileAPopupThatPausedItIsOpen) {
    for (const std::vector<Step>& order : kOrders) {
        SCOPED_TRACE(order.front().first);
        for (const auto& [name, step] : order) {
            try {
                step(*this);
            } catch (const std::exception& refused) {
                // A step may throw, for instance when its button cannot be pressed. The steps
                // after it build on it, so the whole test ends here with the name of the step.
                return ADD_FAILURE() << name << ": " << refused.what();
            }
            expectConsistent(name);
        }
        // This comes before the check for open popups, because after a death the defeat popup is
        // still there.
        if (battle().isGameOver()) return;  // the last order ends in a death
        EXPECT_THAT(game.popups(), IsEmpty());
        // Nothing leaves him standing: he walks on, or fights the monster that he has reached by now.
        const bool goesOn =
            hero().walkState() == WalkState::walk || hero().actionState() != ActionState::idle;
        EXPECT_TRUE(goesOn) << "after " << order.back().first;
    }
}

TEST_F(PauseOrders, ADialogThatClosesForTheTitleLeavesTheBattleInsteadOfResumingIt) {
    // An empty scene stands for the title, so that the way there is tested without the title's own
    // behaviour.
    game.platform().scenes.define("scn_mainmenu", [](const std::any&) { return std::make_unique<Scene>(); });
    game.press("btnPause");
    game.untilPopup("pop_paused");
    Popup* paused = game.app().mgr_popup.find("pop_paused");
    // The dialog closes with a result, BackToMainmenu, instead of the plain close that the orders
    // above use. The battle must act on that result and leave, with no popup carried over to the
    // title.
    game.platform().loop.dispatch([&] { paused->hide(Effect::fade, 200ms, BackToMainmenu{}); });
    game.untilScene("scn_mainmenu");
    EXPECT_THAT(game.popups(), IsEmpty());
}

}  // namespace
}  // namespace bw
