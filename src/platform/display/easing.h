/// How a tween's progress, from 0 to 1, follows its time, from 0 to 1.
#pragma once

#include <cmath>
#include <numbers>

namespace bw {

using Easing = double (*)(double);

namespace easing {

inline double linear(double t) {
    return t;
}
inline double inQuad(double t) {
    return t * t;
}
inline double outQuad(double t) {
    return 1 - inQuad(1 - t);
}
inline double inOutQuad(double t) {
    return t < 0.5 ? 2 * inQuad(t) : 1 - 2 * inQuad(1 - t);
}
inline double inQuart(double t) {
    return inQuad(inQuad(t));
}
inline double outQuart(double t) {
    return 1 - inQuart(1 - t);
}
inline double inOutSine(double t) {
    return (1 - std::cos(t * std::numbers::pi)) / 2;
}

/// Goes a tenth too far and comes back.
inline double outBack(double t) {
    constexpr double kOvershoot = 1.70158;
    return 1 + inQuad(t - 1) * ((kOvershoot + 1) * (t - 1) + kOvershoot);
}

}  // namespace easing
}  // namespace bw
