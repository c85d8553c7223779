// What grows large enough to be seen in detail. Plants stand on their anchor; strips begin at x = 0 and tile.

#include "bake/paint/luck.h"
#include "bake/paint/routine.h"

namespace bw::bake {
namespace {

/// Rises at `angle` from the upright and droops ever more towards its tip.
Canvas frond(double length, double angle, const Ramp& ramp, int lightest) {
    Canvas canvas(Box{0, 0, 1, 1}.grown(nearest(length) + 8));
    // Summed over all steps this bends the stem by about 1.6 radians, a quarter turn, whatever its
    // length. It bends to the side that the frond leans to.
    const double droop = (angle < 0 ? -1 : 1) * 3.2 / length;
    const int pitch = length > 30 ? 4 : 3;
    double x = 0, y = 0;
    for (int step = 0; step < length; ++step) {
        const double along = step / length;
        angle += droop * along;
        x += std::sin(angle);
        y -= std::cos(angle);
        // The foot is bare; from there leaflets swell to their longest at about 0.42 of the way
        // and shrink to the tip. At length 40 the longest is 7.5.
        const double leaflet =
            along < 0.15 ? 0 : (1.5 + length * 0.15) * std::sin(M_PI * std::pow(along, 0.8));
        for (const int side : {-1, 1}) {
            const double out = angle + side * 1.15;
            // The side that the stem leans to is its underside and gets one level less.
            const Rgba colour = ramp[lightest - (side * angle > 0)];
            // Each leaflet is a tooth: the rows along the stem grow shorter until the next one begins.
            for (double k = 0; k < leaflet * (1 - 0.9 * (step % pitch > pitch - 3 ? 0.75 : 0)); k += 0.5)
                canvas.set(nearest(x + k * std::sin(out)), nearest(y - k * std::cos(out)), colour);
        }
        canvas.set(nearest(x), nearest(y), ramp[std::min(4, lightest + 1)]);
    }
    // Reads two levels below, so `lightest` must be at least 2.
    return canvas.reframed(canvas.coveredBox()).outlined(ramp[lightest - 2]);
}

Canvas fern(const Call& call) {
    struct Frond {
        double angle, length;
        int lightest;
    };
    // Drawn in this order: the darker, wider fronds come first and the lighter ones go over them.
    // Lengths are shares of the height.
    constexpr Frond kFronds[] = {{-0.42, 1.05, 2}, {0.45, 1.05, 2}, {-1, 0.8, 2},  {1, 0.8, 2},
                                 {0.06, 1.15, 3},  {-0.2, 0.85, 3}, {0.7, 0.7, 3}, {-0.75, 0.62, 3}};
    const int height = call.length("height"), seed = call.integer("seed");
    Canvas canvas;
    int n = 0;
    for (const auto [angle, length, lightest] : kFronds) {
        // Length varies by up to a tenth and the angle by up to 0.1 either way. Each depends only
        // on the seed and the frond's place in the list, so reordering the list changes the plant.
        canvas.add(frond(height * length * (0.9 + 0.2 * luck(seed, n)),
                         angle + (luck(seed, n, 1) - 0.5) * 0.2, call.ramp("ramp"), lightest));
        ++n;
    }
    return canvas;
}

/// Long plates of bark on a column that flares into roots, with moss climbing the lit side.
Canvas trunk(const Call& call) {
    const int width = call.length("width"), height = call.length("height"), seed = call.integer("seed");
    const double mossHeight = call.number("moss");
    const Ramp bark = call.ramp("bark"), moss = call.ramp("leaves");
    const int plates = std::max(2, width / 5);
    Canvas canvas({-2 * width - 4, -height, 4 * width + 8, height});
    for (int up = 0; up < height; ++up) {
        // The exponential is the flare of the roots. At width 40 the half width is 42 at the foot,
        // about 28 at 14 rows up and 19 at 100, where only the slow taper is left.
        const double half = width * (0.5 - up * 0.0003 + 0.55 * std::exp(-up / (width * 0.36)));
        // Lets the trunk sway by up to 3 pixels.
        const double middle = std::sin(up / 55.0 + seed * 2) * 3;
        for (int x = nearest(middle - half); x <= nearest(middle + half); ++x) {
            const double across = (x - middle) / half;
            // Counts plates from left to right, with a small wave to bend their edges. Adding 2
            // keeps the value positive, so the cast below rounds down.
            const double around = (across + 2) * plates / 2 + 0.3 * std::sin(up / 9.0 + across * 4 + seed);
            // Each plate has its own shift, so the pieces of 17 rows do not break at the same
            // height across the trunk.
            const int plate = static_cast<int>(around), rise = up + within(0, 40, luck(seed, plate));
            // A crack is the first pixel of a plate's left side, and about a quarter of the pieces
            // go without.
            const bool crack =
                (around - plate) * 2 * half / plates < 1 && luck(seed, plate, rise / 17) < 0.75;
            const double light =
                (across < -0.9 ? 2.2 : 2.5 - 1.5 * across) + 0.5 * luck(seed, plate, rise / 17, 1);
            // With moss at 100, the line is 90 at the left edge and 0 at the right, plus up to 35
            // by chance. Halving x makes tufts two pixels wide.
            const double mossLine = mossHeight * (0.45 - 0.45 * across + 0.35 * luck(seed, x / 2, 0, 2));
            const Rgba wood = shade(bark, std::min(light, 3.9) - 0.3);
            canvas.set(x, -1 - up,
                       up < mossLine ? shade(moss, light - 0.4 - crack * 0.6)
                       : crack       ? mix(wood, bark[0], 0.55)
                                     : wood);
        }
    }
    return canvas.reframed(canvas.coveredBox());
}

/// Slanting plots, parted by hedges, on a rolling hill.
Canvas fields(const Call& call) {
    constexpr int kPlotDepth = 9, kPlotWidth = 44;
    const int width = call.length("width"), height = call.length("height"), seed = call.integer("seed");
    const double relief = call.number("relief");
    const std::vector<Rgba> crops = call.colours("crops", 1);
    const Rgba hedge = call.colour("hedge");
    // The extra rows leave room for hills that rise above `height`.
    const int plots = std::max(1, width / kPlotWidth), tallest = height + nearest(1.5 * relief) + 2;
    Canvas canvas({0, -tallest, width, tallest});
    canvas.box().each([&](int x, int y) {
        const double swell = ripple(x, width, 320, seed) + 0.4 * ripple(x, width, 130, 2 * seed);
        // The swell has its full effect near the horizon and none at y = 0, so the lower edge
        // stays level. A positive swell lowers the ground.
        const int depth = y + height - nearest(relief * swell * -y / height), row = depth / kPlotDepth;
        if (depth < 0) return;
        // Rows slant in opposite directions by turns. Wrapping at the width lets a plot cut by the
        // right edge go on at the left.
        const int along = wrapped(x + depth * (row % 2 ? 3 : -2) + row * 17, width);
        const int plot = along * plots / width;
        const Rgba crop = crops[within(0, static_cast<int>(crops.size()), luck(seed, plot, row))];
        // The first three pixels of each plot are hedge: with width 100 and two plots, 0 to 2 and
        // 50 to 52. Lines between rows are hedge too, but not the horizon.
        const bool border = along * plots % width < 3 * plots || (row > 0 && depth % kPlotDepth == 0);
        // Chosen per plot: somewhat under half have furrows, two pixels in every six.
        const bool furrow = luck(seed, plot, row, 1) < 0.45 && along % 6 < 2;
        canvas.set(x, y, mix(crop, hedge, border ? 0.7 : furrow ? 0.16 : 0));
    });
    return canvas;
}

}  // namespace

Routines woodlandRoutines() {
    return {
        {"fern", "height,ramp=leaf,seed=1", fern, "a fan of fronds"},
        {"trunk", "width,height,seed=1,moss=0,bark=wood,leaves=leaf", trunk,
         "a tree too tall to show its crown, mossy up to that height"},
        {"fields", "width,height,crops,hedge,relief=6,seed=1", fields,
         "a strip of farmland above y = 0; crops are colour/colour/..."},
    };
}

}  // namespace bw::bake
