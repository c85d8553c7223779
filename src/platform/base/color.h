/// A colour with its opacity, each from 0 to 1. White by default, which as a tint changes nothing.
#pragma once

namespace bw {

struct Color {
    double r = 1, g = 1, b = 1, a = 1;

    static constexpr Color fromBytes(double r, double g, double b, double a = 255) {
        return {r / 255, g / 255, b / 255, a / 255};
    }

    /// From 0xRRGGBB, as the palette writes it.
    static constexpr Color fromHex(unsigned rgb) {
        return fromBytes(rgb >> 16 & 255, rgb >> 8 & 255, rgb & 255);
    }

    bool operator==(const Color&) const = default;
    constexpr Color operator*(const Color& tint) const {
        return {r * tint.r, g * tint.g, b * tint.b, a * tint.a};
    }
    constexpr Color withAlpha(double alpha) const { return {r, g, b, alpha}; }
};

inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kBlack{0, 0, 0, 1};
inline constexpr Color kClear{0, 0, 0, 0};

}  // namespace bw
