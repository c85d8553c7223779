/*
 * Arranges the popups that are paged through, all over the hall: each is shown as it opens and
 * again after taps on its cells or arrows.
 */
#include "playtest/exhibits/exhibits.h"

namespace bw::playtest {

Exhibits browserExhibits() {
    const Exhibit dissolve = popupExhibit("pop_dissolve", "scn_hall");
    const Exhibit select = popupExhibit("pop_select_stage", "scn_hall");
    const Exhibit stages = popupExhibit("pop_stage", "scn_hall");
    return {
        dissolve,
        variant(dissolve, "dissolved", [](Driver& driver) { driver.tap("layerBag/cell2"); }),
        variant(dissolve, "locked",
                [](Driver& driver) {
                    // The pause gives the button time to take the second tap.
                    driver.tap("btnNext");
                    driver.wait(300ms);
                    driver.tap("btnNext");
                }),
        select,
        variant(select, "locked", [](Driver& driver) { driver.tap("btnRight"); }),
        variant(select, "first",
                [](Driver& driver) {
                    // Twelve taps, each with its pause, take over 3.6 seconds of game time. A
                    // hidden or covered btnLeft would make tap() throw, so it must stay in reach
                    // throughout.
                    for (int step = 0; step < 12; ++step) {
                        driver.tap("btnLeft");
                        driver.wait(250ms);
                    }
                }),
        stages,
        variant(stages, "next",
                [](Driver& driver) {
                    for (int step = 0; step < 3; ++step) {
                        driver.tap("btnNext");
                        driver.wait(250ms);
                    }
                }),
    };
}

}  // namespace bw::playtest
