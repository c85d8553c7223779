/// Chance for painters: the same seed gives the same picture on every machine.
#pragma once

#include <cmath>
#include <cstdint>
#include <initializer_list>

namespace bw::bake {

/// From 0 up to 1, and always the same for the same numbers, so it can be asked for any place in any order.
inline double luck(int seed, int a, int b = 0, int c = 0) {
    std::uint64_t hash = 0;
    for (const int part : {seed, a, b, c}) {
        hash = (hash ^ static_cast<std::uint32_t>(part)) * 0x9E3779B97F4A7C15 + 1;
        hash = (hash ^ (hash >> 31)) * 0xBF58476D1CE4E5B9;
        hash ^= hash >> 29;
    }
    return static_cast<double>(hash >> 11) * 0x1p-53;
}

/// From `low` up to but not including `high`.
inline int within(int low, int high, double chance) {
    return low + static_cast<int>((high - low) * chance);
}

inline int nearest(double value) {
    return static_cast<int>(std::lround(value));
}

/// The remainder that is never negative.
inline int wrapped(int value, int period) {
    return (value % period + period) % period;
}

/// From 0 up to 1, for negative values too.
inline double fraction(double value) {
    return value - std::floor(value);
}

/// From 0 up to 1. Unlike luck it never clumps: each `n` falls into the widest gap that those before it left.
inline double evenly(int n) {
    return fraction(n * 0.6180339887);
}

/// A sine of about that wavelength, with a whole number of cycles in `width`, so that a strip tiles.
inline double ripple(int x, int width, double wavelength, double phase) {
    return std::sin(2 * M_PI * std::fmax(1, std::round(width / wavelength)) * x / width + phase);
}

}  // namespace bw::bake
