/*
 * Checks how achievements and scores reach the game network depending on the login, and when the
 * rating reminder appears. The network test starts the game three times on one folder, so what the
 * first run saves is there for the next. The reminder test answers alerts and watches whether
 * another one follows.
 */
#include "common/services/mgr_gamenetworks.h"
#include "common/services/services.h"
#include "support/test_core.h"

#include <gmock/gmock.h>

namespace bw {
namespace {

using namespace testing;

TEST(GameNetworks, AnAchievementWonWhileLoggedOutIsReportedOnceAfterTheNextLogin) {
    const test::TempDir dir;
    struct Run {
        bool loginWorks;
        std::vector<std::string> commands;
        std::string callbacks;
    };
    // The first run cannot log in, the second reports the saved achievement, and the third must
    // not report it again although unlock is called once more. Naming the type on the first
    // element is enough to deduce the list.
    for (const Run& run : {Run{false, {"init"}, "out out "},
                           {true, {"init", "unlockAchievement", "setHighScore", "show"}, "out in "},
                           {true, {"init", "setHighScore", "show"}, "out in "}}) {
        test::Started<> core(dir, DeviceKind::ios);
        GameNetwork network(core.platform.loop);
        network.acceptsLogin = run.loginWorks;
        MgrGameNetworks mgr(core, network);
        mgr.init();
        core.platform.system.send(SystemEvent::applicationStart);

        std::string callbacks;
        // Even a login that works gives "out" first and "in" once the network has answered.
        mgr.checkGameCenterLogin([&] { callbacks += "in "; }, [&] { callbacks += "out "; });
        EXPECT_FALSE(mgr.unlock("first_spring"));
        core.platform.run(1s);
        // A score of 0 is refused even when logged in, so setHighScore appears once, for the 7.
        EXPECT_FALSE(mgr.setScore(0));
        EXPECT_EQ(mgr.setScore(7), run.loginWorks);
        mgr.showBoard();

        std::vector<std::string> commands;
        for (const auto& request : network.requests) commands.push_back(request.command);
        EXPECT_EQ(commands, run.commands);
        EXPECT_EQ(callbacks, run.callbacks);
    }
}

TEST(RatingReminder, ComesOnlyWhenSwitchedOnAndUntilItIsSettled) {
    for (const int lastAnswer : {1, 2}) {
        const test::TempDir dir;
        test::Started<Services> game(dir);
        int rated = 0;
        // Asks twice but answers one alert. A second alert left waiting would make the final
        // ask(1) return true, so this also checks that reminders do not pile up.
        const auto ask = [&](int button) {
            game.mgr_remindercheck.checkReminder([&] { ++rated; });
            game.mgr_remindercheck.checkReminder();
            return game.platform.alerts.answer(button);
        };
        EXPECT_FALSE(ask(1));
        game.mgr_settings.set("rate_alert", true);
        // Button 3 only puts the reminder off, so it comes again; 1 and 2 both settle it, and 1
        // alone runs the callback.
        EXPECT_TRUE(ask(3));
        EXPECT_TRUE(ask(lastAnswer));
        EXPECT_FALSE(ask(1));
        EXPECT_EQ(rated, lastAnswer == 1);
    }
}

}  // namespace
}  // namespace bw
