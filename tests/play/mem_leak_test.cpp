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

/// Once the daily bonus, which the hall offers at every return until it is claimed, has been claimed.
void backInTheHall(test::Game& game) {
    game.untilScene("scn_hall");
    game.settle();
    if (game.popups() == std::vector<std::string>{"pop_daily"}) game.press("btnClaim");
    game.settle();
    ASSERT_THAT(game.popups(), IsEmpty());
}

/// From the hall into a battle that the hero wins by itself, and from the victory screen back.
void fightOnce(test::Game& game) {
    // The portal leads to the best stage: let it be one that the hero wins, and not the last, which ends
    // the game.
    game.values().set("best_stage", 1);
    game.player().progress.setStage(1);
    game.press("btnFight");
    game.untilScene("scn_game");
    game.untilScene("scn_stage_finished", 10min);
    game.wait(2s);  // the loot flies into the bag
    for (const std::string& popup : game.popups()) {
        if (popup == "pop_levelup") game.press("pop_levelup/btnOK");
    }
    game.press("btnHall");
    backInTheHall(game);
}

TEST_F(LeakFinder, ASecondRoundOfBattleLeavesNothingBehind) {
    playtest::playToMidGame(game.game());
    playtest::enterScene(game, "scn_hall", Json::object());
    backInTheHall(game);
    // A first round loads what a battle draws, and a second what only chance shows: a dodge's green word.
    fightOnce(game);
    fightOnce(game);
    finder.cacheMemory();
    fightOnce(game);
    finder.cacheMemory();
    finder.differCache();
    EXPECT_THAT(report, HasSubstr("object count: \t0\t"));
}

/// The battle's half of the road, as far as this build has one: the victory screen as a won battle enters it.
void winOnce(test::Game& game) {
    playtest::enterScene(game, "scn_stage_finished", {{"monsterId", "big_drip"}, {"stageId", 1}});
    game.untilScene("scn_stage_finished");
    game.wait(1500ms);
    game.press("btnHall");
    backInTheHall(game);
}

TEST_F(LeakFinder, ASecondRoundOfHallVictoryHallLeavesNothingBehind) {
    playtest::playToMidGame(game.game());
    playtest::enterScene(game, "scn_hall", Json::object());
    backInTheHall(game);
    winOnce(game);
    finder.cacheMemory();
    winOnce(game);
    finder.cacheMemory();
    finder.differCache();
    EXPECT_THAT(report, HasSubstr("object count: \t0\t")) << report;
}

}  // namespace
}  // namespace bw
