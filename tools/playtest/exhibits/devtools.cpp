/*
 * Arranges the console, the input and slide popups and the two test scenes, each as it opens and
 * most of them again after some taps. The helpers only act on a screen that is already up, so they
 * are passed to variant(), which opens it first and lets it rest afterwards.
 */
#include "playtest/exhibits/exhibits.h"

namespace bw::playtest {
namespace {

// Each key is looked up by its node id when its turn comes, and a key that is not on show then
// makes tap() throw Refused.
void typeAName(Driver& driver) {
    for (const char* key : {"key_↑", "key_A", "key_↑", "key_D", "key_A", "key_space", "key_.?123", "key_7"})
        driver.tap(key);
}

void askForHelp(Driver& driver) {
    // The word is tapped on the console's own buttons; no key events are sent.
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
    // With no scene named, the console opens over whatever the game shows after its start.
    const Exhibit console = popupExhibit("pop_console", "");
    const Exhibit input =
        popupExhibit("common.pop_input", "scn_hall", R"({"title":"input.name","msg":"input.ask_name"})");
    const Exhibit slides = popupExhibit("common.pop_slide", "scn_hall");
    const Exhibit testHall = sceneExhibit("scn_testhall");
    // Once the curtain has opened.
    const Exhibit testWorld{"scn_testworld", [](Driver& driver) {
                                sceneExhibit("scn_testworld").arrange(driver);
                                // Comes on top of the rest that sceneExhibit() already allows, 3.7
                                // seconds in all.
                                driver.wait(3s);
                            }};
    return {
        console,
        variant(console, "help", askForHelp),
        input,
        variant(input, "typed", typeAName),
        slides,
        variant(slides, "turned", [](Driver& driver) { driver.tap("btnNext"); }),
        testHall,
        variant(testHall, "boss", summonBoss),
        variant(testHall, "menu", [](Driver& driver) { driver.tap("btnMenu"); }),
        testWorld,
        variant(testWorld, "ledge", hopOntoTheLedge),
    };
}

}  // namespace bw::playtest
