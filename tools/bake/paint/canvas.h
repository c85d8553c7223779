/// Pixels around an anchor. A canvas covers a box of the plane, and (0, 0) is the anchor wherever that box
/// lies, so pictures line up by being drawn in the same coordinates.
#pragma once

#include "bake/paint/box.h"
#include "bake/paint/colour.h"

#include <cmath>
#include <vector>

namespace bw::bake {

class Canvas {
public:
    Canvas() = default;
    explicit Canvas(const Box& box);

    const Box& box() const { return box_; }
    const std::vector<Rgba>& pixels() const { return pixels_; }  ///< Row by row.

    /// Clear outside the box.
    Rgba at(int x, int y) const { return box_.contains(x, y) ? pixels_[indexOf(x, y)] : Rgba{}; }
    bool covers(int x, int y) const { return at(x, y).a != 0; }

    /// Replaces the pixel. As with all drawing, what falls outside the box is dropped.
    void set(int x, int y, Rgba colour);

    /// These blend with what is there.
    void dot(int x, int y, Rgba colour) { set(x, y, over(colour, at(x, y))); }
    void rect(const Box& box, Rgba colour);
    void oval(Point centre, double rx, double ry, Rgba colour);
    void stamp(const Canvas& picture, Point at = {});

    /// Like `stamp`, but the canvas grows to hold the picture.
    void add(const Canvas& picture, Point at = {});

    /// Gives every pixel that is not clear the colour `change(colour)`.
    template <typename Change>
    void recolour(Change change) {
        for (Rgba& pixel : pixels_)
            if (pixel.a != 0) pixel = change(pixel);
    }

    Box coveredBox() const;  ///< The least box around what is not clear.

    [[nodiscard]] Canvas reframed(const Box& box) const;  ///< Padded or cut; the pixels stay where they are.
    [[nodiscard]] Canvas moved(Point by) const;
    [[nodiscard]] Canvas oriented(Orientation orientation) const;
    [[nodiscard]] Canvas zoomed(int factor) const;
    [[nodiscard]] Canvas outlined(Rgba colour = kInk) const;
    [[nodiscard]] Canvas shadowed() const;

    /// From x = 0 to `width`. Whatever leaves one side enters the other, so that copies join.
    [[nodiscard]] Canvas tiling(int width) const;

    bool operator==(const Canvas&) const = default;

private:
    std::size_t indexOf(int x, int y) const {
        return static_cast<std::size_t>(y - box_.top) * box_.width + (x - box_.left);
    }

    Box box_;
    std::vector<Rgba> pixels_;
};

/// The box of an ellipse whose centre is the top left corner of the pixel (0, 0).
inline Box ovalBox(double rx, double ry) {
    return Box::centred(2 * static_cast<int>(std::ceil(rx)), 2 * static_cast<int>(std::ceil(ry)));
}

/// Calls `visit(x, y, distance)` for the pixels of that ellipse. The distance is 0 at the centre and 1 at the
/// rim.
template <typename Visit>
void eachInOval(double rx, double ry, Visit visit) {
    ovalBox(rx, ry).each([&](int x, int y) {
        const double distance = std::hypot((x + 0.5) / rx, (y + 0.5) / ry);
        if (distance < 1) visit(x, y, distance);
    });
}

}  // namespace bw::bake
