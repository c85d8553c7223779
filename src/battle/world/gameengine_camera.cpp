// The camera: it pans by moving the world, and zooms by scaling all of `layerGame`.
#include "battle/world/gameengine.h"

#include "battle/world/obj_player.h"
#include "state/context.h"

namespace bw {
namespace {

// Panning writes the world's own position and zooming runs a transition on `layerGame`, so neither
// overwrites the other. `easeTowards` covers a twentieth of the gap, 0 to 100 giving 5, and jumps
// the last unit, which it would otherwise never finish.
double easeTowards(double from, double to) {
    return std::abs(to - from) <= 1 ? to : from + (to - from) * 0.05;
}

}  // namespace

void GameEngine::followHero() {
    forceCamera(ctx.platform.stage.centre() + Point{cst::CAMERA_OFFSET_X, cst::CAMERA_OFFSET_Y} -
                player_->position());
}

void GameEngine::setCamera(Point to) {
    setPosition({easeTowards(x, to.x), easeTowards(y, to.y)});
}

void GameEngine::focusScale(Millis time, Point scale, Point offset) {
    if (!skillFocus) return;
    const Size screen = ctx.platform.stage.size();
    // With the layer's origin at the top left, the bottom right corner stays put: a width of 480
    // at scale 1.2 moves x by -96, and 576 - 96 is 480 again.
    scaleTrans_ = ctx.transitionSP.to(
        layerGame, {{.time = time,
                     .x = layerGame.orgX + screen.width * (1 - scale.x) + offset.x * scale.x,
                     .y = layerGame.orgY + screen.height * (1 - scale.y) + offset.y * scale.y,
                     .xScale = scale.x,
                     .yScale = scale.y}});
}

void GameEngine::restoreScale(Millis time) {
    focusScale(time, {1, 1});
}

}  // namespace bw
