/// A video as its source describes it: shots in which our art moves and fades. docs/assets.md has the form.
#pragma once

#include "bake/paint/box.h"
#include "bake/source.h"

namespace bw::bake {

/// One thing in a shot. Times are frames from the start of the shot.
struct Actor {
    enum class Kind { picture, image, sprite };

    Place place;
    Kind kind = Kind::picture;
    Words subject;  ///< What follows the `=`. Never empty.
    int enters = 0;
    int leaves = 0;                 ///< The first frame without it.
    std::vector<Point> path;        ///< Of its anchor, passed at an even pace while it is there.
    std::vector<double> alphas{1};  ///< Likewise.
    bool once = false;              ///< An animation stops on its last step.
};

struct Shot {
    int frames = 0;
    int fadeIn = 0;  ///< Frames, from black.
    int fadeOut = 0;
    std::vector<Actor> actors;  ///< Back to front.
};

struct Storyboard {
    Box screen{0, 0, 240, 400};
    int zoom = 2;
    std::optional<fs::path> music;
    std::vector<Shot> shots;  ///< Never empty.
};

/// `assets` is where its music is looked for.
Storyboard readStoryboard(const fs::path& file, const fs::path& assets);

}  // namespace bw::bake
