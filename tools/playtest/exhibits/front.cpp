#include "playtest/exhibits/exhibits.h"

namespace bw::playtest {
namespace {

/// The scene, some time after it has come.
Exhibit after(const std::string& scene, Millis time, const std::string& name) {
    return {name, [=](Driver& driver) {
                sceneExhibit(scene).arrange(driver);
                driver.wait(time);
            }};
}

}  // namespace

Exhibits frontExhibits() {
    return {
        // Both marks in place, before the title comes.
        after("scn_splash", 200ms, "scn_splash"),
        // The game's name has dropped into place and the hero has risen.
        after("scn_mainmenu", 2500ms, "scn_mainmenu"),
        popupExhibit("pop_login", "scn_mainmenu"),
        sceneExhibit("scn_opening"),
        after("scn_opening", 9s, "scn_opening-king"),
        after("scn_opening", 18s, "scn_opening-portal"),
        sceneExhibit("scn_gameover"),
        after("scn_gameover", 7s, "scn_gameover-noon"),
    };
}

}  // namespace bw::playtest
