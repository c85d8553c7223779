/*
 * Stores pixels row by row relative to a box and does all drawing in anchor coordinates. The
 * drawing methods blend through `dot` and end in `set`, which drops what falls outside. The
 * methods that return a canvas build a new one and leave their source alone.
 */
#include "bake/paint/canvas.h"

#include "bake/paint/luck.h"

#include <fmt/core.h>

#include <stdexcept>

namespace bw::bake {
namespace {

// A square of this side has 268,435,456 pixels, or 1 GiB at four bytes each.
constexpr int kLongestSide = 16384;

}  // namespace

// Zero sides are allowed and give no pixels. Negative ones must be refused before the cast below
// turns them into huge sizes.
Canvas::Canvas(const Box& box) : box_(box) {
    if (box.width < 0 || box.height < 0 || box.width > kLongestSide || box.height > kLongestSide)
        throw std::invalid_argument(fmt::format("a picture cannot be {} x {}", box.width, box.height));
    pixels_.resize(static_cast<std::size_t>(box.width) * box.height);
}

void Canvas::set(int x, int y, Rgba colour) {
    if (box_.contains(x, y)) pixels_[indexOf(x, y)] = colour;
}

void Canvas::rect(const Box& box, Rgba colour) {
    box.each([&](int x, int y) { dot(x, y, colour); });
}

void Canvas::oval(Point centre, double rx, double ry, Rgba colour) {
    eachInOval(rx, ry, [&](int x, int y, double) { dot(centre.x + x, centre.y + y, colour); });
}

void Canvas::stamp(const Canvas& picture, Point at) {
    picture.box_.each([&](int x, int y) { dot(at.x + x, at.y + y, picture.at(x, y)); });
}

// Since `united` ignores empty boxes, adding to an empty canvas takes over the picture's box.
void Canvas::add(const Canvas& picture, Point at) {
    const Box needed = box_.united(picture.box_.moved(at));
    if (needed != box_) *this = reframed(needed);
    stamp(picture, at);
}

Box Canvas::coveredBox() const {
    Box covered;
    box_.each([&](int x, int y) {
        if (covers(x, y)) covered = covered.united({x, y, 1, 1});
    });
    return covered;
}

// Blending onto clear pixels returns the upper colour untouched, so this is an exact copy,
// translucent pixels included.
Canvas Canvas::reframed(const Box& box) const {
    Canvas result(box);
    result.stamp(*this);
    return result;
}

Canvas Canvas::moved(Point by) const {
    Canvas result = *this;
    result.box_ = box_.moved(by);
    return result;
}

Canvas Canvas::oriented(Orientation orientation) const {
    Canvas result(orientation.apply(box_));
    box_.each([&](int x, int y) {
        const Point to = orientation.apply(Point{x, y});
        result.set(to.x, to.y, at(x, y));
    });
    return result;
}

Canvas Canvas::zoomed(int factor) const {
    Canvas result({box_.left * factor, box_.top * factor, box_.width * factor, box_.height * factor});
    box_.each([&](int x, int y) { result.rect({x * factor, y * factor, factor, factor}, at(x, y)); });
    return result;
}

// Neighbours are read from this canvas and not from the result; otherwise fresh ink would count as
// covered and spread. Diagonal neighbours do not count, so corners stay open.
Canvas Canvas::outlined(Rgba colour) const {
    Canvas result = reframed(box_.grown(1));
    result.box_.each([&](int x, int y) {
        const bool beside = covers(x - 1, y) || covers(x + 1, y) || covers(x, y - 1) || covers(x, y + 1);
        if (beside && !covers(x, y)) result.set(x, y, colour);
    });
    return result;
}

Canvas Canvas::tiling(int width) const {
    if (width <= 0) throw std::invalid_argument("a strip must have a width");
    Canvas result({0, box_.top, width, box_.height});
    result.stamp(*this);
    // What hangs over goes on top: it is part of something that stood on the strip.
    box_.each([&](int x, int y) {
        if (x < 0 || x >= width) result.dot(wrapped(x, width), y, at(x, y));
    });
    return result;
}

// The mix keeps each pixel's alpha, so translucent parts cast translucent shadows.
Canvas Canvas::shadowed() const {
    Canvas result = moved({0, 1});
    result.recolour([](Rgba pixel) { return mix(pixel, kInk, 1); });
    result.add(*this);
    return result;
}

}  // namespace bw::bake
