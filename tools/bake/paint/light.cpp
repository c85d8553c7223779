/*
 * Recolours what is already painted: a glow within an oval, a dusk that grows with distance from a
 * centre, and a mist that follows height. Each rounds its smooth measure to a few steps before
 * using it.
 */
#include "bake/paint/light.h"

namespace bw::bake {

void addGlow(Canvas& canvas, Point centre, double rx, double ry, Rgba colour, double strength) {
    // `kLift` lets even black take some light: 45 at full white and full strength.
    constexpr int kSteps = 4, kLift = 45;
    eachInOval(rx, ry, [&](int x, int y, double distance) {
        const double light = strength * std::pow(std::ceil((1 - distance) * kSteps) / kSteps, 1.6);
        const auto lit = [&](int old, int added) {
            return channel(old + (old + kLift) * added / 255.0 * light);
        };
        const Rgba old = canvas.at(centre.x + x, centre.y + y);
        if (old.a == 0) return;
        canvas.set(centre.x + x, centre.y + y,
                   {lit(old.r, colour.r), lit(old.g, colour.g), lit(old.b, colour.b), old.a});
    });
}

void addDusk(Canvas& canvas, Point centre, double rx, double ry) {
    canvas.box().each([&](int x, int y) {
        const double distance = std::hypot((x - centre.x) / rx, (y - centre.y) / ry) + (y & 1) * 0.02;
        // Untouched up to a distance of 4/9, and darkest from 1 on.
        const double step = std::clamp(std::floor(distance * 9) - 3, 0.0, 6.0);
        const auto less = [&](int value, double loss) { return channel(value * (1 - step * loss)); };
        const Rgba old = canvas.at(x, y);
        canvas.set(x, y, {less(old.r, 0.085), less(old.g, 0.095), less(old.b, 0.03), old.a});
    });
}

void addMist(Canvas& canvas, int clearY, int thickY, Rgba colour, double strength) {
    constexpr int kSteps = 5;
    canvas.box().each([&](int x, int y) {
        if (!canvas.covers(x, y)) return;
        // Equal heights would divide by zero, so they count as full depth.
        const double depth =
            thickY == clearY ? 1 : std::clamp(1.0 * (y - clearY) / (thickY - clearY), 0.0, 1.0);
        canvas.set(x, y, mix(canvas.at(x, y), colour, std::floor(depth * kSteps) / kSteps * strength));
    });
}

}  // namespace bw::bake
