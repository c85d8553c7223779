/// Colours, and the ramps of five shades that all the art is made of.
#pragma once

#include <array>
#include <cstdint>

namespace bw::bake {

/// Not premultiplied. The default is clear.
struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;

    bool operator==(const Rgba&) const = default;
};

constexpr Rgba kInk{0x1b, 0x14, 0x28, 255};     ///< Every outline.
constexpr Rgba kShadow{0x2c, 0x23, 0x42, 255};  ///< What dimmed things lean to.
constexpr Rgba kWhite{0xfb, 0xfa, 0xf0, 255};

using Ramp = std::array<Rgba, 5>;  ///< Dark to light.

/// Rounded, and held to 0..255.
std::uint8_t channel(double value);

/// Keeps the alpha of `from`. `amount` runs from 0 to 1.
Rgba mix(Rgba from, Rgba to, double amount);

Rgba faded(Rgba colour, double alpha);
Rgba over(Rgba top, Rgba bottom);

/// The shade at a level from 0 to 5, which is held to the ramp's ends.
Rgba shade(const Ramp& ramp, double level);

}  // namespace bw::bake
