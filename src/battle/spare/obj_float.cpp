#include "battle/spare/obj_float.h"

#include "platform/display/shapes.h"
#include "state/context.h"

namespace bw {

FloatStep::FloatStep(GameEngine& engine, const FloatSpec& given)
    : spec(given), frames_(engine, [this] { step(); }) {
    setPosition(spec.at);
    size = spec.size;
    if (spec.style == 1) {
        const auto image = engine.ctx.platform.files.folder(Dir::resource) / "images/obj/1.png";
        add<Image>(engine.ctx.platform.textures.load(image));
    }
    body = engine.physics.addBody(*this, {.type = BodyType::kinematic, .size = spec.size, .isSensor = true});
}

Point FloatStep::motion() const {
    if (isPaused) return {};
    return {spec.horizontal ? hDir * spec.speed : 0, spec.vertical ? vDir * spec.speed : 0};
}

void FloatStep::step() {
    if (isPaused) return;
    const Point move = motion();
    x += move.x;
    y += move.y;
    const auto turn = [](double at, double start, double range, double own, int& dir) {
        if (at >= start + range / 2 - own / 2) dir = -1;
        if (at <= start - range / 2 + own / 2) dir = 1;
    };
    if (spec.horizontal) turn(x, spec.at.x, spec.range.width, spec.size.width, hDir);
    if (spec.vertical) turn(y, spec.at.y, spec.range.height, spec.size.height, vDir);
}

}  // namespace bw
