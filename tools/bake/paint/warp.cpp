/*
 * Bends pictures through one 2 by 2 matrix, which each public function supplies. The path in
 * warped is to strip the ink outline, find the box that the result needs, fetch a colour for each
 * of its pixels through the inverse matrix, and then draw the outline again and trim.
 */
#include "bake/paint/warp.h"

#include "bake/paint/luck.h"

namespace bw::bake {
namespace {

/// Takes (x, y) to (xx * x + xy * y, yx * x + yy * y).
struct Matrix {
    double xx, xy, yx, yy;
};

Canvas withoutOutline(const Canvas& picture) {
    Canvas fill = picture;
    picture.box().each([&](int x, int y) {
        // Ink counts as outline only where a side neighbour is empty; ink inside the picture
        // stays. Tests read the untouched picture, so one removal cannot expose the next pixel.
        const bool inner = picture.covers(x - 1, y) && picture.covers(x + 1, y) && picture.covers(x, y - 1) &&
                           picture.covers(x, y + 1);
        if (!inner && picture.at(x, y) == kInk) fill.set(x, y, {});
    });
    return fill;
}

/// A pixel's corner takes the colour that its two neighbours there agree on, which keeps slopes from fraying.
Rgba colourNear(const Canvas& picture, double u, double v) {
    const int x = nearest(u), y = nearest(v), dx = u < x ? -1 : 1, dy = v < y ? -1 : 1;
    const Rgba beside = picture.at(x + dx, y);
    // At (2.4, 3.3) the offsets add up to 0.7, so (3, 3) and (2, 4) are compared. The tests on the
    // far sides keep one-pixel lines from being swallowed.
    const bool corner = std::abs(u - x) + std::abs(v - y) > 0.55 && beside == picture.at(x, y + dy) &&
                        beside != picture.at(x - dx, y) && beside != picture.at(x, y - dy);
    return corner ? beside : picture.at(x, y);
}

Canvas warped(const Canvas& picture, const Matrix& m) {
    const Canvas fill = withoutOutline(picture);
    const Box from = fill.box().grown(1);
    Box to;
    for (const int x : {from.left, from.right()})
        for (const int y : {from.top, from.bottom()})
            to = to.united({nearest(m.xx * x + m.xy * y), nearest(m.yx * x + m.yy * y), 1, 1});

    Canvas result(to);
    // Must not be 0: it is 1 for leaning and tilting, and across * up for stretching.
    const double area = m.xx * m.yy - m.xy * m.yx;
    // Going from target to source leaves no holes when the picture grows.
    to.each([&](int x, int y) {
        result.set(x, y, colourNear(fill, (m.yy * x - m.xy * y) / area, (m.xx * y - m.yx * x) / area));
    });
    // A picture that had no outline does not gain one.
    if (fill != picture) result = result.outlined();
    return result.reframed(result.coveredBox());
}

}  // namespace

Canvas stretched(const Canvas& picture, double across, double up) {
    return warped(picture, {across, 0, 0, up});
}

Canvas shrunk(const Canvas& picture, double share) {
    const Point corner = picture.coveredBox().corner();
    return stretched(picture.moved(Point{} - corner), share, share).moved(corner);
}

Canvas leaned(const Canvas& picture, double slope) {
    // With y growing downwards, a row at y = -10 and a slope of 0.5 moves 5 to the right.
    return warped(picture, {1, -slope, 0, 1});
}

Canvas tilted(const Canvas& picture, double degrees) {
    const double cosine = std::cos(degrees * M_PI / 180), sine = std::sin(degrees * M_PI / 180);
    return warped(picture, {cosine, -sine, sine, cosine});
}

}  // namespace bw::bake
