/*
 * Takes a snapshot of the running battle as JSON. The scene gives the run's own state, its world
 * the clock, distance, monsters and hero, and the driver's player record the kills and the hero's
 * HP and MP.
 */
#include "playtest/battle_report.h"

#include "battle/screens/battle_scene.h"
#include "battle/world/obj_monster.h"
#include "battle/world/obj_player.h"

#include <nlohmann/json.hpp>

namespace bw::playtest {

BattleScene* currentBattle(Driver& driver) {
    // A current scene of another type, or a null one, comes out of the cast as null.
    return dynamic_cast<BattleScene*>(driver.platform().scenes.current());
}

Json battleReport(Driver& driver) {
    BattleScene* battle = currentBattle(driver);
    if (!battle) return nullptr;
    const GameEngine& world = battle->world();
    const Stats& stats = driver.game().playerRec.stats;
    Json out{{"stage", battle->stageId()},
             {"map", world.mapID()},
             {"endless", battle->isEndless()},
             {"reward", battle->isRewardRun()},
             {"loaded", battle->isBattleLoaded()},
             {"paused", world.isPaused()},
             {"clock", world.clock().count()},
             {"distance", world.distance()},
             {"kills", driver.game().playerRec.progress.getStageKilled()},
             {"totalEnemy", battle->stageData().total_enemy},
             {"bossesKilled", battle->bossesKilled()},
             {"bossKilled", battle->isBossKilled()},
             {"gameOver", battle->isGameOver()},
             {"rebornUsed", battle->isRebornUsed()}};
    Json monsters = Json::array();
    // The dead that the world still lists are reported too, so the array's length is not the
    // number alive.
    for (const Monster* monster : world.monsters()) {
        monsters.push_back({{"id", monster->monsterData.id},
                            {"x", monster->x},
                            {"hp", monster->hp()},
                            {"dead", monster->isDead()}});
    }
    out["monsters"] = monsters;
    // With no hero in the world the key is left out, not set to null. The action is the
    // enumerator's number, so reordering that enum changes the report.
    if (const Player* hero = world.player()) {
        out["hero"] = {{"x", hero->x},
                       {"y", hero->y},
                       {"hp", stats.getHP()},
                       {"mp", stats.getMP()},
                       {"dead", hero->isDead()},
                       {"victory", hero->isVictory()},
                       {"action", static_cast<int>(hero->actionState())}};
    }
    return out;
}

}  // namespace bw::playtest
