/*
 * Blends straight-alpha colours in floating point and brings each result back to a byte through
 * `channel`.
 */
#include "bake/paint/colour.h"

#include <algorithm>
#include <cmath>

namespace bw::bake {

// The clamp comes before the cast, because converting a value outside the byte's range is
// undefined.
std::uint8_t channel(double value) {
    return static_cast<std::uint8_t>(std::clamp(value + 0.5, 0.0, 255.0));
}

Rgba mix(Rgba from, Rgba to, double amount) {
    const auto between = [&](double a, double b) { return channel(a + (b - a) * amount); };
    return {between(from.r, to.r), between(from.g, to.g), between(from.b, to.b), from.a};
}

Rgba faded(Rgba colour, double alpha) {
    colour.a = channel(colour.a * alpha);
    return colour;
}

Rgba over(Rgba top, Rgba bottom) {
    if (top.a == 0) return bottom;
    if (top.a == 255 || bottom.a == 0) return top;
    const double alpha = top.a + bottom.a * (255 - top.a) / 255.0;
    // The upper colour weighs by its share of the joint alpha, as colours are not premultiplied.
    Rgba result = mix(bottom, top, top.a / alpha);
    result.a = channel(alpha);
    return result;
}

Rgba shade(const Ramp& ramp, double level) {
    return ramp[static_cast<std::size_t>(std::clamp(level, 0.0, ramp.size() - 1.0))];
}

}  // namespace bw::bake
