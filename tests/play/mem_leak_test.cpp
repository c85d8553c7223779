#include "devtools/mem_leak.h"
#include "playtest/mid_game.h"
#include "playtest/screens.h"
#include "support/game.h"

#include <nlohmann/json.hpp>

#include <fmt/core.h>

namespace bw {
namespace {

using namespace testing;

struct LeakFinder : Test {
    test::TempDir dir;
    test::Game game{dir};
    MemLeak finder{game.app()};
    std::string report;
    Handle listening =
        game.app().log.printed.listen([this](const std::string& line) { report += line + '\n'; });
};

TEST_F(LeakFinder, NamesWhatWasLeftBehindAndWhoHoldsIt) {
    finder.init(dir / "report");
    finder.differCache();
    finder.cacheMemory();
    auto& stray = game.platform().stage.overlays().add<Group>();
    stray.id = "stray";
    const int line = __LINE__ + 1;
    stray.scope += game.platform().loop.every(1s, [] {});
    finder.cacheMemory();
    finder.cacheMemory();
    finder.differCache();

    for (const std::string& words :
         {std::string("you don't have cache1"), std::string("please differ them!"),
          std::string("/stray\tdesc:Group\ttype:table"), std::string("object count: \t2\t"),
          fmt::format("[mem_leak_test.cpp:{}]\ttype:function\tref:2\tparent:[registry]\t[globe]", line)}) {
        EXPECT_THAT(report, HasSubstr(words));
    }
    EXPECT_THAT(dir.read("report"), HasSubstr("/stray"));
    EXPECT_FALSE(finder.getCacheByIndex(1));
}

/// From the hall into a battle that the hero wins by itself, and from the victory screen back.
void fightOnce(test::Game& game) {
    game.press("btnFight");
    game.untilScene("scn_game");
    game.untilScene("scn_stage_finished", 10min);
    game.wait(1500ms);
    game.press("btnHall");
    game.untilScene("scn_hall");
}

TEST_F(LeakFinder, ASecondRoundOfBattleLeavesNothingBehind) {
    if (!game.platform().scenes.isDefined("scn_game")) GTEST_SKIP() << "this build has no battle";
    playtest::playToMidGame(game.game());
    playtest::enterScene(game, "scn_hall", Json::object());
    game.untilScene("scn_hall");
    fightOnce(game);
    finder.cacheMemory();
    fightOnce(game);
    finder.cacheMemory();
    finder.differCache();
    EXPECT_THAT(report, HasSubstr("object count: \t0\t"));
}

}  // namespace
}  // namespace bw
