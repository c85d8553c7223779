#include "playtest/exhibits/exhibits.h"

#include "battle/screens/battle_scene.h"
#include "battle/world/obj_player.h"
#include "playtest/battle_report.h"
#include "playtest/screens.h"

#include <nlohmann/json.hpp>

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
        overBattle("pop_paused"),
        overBattle("pop_defeat"),
        sceneExhibit("scn_defeat"),
    };
}

}  // namespace bw::playtest
