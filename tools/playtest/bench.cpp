#include "playtest/bench.h"

#include "battle/screens/battle_scene.h"
#include "battle/world/obj_player.h"
#include "playtest/battle_report.h"
#include "playtest/mid_game.h"
#include "playtest/screens.h"

#include <nlohmann/json.hpp>

namespace bw::playtest {
namespace {

constexpr Millis kSlice = 100ms;    ///< Between two top-ups of the crowd.
constexpr double kFirstAhead = 90;  ///< Where the nearest newcomer stands, ahead of the hero.
constexpr double kSpacing = 14;

void topUp(BattleScene& battle, Random& random, int crowd) {
    GameEngine& world = battle.world();
    const StageRow& stage = battle.stageData();
    const double heroX = world.player()->x;
    for (int i = world.getMonsterCount(); i < crowd && !stage.enemies.empty(); ++i) {
        const std::string& kind =
            stage.enemies[static_cast<std::size_t>(random.between(1, std::ssize(stage.enemies)) - 1)];
        world.addMonster(kind, stage.level, heroX + kFirstAhead + i * kSpacing, random.between(-8, 8));
    }
}

}  // namespace

BenchReport bench(const AppOptions& options, const BenchOptions& wanted) {
    Driver driver(options);
    BenchReport report;
    playToMidGame(driver.game());
    enterScene(driver, "scn_game", {{"stageId", 1}, {"endless", true}});
    driver.untilScene("scn_game");
    if (!driver.until([&] { return currentBattle(driver) && currentBattle(driver)->isBattleLoaded(); }))
        throw Refused("the battle did not load");

    Stats& stats = driver.game().playerRec.stats;
    Random& random = driver.platform().random;
    const int killsBefore = driver.game().values.getInt("summary_killed");
    long long monsterSlices = 0, slices = 0;
    double wall = 0;
    for (Millis played{}; played < wanted.played; played += kSlice) {
        BattleScene* battle = currentBattle(driver);
        if (!battle) throw Refused("the battle was left");
        topUp(*battle, random, wanted.crowd);
        stats.setHP(stats.getMaxHP());
        monsterSlices += battle->world().getMonsterCount();
        ++slices;

        const auto start = std::chrono::steady_clock::now();
        driver.wait(kSlice);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        report.played += kSlice;
    }
    report.wallSeconds = wall;
    report.frames = static_cast<int>(report.played / kFrameTime);
    report.speed = wall > 0 ? std::chrono::duration<double>(report.played).count() / wall : 0;
    report.monstersAverage = slices ? static_cast<double>(monsterSlices) / static_cast<double>(slices) : 0;
    report.kills = floorToInt(driver.game().values.getInt("summary_killed") - killsBefore);
    report.errors = driver.errors;
    driver.app().close();
    return report;
}

}  // namespace bw::playtest
