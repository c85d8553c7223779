#include "playtest/exhibits/exhibits.h"

namespace bw::playtest {
namespace {

void typeAName(Driver& driver) {
    for (const char* key : {"key_↑", "key_A", "key_↑", "key_D", "key_A", "key_space", "key_.?123", "key_7"})
        driver.tap(key);
}

void askForHelp(Driver& driver) {
    for (const char* key : {"btn_h", "btn_e", "btn_l", "btn_p", "btn_enter"}) driver.tap(key);
}

}  // namespace

Exhibits devtoolExhibits() {
    const Exhibit console = popupExhibit("pop_console", "");
    const Exhibit input =
        popupExhibit("common.pop_input", "scn_hall", R"({"title":"input.name","msg":"input.ask_name"})");
    const Exhibit slides = popupExhibit("common.pop_slide", "scn_hall");
    return {
        console, variant(console, "help", askForHelp),
        input,   variant(input, "typed", typeAName),
        slides,  variant(slides, "turned", [](Driver& driver) { driver.tap("btnNext"); }),
    };
}

}  // namespace bw::playtest
