// The idle reward on the shipped game: earned while the game is away, paid once for each time away.
#include "playtest/mid_game.h"
#include "playtest/screens.h"
#include "support/game.h"
#include "support/save_count.h"

#include <nlohmann/json.hpp>

namespace bw {
namespace {

using namespace testing;

// In seconds, the unit of the time stamps; the idle record counts the same span as 10 minutes.
constexpr std::int64_t kTenMinutes = 600;

struct IdleReward : Test {
    IdleReward() {
        playtest::playToMidGame(game.game());
        enter("scn_hall");
    }

    void enter(const std::string& scene) {
        playtest::enterScene(game, scene, Json::object());
        game.untilScene(scene);
    }

    double coins() { return game.player().purse.getCoins(); }
    // Zero means that no time away is waiting to be paid.
    double stamp() { return game.values().getInt("last_suspend_time"); }

    /// What the record owes, read while the stamp is still pending.
    struct Owed {
        double kills, coins;
    };
    // Has to be called before scn_suspend is entered, since that scene pays the reward and clears
    // the stamp it is worked out from.
    Owed owed() { return {game.player().idle.getIdleKilled(), game.player().idle.getIdleCoin()}; }

    const test::TempDir dir;
    test::Game game{dir};
};

TEST_F(IdleReward, ClosedForTenMinutesThePlayerIsPaidOnceInOneSave) {
    game.restart(playtest::Driver::Ending::closed, kTenMinutes);
    ASSERT_NE(stamp(), 0) << "closing the game stamps the time";
    EXPECT_EQ(game.player().idle.getIdleDuration(), 10);
    const Owed due = owed();
    // Without at least one kill due, the payment checks below could pass with nothing paid at all.
    ASSERT_GE(due.kills, 1);
    const double before = coins();

    // As the title's way into the game opens it.
    const int saves = test::savesDuring(dir, [&] { enter("scn_suspend"); });
    EXPECT_EQ(saves, 1) << "the reward and the clearing of its stamp";
    EXPECT_EQ(coins(), before + due.coins);
    EXPECT_EQ(stamp(), 0);
    EXPECT_EQ(game.text("lblCoins"), Value(due.coins).text());
    EXPECT_THAT(game.text("lblDesc"), HasSubstr(Value(due.kills).text()));
    EXPECT_THAT(game.sounds, Contains("awesome"));

    game.press("btnContinue");
    game.untilScene("scn_hall");
    // The stamp is now 0, so entering the scene a second time must add no coins and show "0".
    enter("scn_suspend");
    EXPECT_EQ(coins(), before + due.coins) << "nothing more without a new stamp";
    EXPECT_EQ(game.text("lblCoins"), "0");
}

TEST_F(IdleReward, ComingBackToTheHallOpensItByItselfOnce) {
    game.platform().system.send(SystemEvent::applicationSuspend);
    game.platform().calendar.skip(kTenMinutes);
    // Read between the skip and the resume: the ten minutes have passed by then, but the hall has
    // not yet paid them out.
    const double before = coins(), due = owed().coins;
    game.platform().system.send(SystemEvent::applicationResume);
    game.untilScene("scn_suspend");
    EXPECT_EQ(coins(), before + due);
    game.press("btnContinue");
    game.untilScene("scn_hall");

    // A resume with no suspend before it leaves no new stamp. The wait that follows gives the hall
    // time to open the reward scene if it were going to.
    game.platform().system.send(SystemEvent::applicationResume);
    game.wait(1s);
    EXPECT_EQ(game.scene(), "scn_hall") << "the hall has cleared the stamp";
}

TEST_F(IdleReward, AClockSetBackPaysNothingAndTakesNothing) {
    const double before = coins(), exp = game.player().level.getExp();
    // The stamp lies 600 seconds in the future, so the time away comes out negative. It has to
    // count as nothing, not as a debt, and the stamp must be cleared all the same.
    game.values().set("last_suspend_time", game.game().getTimeStamp() + kTenMinutes);
    enter("scn_suspend");
    EXPECT_EQ(coins(), before);
    EXPECT_EQ(game.player().level.getExp(), exp);
    EXPECT_EQ(game.text("lblExp"), "0");
    EXPECT_EQ(stamp(), 0);
}

TEST_F(IdleReward, ALongAbsenceRaisesTheLevelAndSaysSoOnce) {
    game.player().level.setLevel(3);
    // A whole day, 86400 seconds, away from a level as low as 3 earns enough experience for at
    // least one level.
    game.values().set("last_suspend_time", game.game().getTimeStamp() - 24 * 3600);
    // Emptying the list first makes the task added next the only one, so no older task can have
    // finished and brought up the craft line.
    game.values().set("craft_task_list", "");
    game.player().crafting.newTask(1);
    const int level = game.player().level.getLevel();
    enter("scn_suspend");
    game.untilPopup("pop_levelup");
    EXPECT_GT(game.player().level.getLevel(), level);
    EXPECT_THAT(game.popups(), ElementsAre("pop_levelup"));
    EXPECT_FALSE(game.node("lblCraft").isVisible) << "the new task is still at work";
}

}  // namespace
}  // namespace bw
