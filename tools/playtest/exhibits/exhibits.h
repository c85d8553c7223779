/// What the gallery shows. Every scene and popup needs an exhibit of its own name.
#pragma once

#include "playtest/driver.h"

namespace bw::playtest {

/// One picture. Each starts from a game of its own, in mid-game.
struct Exhibit {
    std::string name;
    std::function<void(Driver&)> arrange;
};

using Exhibits = std::vector<Exhibit>;

Exhibits exhibits();

/// A scene, or a popup over a scene, with parameters as `playtest drive` takes them.
Exhibit sceneExhibit(const std::string& scene, const std::string& params = "{}");
Exhibit popupExhibit(const std::string& popup, const std::string& over, const std::string& params = "{}");

/// Another picture of the same screen, after something more has been done on it.
Exhibit variant(const Exhibit& base, const std::string& suffix, const std::function<void(Driver&)>& more);

/// The same screen, on a save changed before it opens.
Exhibit given(const std::string& suffix, const std::function<void(MgrGame&)>& change, const Exhibit& base);

// One for each file of this folder.
Exhibits battleExhibits();
Exhibits bagExhibits();
Exhibits browserExhibits();
Exhibits hallExhibits();
Exhibits devtoolExhibits();
Exhibits frontExhibits();
Exhibits overlayExhibits();
Exhibits progressExhibits();
Exhibits resultExhibits();
Exhibits workshopExhibits();
Exhibits extraExhibits();

}  // namespace bw::playtest
