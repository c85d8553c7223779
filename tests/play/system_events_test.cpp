/*
 * Sends the game a suspend and a resume with a calendar jump between them, then checks the saved
 * last_suspend_time, the uploads of the save and the scene that comes of it. The fixture runs the
 * game against a stub server, whose recorded requests are counted by path. Both tests set
 * tour_step themselves, since the stamp depends on it.
 */
#include "support/game.h"
#include "support/stub_server.h"

namespace bw {
namespace {

using namespace testing;

/// Away from the game, with the calendar running on meanwhile.
void goAway(test::Game& game, std::int64_t seconds) {
    game.platform().system.send(SystemEvent::applicationSuspend);
    game.platform().calendar.skip(seconds);
    game.platform().system.send(SystemEvent::applicationResume);
    game.wait(600ms);
    game.settle();
}

AppOptions onServer(const test::TempDir& dir, test::StubServer& server) {
    server.answer("/ad/", {.body = R"({"list":[]})"});
    AppOptions options = test::gameOptions(dir, DeviceKind::ios);
    options.server = server.url();
    return options;
}

struct SystemEvents : Test {
    SystemEvents() {
        game.untilScene("scn_mainmenu");
        game.values().set("level", 5);
    }

    double stamp() { return game.values().getInt("last_suspend_time"); }

    int uploads() const {
        return static_cast<int>(
            std::ranges::count(server.requests(), "/cloud/sync.php", &test::StubRequest::path));
    }

    // The order matters: the game's options are made from the server and the directory, so both
    // must exist first.
    test::StubServer server;
    test::TempDir dir;
    test::Game game{onServer(dir, server)};
};

TEST_F(SystemEvents, ASuspendStampsTheTimeOnceAndOnlyAfterTheTutorial) {
    game.app().cloud.Upload_Allowed = true;
    game.values().set("tour_step", 0);
    goAway(game, 120);
    EXPECT_EQ(stamp(), 0);
    EXPECT_EQ(uploads(), 1) << "the save goes up all the same";

    game.values().set("tour_step", 99);
    // Read before leaving, because the suspend is sent before the calendar skips: the stamp must
    // hold the start of the absence, not its end 120 seconds later.
    const auto first = game.game().getTimeStamp();
    goAway(game, 120);
    EXPECT_EQ(stamp(), first);
    goAway(game, 120);
    EXPECT_EQ(stamp(), first) << "a pending stamp is never overwritten";
}

TEST_F(SystemEvents, AResumeOpensTheIdleRewardOnlyInTheHallAndAfterAWholeMinute) {
    game.values().set("tour_step", 99);
    goAway(game, 600);
    EXPECT_EQ(game.scene(), "scn_mainmenu") << "the title is no place for it";

    game.platform().scenes.gotoScene("scn_hall");
    game.untilScene("scn_hall");
    game.settle();
    EXPECT_EQ(stamp(), 0) << "the hall clears it";
    goAway(game, 30);
    EXPECT_EQ(game.scene(), "scn_hall");

    // Drops whatever stamp the 30 seconds left, since a pending one is kept and would make the
    // absence longer than the 90 seconds meant here.
    game.values().set("last_suspend_time", 0);
    goAway(game, 90);
    EXPECT_EQ(game.scene(), "scn_suspend");
}

}  // namespace
}  // namespace bw
