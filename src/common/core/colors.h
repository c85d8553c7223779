/// A few colours by name, as red, green and blue from 0 to 255.
#pragma once

#include <array>

namespace bw::colors {

using Rgb = std::array<int, 3>;

constexpr Rgb getColors(int r, int g, int b) {
    return {r, g, b};
}
constexpr Rgb red() {
    return {255, 0, 0};
}
constexpr Rgb blue() {
    return {73, 82, 139};
}
constexpr Rgb yellow2() {
    return {210, 180, 0};
}
constexpr Rgb yellow() {
    return {232, 224, 15};
}
constexpr Rgb green() {
    return {200, 200, 15};
}

}  // namespace bw::colors
