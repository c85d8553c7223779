#include "playtest/exhibits/exhibits.h"

namespace bw::playtest {
namespace {

void askForHelp(Driver& driver) {
    for (const char* key : {"btn_h", "btn_e", "btn_l", "btn_p", "btn_enter"}) driver.tap(key);
}

void summonBoss(Driver& driver) {
    driver.tap("btnBoss");
    driver.wait(600ms);
}

/// It stands beneath the first ledge, jumps up through it and comes down on it.
void hopOntoTheLedge(Driver& driver) {
    driver.tap("btnJump");
    driver.wait(1s);
}

}  // namespace

Exhibits devtoolExhibits() {
    const Exhibit console = popupExhibit("pop_console", "");
    const Exhibit testHall = sceneExhibit("scn_testhall");
    // Once the curtain has opened.
    const Exhibit testWorld{"scn_testworld", [](Driver& driver) {
                                sceneExhibit("scn_testworld").arrange(driver);
                                driver.wait(3s);
                            }};
    return {
        console,
        variant(console, "help", askForHelp),
        testHall,
        variant(testHall, "boss", summonBoss),
        variant(testHall, "menu", [](Driver& driver) { driver.tap("btnMenu"); }),
        testWorld,
        variant(testWorld, "ledge", hopOntoTheLedge),
        popupExhibit("common.pop_input", "", R"({"title":"Name","msg":"What shall we call you?"})"),
    };
}

}  // namespace bw::playtest
