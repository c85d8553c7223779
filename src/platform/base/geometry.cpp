/*
 * Does the arithmetic of upright rectangles and affine transforms. A transform's first two pairs
 * of numbers are the images of the x and y axes and the last pair is the move; building, chaining
 * and inverting all work on these six values.
 */
#include "platform/base/geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace bw {

Rect Rect::united(const Rect& other) const {
    const double x = std::min(left, other.left);
    const double y = std::min(top, other.top);
    return {x, y, std::max(right(), other.right()) - x, std::max(bottom(), other.bottom()) - y};
}

std::optional<Rect> Rect::intersection(const Rect& other) const {
    const double x = std::max(left, other.left);
    const double y = std::max(top, other.top);
    const Rect shared{x, y, std::min(right(), other.right()) - x, std::min(bottom(), other.bottom()) - y};
    // Rectangles that touch give a width or height of 0 and pass; a gap of 5 between them gives -5
    // and no result.
    if (shared.width < 0 || shared.height < 0) return std::nullopt;
    return shared;
}

Transform Transform::of(Point position, double xScale, double yScale, double rotation) {
    if (rotation == 0) return {xScale, 0, 0, yScale, position.x, position.y};
    double sine = std::sin(rotation * std::numbers::pi / 180);
    double cosine = std::cos(rotation * std::numbers::pi / 180);
    // Quarter turns keep pixel art on its grid only if they are exact.
    if (std::fmod(rotation, 90) == 0) {
        // The cosine of 90 degrees comes out as about 6e-17 and is rounded to 0. The test also
        // holds for -90 and 450.
        sine = std::round(sine);
        cosine = std::round(cosine);
    }
    return {cosine * xScale, sine * xScale, -sine * yScale, cosine * yScale, position.x, position.y};
}

Rect Transform::apply(const Rect& rect) const {
    const Point centre = apply(rect.centre());
    // Absolute values keep the size positive under mirroring and turning: 10 by 4 turned by 90
    // degrees becomes 4 by 10.
    const double width = std::abs(a * rect.width) + std::abs(c * rect.height);
    const double height = std::abs(b * rect.width) + std::abs(d * rect.height);
    return {centre.x - width / 2, centre.y - height / 2, width, height};
}

Transform Transform::operator*(const Transform& inner) const {
    const Point origin = apply(Point{inner.tx, inner.ty});
    return {a * inner.a + c * inner.b,
            b * inner.a + d * inner.b,
            a * inner.c + c * inner.d,
            b * inner.c + d * inner.d,
            origin.x,
            origin.y};
}

std::optional<Transform> Transform::inverse() const {
    const double det = a * d - b * c;
    if (det == 0) return std::nullopt;
    // Scales of 2 and 4 with a move of (10, 0) have a determinant of 8, and invert to scales of
    // 0.5 and 0.25 with a move of (-5, 0).
    return Transform{d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
}

}  // namespace bw
