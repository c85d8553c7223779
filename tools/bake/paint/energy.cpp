/// What shines: the smear of a blade, the star of a hit, flames, bolts and beams. All are white where they
/// are hottest and run down their ramp towards the edge, which keeps them readable on any background.
#include "bake/paint/luck.h"
#include "bake/paint/routine.h"

namespace bw::bake {
namespace {

/// Above the ramp's lightest shade comes white.
Rgba heat(const Ramp& ramp, double level) {
    // `shade` stops at the lightest entry of the ramp, so white has to be chosen before it.
    return level >= 5 ? kWhite : shade(ramp, level);
}

/// A band along an ellipse, pointed at both ends and thickest near its head. With age, its tail frays.
Canvas sweep(const Call& call) {
    const double rx = call.length("rx"), ry = call.length("ry"), thickness = call.length("thickness");
    const double from = call.number("from"), span = call.number("to") - from, age = call.share("age");
    // The span is a divisor below.
    if (span == 0) call.fail("from and to must differ");
    const Ramp ramp = call.ramp("ramp");

    Canvas canvas(ovalBox(rx, ry));
    eachInOval(rx, ry, [&](int x, int y, double distance) {
        const double angle = std::atan2((y + 0.5) / ry, (x + 0.5) / rx) * 180 / M_PI;
        // Runs from 0 at `from` to 1 at `to`, in either direction. Taking the fraction of a turn
        // carries the arc over the jump of atan2: from 150 to 210, an angle of -170 is 40 degrees
        // past the start, so it lies at 40 / 60 = 0.67.
        const double along = fraction((span > 0 ? angle - from : from - angle) / 360) * 360 / std::abs(span);
        if (along >= 1) return;
        const double normal = std::hypot((x + 0.5) / (rx * rx), (y + 0.5) / (ry * ry));
        // Estimates the distance to the rim in pixels, by dividing by how fast `distance` grows
        // there. On a circle of radius 40, a distance of 0.9 gives 4.
        const double depth = (1 - distance) * distance / normal;
        // The power moves the thickest place from the middle to about 0.63 of the way. The 0.6
        // keeps the divisor above zero at the pointed ends.
        const double inward = depth / (0.6 + thickness * std::sin(M_PI * std::pow(along, 1.5)));
        const int lane = static_cast<int>(depth / 1.5);
        // Lanes 1.5 pixels wide lose their tails at different speeds. At an age of 0.5, even lanes
        // start somewhere from 0.23 to 0.38 of the way and odd ones from 0.6 to 0.75.
        if (inward >= 1 || along < age * (0.45 + 0.75 * (lane % 2) + 0.3 * luck(1, lane))) return;
        canvas.set(x, y, heat(ramp, 6.3 - 2.7 * inward - 1.1 * (1 - along) - 1.8 * age));
    });
    // Cropping leaves the anchor at the centre of the ellipse.
    return canvas.reframed(canvas.coveredBox());
}

/// Long and short points take turns. Hollowed, only their tips are left, flying off.
Canvas flare(const Call& call) {
    const int radius = call.length("radius"), points = call.length("points"), seed = call.integer("seed");
    const double waist = radius * call.length("waist") / 100.0, hollow = radius * call.share("hollow");
    const double turn = call.number("turn") * M_PI / 180, half = M_PI / points;
    const Ramp ramp = call.ramp("ramp");

    Canvas canvas(Box{0, 0, 1, 1}.grown(radius));
    canvas.box().each([&](int x, int y) {
        const double distance = std::hypot(x, y), angle = std::atan2(y, x) - turn;
        // `point` may be negative, since angles run both ways from 0. Wrapped, it names the same
        // point from either side, so both halves draw the same length.
        const int point = nearest(angle / (2 * half)), which = wrapped(point, points);
        const double aside = std::abs(angle - point * 2 * half);
        const double length = radius * (points > 5 && which % 2 ? 0.62 + 0.15 * luck(seed, which) : 1);
        // Makes `outward` equal 1 along the straight edge from the tip, at `length` on the axis,
        // to the notch, at `waist` half way to the next point.
        const double slope = (1 - waist * std::cos(half) / length) / (waist * std::sin(half));
        const double outward = distance * (std::cos(aside) / length + std::sin(aside) * slope);
        if (outward <= 1 && distance >= hollow)
            canvas.set(x, y, heat(ramp, outward < 0.55 ? 5 : outward < 0.78 ? 4 : 3));
    });
    return canvas;
}

/// A line whose half width runs from `first` to `last`.
void stroke(Canvas& canvas, Point from, Point to, double first, double last, Rgba colour) {
    const Point way = to - from;
    // At least 1, so that a stroke between equal points becomes a dot and not a division by zero.
    const double squared = std::max(1, way.x * way.x + way.y * way.y);
    const int margin = static_cast<int>(std::max(first, last)) + 1;
    Box{from.x, from.y, 1, 1}.united({to.x, to.y, 1, 1}).grown(margin).each([&](int x, int y) {
        const Point here = Point{x, y} - from;
        const double along = std::clamp((here.x * way.x + here.y * way.y) / squared, 0.0, 1.0);
        // Half a pixel is the least half width, so a stroke that tapers to 0 does not break up on
        // the way.
        if (std::hypot(here.x - along * way.x, here.y - along * way.y) <=
            std::max(0.5, std::lerp(first, last, along)))
            canvas.set(x, y, colour);
    });
}

Canvas rays(const Call& call) {
    const int count = call.length("count"), seed = call.integer("seed");
    const double inner = call.number("inner"), outer = call.length("outer"), half = call.number("width") / 2;
    const double spread = call.number("spread"), first = call.number("angle") - spread / 2;
    const Ramp ramp = call.ramp("ramp");

    Canvas canvas(Box{0, 0, 1, 1}.grown(nearest(outer + half) + 1));
    for (int n = 0; n < count; ++n) {
        // Each ray keeps to the middle half of its own slot, so neighbours cannot meet. Six rays
        // over 360 degrees have slots of 60, and the first lies 15 to 45 degrees into its slot.
        const double angle = (first + spread * (n + 0.25 + 0.5 * luck(seed, n)) / count) * M_PI / 180;
        const double reach = 0.72 + 0.28 * luck(seed, n, 1);
        const auto at = [&](double along) {
            const double distance = reach * std::lerp(inner, outer, along);
            return Point{nearest(distance * std::cos(angle)), nearest(distance * std::sin(angle))};
        };
        // The tail swells up to 65 per cent of the way, and the white head narrows from the same
        // width, so the two join without a step.
        stroke(canvas, at(0), at(0.65), 0, half, ramp[3]);
        stroke(canvas, at(0.65), at(1), half, 0, kWhite);
    }
    return canvas.reframed(canvas.coveredBox());
}

/// A row of tongues, tallest in the middle. Each grows, and then its tip breaks off and floats away.
Canvas blaze(const Call& call) {
    const int width = call.length("width"), height = call.length("height"), seed = call.integer("seed");
    const int tongues = width < 20 ? 3 : 5;
    const double phase = call.share("phase"), belly = width * (tongues == 3 ? 0.3 : 0.22);
    const Ramp ramp = call.ramp("ramp");

    // How far inside a drop of that size a point is, from 0 to 1. `up` is measured from the drop's foot.
    const auto inDrop = [](double aside, double up, double half, double tall) {
        if (up <= 0 || up >= tall) return 0.0;
        // A round foot of radius `half`, then a straight taper to the tip. Both give `half` where
        // they meet. With `half` 10 and `tall` 30, the drop is 5 wide to each side at a height of
        // 20.
        const double reach = up < half ? std::sqrt(up * (2 * half - up)) : half * (tall - up) / (tall - half);
        return std::max(0.0, reach - std::abs(aside)) / half;
    };
    Canvas canvas(Box{-width / 2, -height, width, height}.grown(2));
    canvas.box().each([&](int x, int y) {
        // Rows from the anchor down get a negative height, and no flame.
        const double up = -y - 0.5;
        const double bent =
            x + 0.5 + width * 0.09 * up / height * std::sin(2 * M_PI * (phase - 1.6 * up / height));
        double warmth = 1.25 * inDrop(bent, up, width * 0.4, height * 0.66);
        for (int n = 0; n < tongues; ++n) {
            // The outer tongues have a `side` of -1 and 1. Ages are staggered and wrap with the
            // phase, so a full cycle ends where it began.
            const double side = 2.0 * n / (tongues - 1) - 1, age = fraction(phase + evenly(n + seed));
            const double aside = bent - side * (width / 2.0 - belly) * (1 + 0.5 * up / height);
            const double full = height * (0.85 - 0.3 * std::abs(side)), dying = 1 - age;
            const double tongue = inDrop(aside, up - 2 * std::abs(side), belly, full * (0.65 + 0.35 * age));
            const double tip =
                inDrop(aside, up - full * (0.68 + 0.45 * age), belly * 0.45 * dying, full * 0.32 * dying);
            // The warmest shape wins. Warmth is not summed, so overlapping tongues do not burn out
            // to white.
            warmth = std::max({warmth, 0.75 * tongue, 0.4 * tip});
        }
        // White needs a warmth of about 0.9. Tongues stop at 0.75 and tips at 0.4, so only the
        // core drop gets there.
        if (warmth > 0) canvas.set(x, y, heat(ramp, 1.5 + 3.9 * warmth));
    });
    return canvas.reframed(canvas.coveredBox());
}

Canvas thunderbolt(const Call& call) {
    constexpr int kJoints = 9;
    const int height = call.length("height"), reach = call.length("reach"), seed = call.integer("seed");
    const double half = call.number("width") / 2;
    const Ramp ramp = call.ramp("ramp");

    // Joints are counted from the anchor upward and swing from side to side. They depend on
    // nothing but `n` and the call, so every pass below finds the same path. The highest level is
    // 9.85 of 10, which keeps the bolt within its height.
    const auto joint = [&](int n) {
        if (n == 0) return Point{};
        // Short level jumps and long slanting falls.
        const double level = n + (n % 2 ? 0.55 : 0) + 0.3 * luck(seed, n, 1);
        return Point{nearest((n % 2 ? 0.6 : -0.6) * reach * (0.25 + 0.75 * luck(seed, n))),
                     -nearest(height * level / (kJoints + 1))};
    };
    Canvas canvas(Box{-reach, -height, 2 * reach, height}.grown(nearest(half) + 3));
    // The whole bolt is drawn once per colour, widest first. With the loops swapped, the glow of
    // one piece would cover the white core of the piece before it.
    for (const auto& [halo, colour] : {std::pair{2.0, ramp[2]}, {1.0, ramp[3]}, {0.0, kWhite}}) {
        for (int n = 0; n < kJoints; ++n) {
            const Point from = joint(n), to = joint(n + 1);
            stroke(canvas, from, to, half + halo, n + 1 == kJoints ? halo / 2 : half + halo, colour);
            // Joints 2, 5 and 8 send out a side branch, towards the side they already lie on.
            if (n % 3 != 2) continue;
            const int side = from.x > 0 ? reach : -reach;
            const Point knee{side, from.y + 7}, tip{side * 3 / 4, from.y + within(14, 24, luck(seed, n, 2))};
            stroke(canvas, from, knee, (half + halo) * 0.7, halo * 0.6, colour);
            stroke(canvas, knee, tip, halo * 0.6, 0, colour);
        }
    }
    return canvas;
}

/// It thins out upward, and ends in streaks.
Canvas beam(const Call& call) {
    const int width = call.length("width"), height = call.length("height"), seed = call.integer("seed");
    const Ramp ramp = call.ramp("ramp");
    Canvas canvas({-width / 2, -height, width, height + width / 6});
    canvas.box().each([&](int x, int y) {
        const double side = std::abs(x + 0.5) / (width / 2.0);
        // Columns share a top in pairs. The shift rounds down, so -2 and -1 form a pair, whereas
        // dividing by 2 would join -1, 0 and 1.
        const double top = height * (1 - 0.25 * side) * (0.7 + 0.3 * luck(seed, x >> 1)), up = -y / top;
        // Below the anchor, half an ellipse rounds off the foot. The canvas has `width / 6` extra
        // rows for it.
        if (up > 1 || y > width / 6.0 * std::sqrt(std::max(0.0, 1 - side * side))) return;
        canvas.set(x, y, faded(heat(ramp, 5.7 - 2.4 * side), up < 0.6 ? 1 : up < 0.82 ? 0.7 : 0.4));
    });
    return canvas;
}

}  // namespace

Routines energyRoutines() {
    return {
        {"sweep", "rx,ry,from,to,thickness,ramp,age=0", sweep,
         "the smear of a swing; angles are degrees clockwise from the right, the age is in per cent"},
        {"flare", "radius,points,ramp,waist=35,turn=0,hollow=0,seed=1", flare,
         "the star of a hit; waist and hollow are in per cent of the radius"},
        {"rays", "count,inner,outer,ramp,width=1,seed=1,angle=0,spread=360", rays,
         "a fan of sparks that fly outward"},
        {"blaze", "width,height,phase,ramp=fire,seed=1", blaze,
         "flames that stand on the anchor; a phase of 100 is one cycle"},
        {"thunderbolt", "height,reach,width,ramp=blue,seed=1", thunderbolt,
         "lightning that strikes the anchor"},
        {"beam", "width,height,ramp=brass,seed=1", beam, "a pillar of light that stands on the anchor"},
    };
}

}  // namespace bw::bake
