/// Points, rectangles and transforms. The y axis grows downward and angles are clockwise degrees.
#pragma once

#include <optional>

namespace bw {

struct Point {
    double x = 0;
    double y = 0;

    bool operator==(const Point&) const = default;
    Point operator+(Point other) const { return {x + other.x, y + other.y}; }
    Point operator-(Point other) const { return {x - other.x, y - other.y}; }
    Point operator*(double factor) const { return {x * factor, y * factor}; }
};

struct Size {
    double width = 0;
    double height = 0;

    bool operator==(const Size&) const = default;
};

struct PixelSize {
    int width = 0;
    int height = 0;

    bool operator==(const PixelSize&) const = default;
};

struct Rect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;

    bool operator==(const Rect&) const = default;
    double right() const { return left + width; }
    double bottom() const { return top + height; }
    Point centre() const { return {left + width / 2, top + height / 2}; }

    /// The edges count as inside.
    bool contains(Point p) const { return p.x >= left && p.x <= right() && p.y >= top && p.y <= bottom(); }

    /// The smallest rectangle around both.
    Rect united(const Rect& other) const;

    /// What both cover; rectangles that only touch share one without area.
    std::optional<Rect> intersection(const Rect& other) const;
};

/// Takes (x, y) to (a x + c y + tx, b x + d y + ty).
struct Transform {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    /// Scales, then turns, then moves.
    static Transform of(Point position, double xScale, double yScale, double rotation);

    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

    /// The upright rectangle around the transformed one.
    Rect apply(const Rect& rect) const;

    /// `inner` first, then this.
    Transform operator*(const Transform& inner) const;

    /// Nothing for a scale of 0.
    std::optional<Transform> inverse() const;
};

}  // namespace bw
