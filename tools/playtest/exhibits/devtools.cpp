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

}  // namespace

Exhibits devtoolExhibits() {
    const Exhibit console = popupExhibit("pop_console", "");
    const Exhibit testHall = sceneExhibit("scn_testhall");
    return {
        console,
        variant(console, "help", askForHelp),
        testHall,
        variant(testHall, "boss", summonBoss),
        variant(testHall, "menu", [](Driver& driver) { driver.tap("btnMenu"); }),
        popupExhibit("common.pop_input", "", R"({"title":"Name","msg":"What shall we call you?"})"),
    };
}

}  // namespace bw::playtest
