#include "playtest/exhibits/exhibits.h"

#include "battle/screens/battle_scene.h"
#include "battle/world/obj_monster.h"
#include "battle/world/obj_player.h"
#include "playtest/battle_report.h"
#include "playtest/screens.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace bw::playtest {
namespace {

/// Past its curtain, held still at its start, with the hero on its feet before any wave comes.
Exhibit battle() {
    return {"scn_game", [](Driver& driver) {
                enterScene(driver, "scn_game", {{"stageId", 1}});
                const auto loaded = [&] {
                    return currentBattle(driver) && currentBattle(driver)->world().isLoaded();
                };
                if (!driver.until(loaded)) throw Refused("the battle did not load");
                // It has landed by then, and the first wave would come five units further on.
                constexpr double kBeforeTheFirstWave = 15;
                driver.until(
                    [&] { return currentBattle(driver)->world().player()->x >= kBeforeTheFirstWave; });
                currentBattle(driver)->world().pause();
                // The curtain opens on real time.
                if (!driver.until([&] { return currentBattle(driver)->isBattleLoaded(); }))
                    throw Refused("the curtain did not open");
            }};
}

/// Whether every toast is there in full, neither sliding in nor fading out. One that passes over the rows on
/// its way would cover another in the picture.
bool toastsAtRest(Driver& driver) {
    return std::ranges::all_of(driver.platform().stage.overlays().children(),
                               [](const auto& toast) { return toast->alpha >= 1; });
}

/// The boss on its way: its banner at its brightest, its toast at the top, and a skill tapped again too soon.
void bossComing(Driver& driver) {
    BattleScene& fight = *currentBattle(driver);
    GameEngine& world = fight.world();
    const StageRow& stage = fight.stageData();
    driver.game().playerRec.progress.setStageKilled(stage.total_enemy - 1);
    world.resume();
    driver.platform().loop.dispatch(
        [&] { world.addMonster(stage.enemies.front(), stage.level, world.player()->x + 30, 0); });
    const auto bossCame = [&] {
        return std::ranges::any_of(
            world.monsters(), [&](const Monster* monster) { return monster->monsterData.id == stage.boss; });
    };
    if (!driver.until(bossCame, 10s)) throw Refused("the boss did not come");
    // Two quick taps, the second as soon as the button takes another, so that the refusal has come to rest
    // when the banner first lights up; the spoils of the last wave are picked up later.
    driver.tap("btnSkillButton1", kFrameTime);
    driver.wait(TuiButton::kGuard);
    driver.tap("btnSkillButton1", kFrameTime);
    constexpr double kBright = 0.99;
    const auto bright = [&] { return driver.node("sprBossComing").alpha > kBright && toastsAtRest(driver); };
    if (!driver.until(bright, 2s)) throw Refused("the banner did not light up over toasts at rest");
}

Exhibit overBattle(const std::string& popup) {
    return {popup, [=](Driver& driver) {
                battle().arrange(driver);
                popupExhibit(popup, "").arrange(driver);
            }};
}

}  // namespace

Exhibits battleExhibits() {
    return {
        battle(),
        variant(battle(), "menu", [](Driver& driver) { driver.tap("btnMenu"); }),
        {"scn_game-boss",  // not a variant, which would let the banner fade while it comes to rest
         [](Driver& driver) {
             battle().arrange(driver);
             bossComing(driver);
         }},
        overBattle("pop_paused"),
        overBattle("pop_defeat"),
        sceneExhibit("scn_defeat"),
    };
}

}  // namespace bw::playtest
