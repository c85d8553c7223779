#include "playtest/exhibits/exhibits.h"

namespace bw::playtest {
namespace {

void askForHelp(Driver& driver) {
    for (const char* key : {"btn_h", "btn_e", "btn_l", "btn_p", "btn_enter"}) driver.tap(key);
}

}  // namespace

Exhibits devtoolExhibits() {
    const Exhibit console = popupExhibit("pop_console", "");
    return {
        console,
        variant(console, "help", askForHelp),
        popupExhibit("common.pop_input", "", R"({"title":"Name","msg":"What shall we call you?"})"),
    };
}

}  // namespace bw::playtest
