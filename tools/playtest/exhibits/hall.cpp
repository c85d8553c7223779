#include "playtest/exhibits/exhibits.h"

namespace bw::playtest {
namespace {

/// The hall as it is entered after the save has been changed.
Exhibit hallAfter(const std::string& suffix, const std::function<void(MgrGame&)>& change) {
    return {"scn_hall-" + suffix, [=](Driver& driver) {
                change(driver.game());
                sceneExhibit("scn_hall").arrange(driver);
            }};
}

Exhibit room(const std::string& hall) {
    return hallAfter(hall, [=](MgrGame& game) { game.values.set("current_hall", hall); });
}

}  // namespace

Exhibits hallExhibits() {
    return {
        sceneExhibit("scn_hall"),
        room("skill"),
        room("craft"),
        room("shop"),
        hallAfter("novice", [](MgrGame& game) { game.playerRec.level.setLevel(1); }),
        // The gift that is due opens by itself; behind it the hall shows the gift's button.
        variant(hallAfter("bonus", [](MgrGame& game) { game.values.set("bonus_last_day", 0); }), "closed",
                [](Driver& driver) { driver.tap("btnClose"); }),
        variant(sceneExhibit("scn_hall"), "menu", [](Driver& driver) { driver.tap("btnMenu"); }),
        variant(sceneExhibit("scn_hall"), "ranking",
                [](Driver& driver) {
                    driver.tap("btnMenu");
                    driver.wait(400ms);
                    driver.tap("btnTrophy");
                }),
        popupExhibit("pop_settings", "scn_hall"),
    };
}

}  // namespace bw::playtest
