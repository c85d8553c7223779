/*
 * Shifts a kinematic sensor body by a fixed distance in each world frame and turns it round at the
 * ends of its range. The constructor hooks step to the world's frames, and motion reports the same
 * displacement that step applies, zero while paused.
 */
#include "battle/spare/obj_float.h"

#include "platform/display/shapes.h"
#include "state/context.h"

namespace bw {

FloatStep::FloatStep(GameEngine& engine, const FloatTrack& given)
    : track(given), frames_(engine, [this] { step(); }) {
    setPosition(track.at);
    size = track.size;
    if (track.style == 1) {
        const auto image = engine.ctx.platform.files.folder(Dir::resource) / "images/obj/1.png";
        add<Image>(engine.ctx.platform.textures.load(image));
    }
    body = engine.physics.addBody(*this, {.type = BodyType::kinematic, .size = track.size, .isSensor = true});
}

Point FloatStep::motion() const {
    if (isPaused) return {};
    return {track.horizontal ? hDir * track.speed : 0, track.vertical ? vDir * track.speed : 0};
}

void FloatStep::step() {
    if (isPaused) return;
    const Point move = motion();
    x += move.x;
    y += move.y;
    // The range is centred on the start. With start 100, range 200 and own size 40 the centre
    // turns at 180 and at 20. The direction is set, not flipped, so overshooting an end cannot
    // reverse it twice.
    const auto turn = [](double at, double start, double range, double own, int& dir) {
        if (at >= start + range / 2 - own / 2) dir = -1;
        if (at <= start - range / 2 + own / 2) dir = 1;
    };
    if (track.horizontal) turn(x, track.at.x, track.range.width, track.size.width, hDir);
    if (track.vertical) turn(y, track.at.y, track.range.height, track.size.height, vDir);
}

}  // namespace bw
