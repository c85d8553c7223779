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

bool isThere(Driver& driver, const fs::path& name) {
    return fs::exists(driver.platform().files.path(Dir::resource, "res/" + name.string()));
}

/// Whether every map that an endless run may draw has its pictures yet.
bool endlessHasArt(Driver& driver) {
    for (const MapRow& map : driver.game().tables().mapData) {
        if (map.id.rfind("dungeon", 0) != 0) continue;
        for (const std::string* image :
             {&map.bg, &map.floor, &map.layers[0].image, &map.layers[1].image, &map.layers[2].image}) {
            if (!image->empty() && !isThere(driver, fs::path(MapRow::kImageFolder) / *image)) return false;
        }
    }
    return true;
}

/// The stage's own, or while their art is missing, whoever can be drawn.
std::vector<std::string> crowdOf(Driver& driver, const StageRow& stage) {
    const auto drawable = [&](const std::string& id) {
        const MonsterRow& row = driver.game().tables().monsterData.at(id);
        return !row.is_boss && (row.sprite.empty() || isThere(driver, "dat/" + row.sprite + ".jsn"));
    };
    std::vector<std::string> kinds;
    std::ranges::copy_if(stage.enemies, std::back_inserter(kinds), drawable);
    if (kinds.empty()) {
        for (const MonsterRow& row : driver.game().tables().monsterData)
            if (drawable(row.id)) kinds.push_back(row.id);
    }
    return kinds;
}

void topUp(BattleScene& battle, const std::vector<std::string>& kinds, Random& random, int crowd) {
    GameEngine& world = battle.world();
    const double heroX = world.player()->x;
    for (int i = world.getMonsterCount(); i < crowd && !kinds.empty(); ++i) {
        const std::string& kind = kinds[static_cast<std::size_t>(random.between(1, std::ssize(kinds)) - 1)];
        world.addMonster(kind, battle.stageData().level, heroX + kFirstAhead + i * kSpacing,
                         random.between(-8, 8));
    }
}

}  // namespace

BenchReport bench(const AppOptions& options, const BenchOptions& wanted) {
    Driver driver(options);
    BenchReport report;
    playToMidGame(driver.game());
    report.endless = endlessHasArt(driver);
    enterScene(driver, "scn_game",
               report.endless ? Json{{"stageId", 1}, {"endless", true}} : Json{{"stageId", 1}});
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
        // A level-up notice would hold the world still until someone read it.
        for (const std::string& popup : driver.app().mgr_popup.openNames())
            driver.app().mgr_popup.unloadScene(popup);
        topUp(*battle, crowdOf(driver, battle->stageData()), random, wanted.crowd);
        stats.setHP(stats.getMaxHP());
        driver.game().playerRec.progress.setStageKilled(0);  // and so no boss ends it
        monsterSlices += battle->world().getMonsterCount();
        ++slices;

        const auto start = std::chrono::steady_clock::now();
        driver.wait(kSlice);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        report.played += kSlice;
    }
    report.wallSeconds = wall;
    report.frames = static_cast<int>(std::lround(report.played / kFrameTime));
    report.speed = wall > 0 ? std::chrono::duration<double>(report.played).count() / wall : 0;
    report.monstersAverage = slices ? static_cast<double>(monsterSlices) / static_cast<double>(slices) : 0;
    report.kills = floorToInt(driver.game().values.getInt("summary_killed") - killsBefore);
    report.errors = driver.errors;
    driver.app().close();
    return report;
}

}  // namespace bw::playtest
