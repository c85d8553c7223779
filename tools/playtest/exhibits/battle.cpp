#include "playtest/exhibits/exhibits.h"

namespace bw::playtest {
namespace {

/// Past its curtain, with the hero on its way.
constexpr Millis kUnderWay = 3s;

Exhibit battle() {
    return {"scn_game", [](Driver& driver) {
                sceneExhibit("scn_game", R"({"stageId": 1})").arrange(driver);
                driver.wait(kUnderWay);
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
