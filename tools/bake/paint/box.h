/// Whole-pixel geometry. x grows to the right and y downward.
#pragma once

#include <algorithm>

namespace bw::bake {

struct Point {
    int x = 0, y = 0;

    Point operator+(Point other) const { return {x + other.x, y + other.y}; }
    Point operator-(Point other) const { return {x - other.x, y - other.y}; }
    bool operator==(const Point&) const = default;
};

struct Box {
    int left = 0, top = 0, width = 0, height = 0;

    /// With the anchor in its middle.
    static Box centred(int width, int height) { return {-(width / 2), -(height / 2), width, height}; }

    int right() const { return left + width; }  ///< The first column outside.
    int bottom() const { return top + height; }
    Point corner() const { return {left, top}; }
    bool empty() const { return width <= 0 || height <= 0; }
    bool contains(int x, int y) const { return x >= left && x < right() && y >= top && y < bottom(); }

    Box moved(Point by) const { return {left + by.x, top + by.y, width, height}; }
    Box grown(int by) const { return {left - by, top - by, width + 2 * by, height + 2 * by}; }

    Box united(const Box& other) const {
        if (empty() || other.empty()) return empty() ? other : *this;
        const int x = std::min(left, other.left), y = std::min(top, other.top);
        return {x, y, std::max(right(), other.right()) - x, std::max(bottom(), other.bottom()) - y};
    }

    /// Calls `visit(x, y)` for every pixel, row by row.
    template <typename Visit>
    void each(Visit visit) const {
        for (int y = top; y < bottom(); ++y)
            for (int x = left; x < right(); ++x) visit(x, y);
    }

    bool operator==(const Box&) const = default;
};

/// One of the eight ways to lay a picture: mirrored or not, and then turned. The pixel (0, 0) stays put.
struct Orientation {
    bool flipped = false;
    int turns = 0;  ///< Clockwise quarters, 0 to 3.

    static Orientation flipX() { return {true, 0}; }
    static Orientation flipY() { return {true, 2}; }
    static Orientation turned(int quarters) { return {false, quarters & 3}; }

    Orientation then(Orientation next) const {
        return {flipped != next.flipped, (next.turns + (next.flipped ? -turns : turns)) & 3};
    }

    Point apply(Point point) const {
        if (flipped) point.x = -point.x;
        for (int n = 0; n < turns; ++n) point = {-point.y, point.x};
        return point;
    }

    Box apply(const Box& box) const {
        if (box.empty()) return {};
        const Point a = apply(box.corner()), b = apply(Point{box.right() - 1, box.bottom() - 1});
        return Box{a.x, a.y, 1, 1}.united({b.x, b.y, 1, 1});
    }
};

}  // namespace bw::bake
