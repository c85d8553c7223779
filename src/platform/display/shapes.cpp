/*
 * Breaks images, rectangles and lines down into the plain and convex fills that a draw list takes.
 * A rectangle's stroke is a ring between two outlines, one grown and one shrunk by half the
 * stroke's width, and is painted over the fill. A line is a row of separate quads with a triangle
 * at each bend.
 */
#include "platform/display/shapes.h"

#include "platform/display/draw_list.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace bw {
namespace {

constexpr int kStepsPerCorner = 8;

// Keeps the centre. A side that would become negative stops at 0: 10 by 4 grown by -3 is 4 by 0.
Rect grown(const Rect& rect, double by) {
    const double width = std::max(rect.width + 2 * by, 0.0), height = std::max(rect.height + 2 * by, 0.0);
    return {rect.centre().x - width / 2, rect.centre().y - height / 2, width, height};
}

/// Clockwise, and always the same number of points.
std::vector<Point> roundedOutline(const Rect& rect, double radius) {
    // A radius of 0 still gives 36 points, nine on each corner, because `fillRing` pairs two
    // outlines by index.
    radius = std::max(std::min({radius, rect.width / 2, rect.height / 2}), 0.0);
    const Rect hubs = grown(rect, -radius);
    std::vector<Point> outline;
    int quarter = 0;
    for (const Point hub : {Point{hubs.right(), hubs.bottom()}, Point{hubs.left, hubs.bottom()},
                            Point{hubs.left, hubs.top}, Point{hubs.right(), hubs.top}}) {
        for (int step = 0; step <= kStepsPerCorner; ++step) {
            const double angle =
                (quarter + static_cast<double>(step) / kStepsPerCorner) * std::numbers::pi / 2;
            outline.push_back(hub + Point{std::cos(angle), std::sin(angle)} * radius);
        }
        ++quarter;
    }
    return outline;
}

// The strips do not overlap, so a translucent stroke is even at the corners. A box of 20 by 10
// with a stroke of 4 gets two strips of 24 by 4 and two of 4 by 6.
void fillSquareRing(DrawList& list, const Pen& pen, const Rect& outer, const Rect& inner, Color color) {
    const double across = inner.left - outer.left, down = inner.top - outer.top;
    list.fill(pen, {outer.left, outer.top, outer.width, down}, color);
    list.fill(pen, {outer.left, inner.bottom(), outer.width, down}, color);
    list.fill(pen, {outer.left, inner.top, across, inner.height}, color);
    list.fill(pen, {inner.right(), inner.top, across, inner.height}, color);
}

void fillRing(DrawList& list, const Pen& pen, const std::vector<Point>& outer,
              const std::vector<Point>& inner, Color color) {
    for (std::size_t i = 0; i < outer.size(); ++i) {
        const std::size_t next = (i + 1) % outer.size();
        list.fillConvex(pen, std::array{outer[i], outer[next], inner[next], inner[i]}, color);
    }
}

}  // namespace

void Image::paint(DrawList& list, const Pen& pen) const {
    list.image(pen, box(), texture_, source_);
}

void Rectangle::paint(DrawList& list, const Pen& pen) const {
    const double half = strokeWidth / 2;
    const Rect outer = grown(box(), half), inner = grown(box(), -half);
    if (cornerRadius <= 0) {
        list.fill(pen, box(), fill);
        if (half > 0) fillSquareRing(list, pen, outer, inner, stroke);
        return;
    }
    list.fillConvex(pen, roundedOutline(box(), cornerRadius), fill);
    if (half > 0) {
        // Changing the radii along with the boxes keeps the stroke equally wide round the corners.
        fillRing(list, pen, roundedOutline(outer, cornerRadius + half),
                 roundedOutline(inner, cornerRadius - half), stroke);
    }
}

std::optional<Rect> Line::localBounds() const {
    if (points.empty()) return std::nullopt;
    // Starts from the first point, so that the node's origin is not counted in.
    Rect all{points[0].x, points[0].y};
    for (const Point point : points) all = all.united({point.x, point.y});
    return grown(all, strokeWidth / 2);
}

void Line::paint(DrawList& list, const Pen& pen) const {
    std::optional<Point> lastSide;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const Point from = points[i - 1], to = points[i], way = to - from;
        const double length = std::hypot(way.x, way.y);
        // A repeated point has no direction and would divide by zero. `lastSide` stays, so the
        // next stroke still joins the last one drawn.
        if (length == 0) continue;
        const Point side = Point{-way.y, way.x} * (strokeWidth / 2 / length);
        list.fillConvex(pen, std::array{from + side, to + side, to - side, from - side}, stroke);
        if (lastSide) {
            // Closes the notch on the outside of the bend.
            const double outward = lastSide->x * way.x + lastSide->y * way.y > 0 ? -1 : 1;
            // With a stroke of 4, going right and then down gives sides (0, 2) and (-2, 0). The
            // product is positive, so the triangle lies towards (0, -2) and (2, 0), above and to
            // the right.
            list.fillConvex(pen, std::array{from, from + *lastSide * outward, from + side * outward}, stroke);
        }
        lastSide = side;
    }
}

}  // namespace bw
