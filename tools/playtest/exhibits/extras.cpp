/*
 * Arranges the save slots, the manager and its tabs, and a few single screens. A picture with
 * other parameters on the same popup is given a name by hand, since popupExhibit() would use the
 * popup's name twice.
 */
#include "playtest/exhibits/exhibits.h"

namespace bw::playtest {

Exhibits extraExhibits() {
    const Exhibit credits = sceneExhibit("scn_i");
    const Exhibit slots = sceneExhibit("scn_slot");
    // Leaves slot 2 untouched between the two that are tapped.
    const auto fillTwo = [](Driver& driver) {
        driver.tap("layerSlot1/btnSlot");
        driver.tap("layerSlot3/btnSlot");
        driver.wait(500ms);
    };
    const Exhibit manager = popupExhibit("pop_manager", "scn_hall");
    // Serves as a base in turn: the picture built on it opens the slots, fills two and only then
    // taps a delete button.
    const Exhibit filled = variant(slots, "filled", fillTwo);
    return {
        credits,
        variant(credits, "rolling", [](Driver& driver) { driver.wait(6000ms); }),
        sceneExhibit("scn_lang"),
        slots,
        filled,
        variant(filled, "delete", [](Driver& driver) { driver.tap("layerSlot3/btnDel"); }),
        popupExhibit("pop_gameover", "scn_hall"),
        popupExhibit("pop_herodetail", "scn_hall", R"({"career":1})"),
        {"pop_herodetail-outrider", popupExhibit("pop_herodetail", "scn_hall", R"({"career":2})").arrange},
        manager,
        variant(manager, "bag", [](Driver& driver) { driver.tap("layerBtnInventory/btnTab"); }),
        variant(manager, "skills", [](Driver& driver) { driver.tap("layerBtnSkill/btnTab"); }),
    };
}

}  // namespace bw::playtest
