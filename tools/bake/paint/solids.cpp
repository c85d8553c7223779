// Lit bodies that large props are put together from. They stand on their anchor.

#include "bake/paint/luck.h"
#include "bake/paint/routine.h"

namespace bw::bake {
namespace {

/// The level of light on an upright cylinder, from -1 at its left edge to 1 at its right.
double roundLight(double across) {
    // The brightest band lies left of the middle, and the level falls back to 2 at the left rim,
    // which makes the side look round.
    return across < -0.8 ? 2 : across < -0.3 ? 3 : across < 0.35 ? 2 : across < 0.85 ? 1 : 0;
}

Canvas drum(const Call& call) {
    const int width = call.length("width"), height = call.length("height"), course = call.integer("course");
    const Ramp ramp = call.ramp("ramp");
    // The lowest row is y = -1, so the body rests just above the anchor's row.
    Canvas canvas({-width / 2, -height, width, height});
    canvas.box().each([&](int x, int y) {
        const int column = x - canvas.box().left, down = y + height;
        // Takes the middle of the column: at a width of 10 the columns run from -0.9 to 0.9.
        const Rgba face = shade(ramp, roundLight((2.0 * column + 1) / width - 1));
        // The last row of a course is a joint, and each course has one upright joint, alternating
        // so that they do not line up. With width 20 and course 8 it is column 12 in rows 0 to 7
        // and column 6 in rows 8 to 15. Testing course first keeps a course of 0 from being
        // divided by.
        const bool joint =
            course > 0 && (down % course == course - 1 || column == width * (down / course % 2 ? 3 : 6) / 10);
        // The row under a joint catches light; without courses only the top row does.
        const bool edge = course > 0 ? down % course == 0 : down == 0;
        canvas.set(x, y, joint ? mix(face, ramp[0], 0.6) : edge ? mix(face, ramp[4], 0.25) : face);
    });
    return canvas;
}

Canvas dome(const Call& call) {
    const double rx = call.length("width") / 2.0, ry = call.length("height"),
                 rough = call.number("rough") / 100;
    const int seed = call.integer("seed");
    const Ramp ramp = call.ramp("ramp");
    Canvas canvas(ovalBox(rx, ry));
    eachInOval(rx, ry, [&](int x, int y, double distance) {
        const double u = (x + 0.5) / rx, v = (y + 0.5) / ry;
        // Pulls the rim in by up to `rough` of the radius, in waves around the middle.
        const double dent = rough * std::abs(std::sin(std::atan2(v, u) * 3.5 + seed));
        // The rounded coordinates are equal over a patch of pixels, so the whole patch darkens
        // alike and looks like a flat face.
        const double facet = rough * 3 * luck(seed, nearest(u * 2 + v), nearest(v * 2.5 - u * 0.7));
        // Only the upper half is kept. Light is strongest up and to the left, at (-0.35, -0.65) of
        // the radii; the middle of the base gets about 2.5 before the facet is taken off.
        if (y < 0 && distance < 1 - dent)
            canvas.set(x, y, shade(ramp, std::min(3.9, 4.1 - 2.2 * std::hypot(u + 0.35, v + 0.65) - facet)));
    });
    return canvas.reframed(canvas.coveredBox());
}

/// Three facets that meet in a point.
Canvas prism(const Call& call) {
    const int height = call.length("height");
    // At least one row, since the width below is divided by it.
    const double half = call.length("width") / 2.0, tip = std::max(1.0, height * call.number("tip") / 100);
    const Ramp ramp = call.ramp("ramp");
    // An odd width gives the point a column of its own at x = 0.
    Canvas canvas({-nearest(half), -height, 2 * nearest(half) + 1, height});
    canvas.box().each([&](int x, int y) {
        // The half width grows evenly down to the tip's end. With width 10, height 20 and tip 30,
        // the tip is 6 rows: row 1 holds only x = 0, row 3 holds -2 to 2.
        const double down = y + height + 1, across = x / (half * std::min(1.0, down / tip));
        if (std::abs(across) > 1) return;
        // A tip apart from the body is one level lighter. When the tip is the whole height, the
        // levels stay at 1 to 3.
        const bool inTip = down < tip && tip < height;
        canvas.set(x, y, ramp[(across < -0.35 ? 3 : across < 0.35 ? 2 : 1) + inTip]);
    });
    return canvas;
}

/// Corners are `x/y/x/y/...`.
Canvas slab(const Call& call) {
    const std::vector<int> numbers = call.integers("corners");
    if (numbers.size() < 6 || numbers.size() % 2 != 0)
        call.fail("a slab needs three or more corners, as x/y/x/y/...");
    std::vector<Point> corners;
    Box box;
    for (std::size_t i = 0; i < numbers.size(); i += 2) {
        corners.push_back({numbers[i], numbers[i + 1]});
        box = box.united({numbers[i], numbers[i + 1], 1, 1});
    }
    const Rgba colour = call.colour("colour");
    Canvas canvas(box);
    box.each([&](int x, int y) {
        bool inside = false;
        Point a = corners.back();
        for (const Point b : corners) {
            // Counts the edges to the right of the pixel's middle; an odd count is inside. The
            // first test also skips level edges, so b.y - a.y is never 0. Corners 0/0/4/0/4/3/0/3
            // fill 4 by 3 pixels, as the right and bottom limits are left out.
            if ((a.y > y) != (b.y > y) && x + 0.5 < a.x + (y + 0.5 - a.y) * (b.x - a.x) / (b.y - a.y))
                inside = !inside;
            a = b;
        }
        if (inside) canvas.set(x, y, colour);
    });
    return canvas.reframed(canvas.coveredBox());
}

Canvas series(const Call& call) {
    const Canvas picture = call.picture("picture");
    const Point step{call.integer("dx"), call.integer("dy")};
    const int last = call.length("count") - 1;
    // Steps are even, so a box around the first and last copies holds those between, for negative
    // steps too.
    Canvas canvas(picture.box().united(picture.box().moved({step.x * last, step.y * last})));
    // Later copies lie over earlier ones.
    for (int n = 0; n <= last; ++n) canvas.stamp(picture, {step.x * n, step.y * n});
    return canvas;
}

}  // namespace

Routines solidRoutines() {
    return {
        {"drum", "width,height,ramp,course=0", drum, "a column or tank, laid in courses of that height"},
        {"dome", "width,height,ramp,rough=0,seed=1", dome, "half a ball; rough by 15 it is a boulder"},
        {"prism", "width,height,ramp,tip=30", prism,
         "a crystal; with a tip of 100 per cent, a spike or a spire"},
        {"slab", "colour,corners", slab, "a flat shape; corners are x/y/x/y/..."},
        {"series", "picture,count,dx,dy=0", series, "copies at even steps: a fence, a chain, an arcade"},
    };
}

}  // namespace bw::bake
