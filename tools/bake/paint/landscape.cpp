// Single things stand on their anchor. Strips begin at x = 0 and tile.

#include "bake/paint/luck.h"
#include "bake/paint/routine.h"

namespace bw::bake {
namespace {

/// Flat bands. Each seam is softened by two thin lines rather than by a field of dither.
Canvas sky(const Call& call) {
    const std::vector<Rgba> stops = call.colours("colours", 2);
    const int width = call.length("width"), height = call.length("height");
    // Even bands are pure stops and odd ones an equal mix of two neighbours, so three stops make
    // five bands.
    const int bands = 2 * static_cast<int>(stops.size()) - 1;
    Canvas canvas({0, -height, width, height});
    for (int band = 0; band < bands; ++band) {
        const Rgba colour = mix(stops[band / 2], stops[(band + 1) / 2], 0.5);
        // Multiplying first keeps the rounding from adding up, and the extra row fills what the
        // division drops: 100 rows in 3 bands start at 0, 33 and 66, and 66 + 34 ends at 100.
        const int top = -height + band * height / bands;
        canvas.rect({0, top, width, height / bands + 1}, colour);
        // These two lines lie on the band above, so bands must be painted from the top down.
        canvas.rect({0, top - 2, width, 1}, colour);
        for (int x = 0; x < width; x += 2) canvas.set(x, top - 4, colour);
    }
    return canvas;
}

/// Puffs on a flat base, back to front, each with a lit cap.
Canvas cloud(const Call& call) {
    const std::vector<Rgba> tones = call.colours("tones", 3);
    const int seed = call.integer("seed");
    const double half = call.length("width") / 2.0, height = call.length("height");
    const double largest = std::min(height * 0.42, 12.0);
    // The canvas ends at y = 0. The lowest puffs reach past it, and that cut makes the flat base.
    Canvas canvas({-nearest(half) - 16, -nearest(height) - 8, nearest(2 * half) + 32, nearest(height) + 8});

    const auto puff = [&](int atX, int lift, double radius) {
        eachInOval(radius * 1.2, radius, [&](int x, int y, double) {
            const bool cap = std::hypot((x + radius * 0.2) / 1.2, y + radius * 0.45) < radius * 0.88;
            // Measured from the cloud's base and not from the puff's, so the belly is one wavy
            // line of 1 to 3 pixels through all puffs.
            const bool belly = lift - y <= 2 + std::sin((atX + x) * 0.37);
            canvas.set(atX + x, y - lift, tones[belly ? 0 : cap ? 2 : 1]);
        });
    };
    const double summit = (luck(seed, -1) - 0.5) * half * 0.6;
    // At least two tiers, and below at least two puffs, because one less of each is a divisor.
    const int tiers = std::max(2, nearest(height / largest));
    for (int tier = 0; tier < tiers; ++tier) {
        const double down = static_cast<double>(tier) / (tiers - 1), reach = half * (0.26 + 0.74 * down);
        const int puffs = std::max(2, nearest(2 * reach / (largest * 1.15)) + 1);
        for (int n = 0; n < puffs; ++n) {
            // From the ends inward, so that the big ones lie in front.
            const double side = (n % 2 ? 1 : -1) * (1 - 2.0 * (n / 2) / (puffs - 1));
            const double radius =
                largest * (0.8 + 0.25 * luck(seed, tier, n)) * (1 - 0.62 * down * side * side);
            const double lift = (height - largest) * (1 - down) * (0.65 + 0.35 * luck(seed, tier, n, 1)) +
                                radius * 0.4 * down;
            puff(nearest(summit * (1 - down) + side * (reach - radius * 0.6)), nearest(lift), radius);
        }
    }
    return canvas.reframed(canvas.coveredBox());
}

/// A lit and a shaded face, parted by a zigzag ridge.
Canvas mountain(const Call& call) {
    // They average 1, and the widest step of 1.5 is the one `reach` allows for, so the flanks
    // can't leave the canvas.
    constexpr double kSlopes[] = {0.5, 1, 1, 1.5};
    const int height = call.length("height"), snowDepth = call.integer("snow"), seed = call.integer("seed");
    const double spread = call.number("spread") / 100;
    const Ramp rock = call.ramp("ramp");
    const Rgba snowShade = mix(rock[3], call.palette("violet")[4], 0.25);
    const int reach = nearest(height * 1.5 * spread) + 1;

    Canvas canvas({-reach, -height, 2 * reach, height});
    double left = 0, right = 0, ridge = 0;
    for (int down = 0; down < height; ++down) {
        left -= spread * kSlopes[within(0, 4, luck(seed, down / 4, 0))];
        right += spread * kSlopes[within(0, 4, luck(seed, down / 4, 1))];
        // From row 10 on the ridge turns every five rows. Of each twenty rows the last five go
        // right by 1.5 instead of 1, a net drift of 2.5 times `spread`.
        ridge += spread * (down < 6 ? 0.5 : (down / 5 % 2 ? 1 : -1) * (down % 20 < 15 ? 1 : 1.5));
        for (int x = nearest(left); x < nearest(right); ++x) {
            // Moved well above zero, as `%` would otherwise give negative remainders and spoil the
            // pattern left of the peak.
            const int u = x + 1000 + seed * 5;
            // Runs from -1 to 8.4, so a snow of 20 ends between 19 and 28.4 rows down. Without the
            // test for zero below, bare peaks would get a white tip.
            const double fringe = std::abs(u % 8 - 4) + std::abs(u % 19 - 9) * 0.6 - 1;
            const bool snow = snowDepth > 0 && down < snowDepth + fringe;
            // Creases 17 pixels apart shift left by 0.7 a row. Their width swings between 3.5 and
            // less than nothing, which breaks them into short tapering strokes.
            const bool gully = down > 12 && std::fmod(u + down * 0.7, 17) <
                                                3.5 - std::abs((down + u / 9 * 5) % 22 - 11) * 0.5;
            const bool lit = x < ridge && !gully;
            canvas.set(x, down - height, snow ? (lit ? kWhite : snowShade) : rock[lit ? 2 : 1]);
        }
    }
    return canvas.reframed(canvas.coveredBox());
}

Canvas pineOf(int height, const Ramp& ramp) {
    const int reach = height / 5 + 4;
    Canvas canvas({-reach, -height, 2 * reach + 1, height});
    for (int down = 0; down < height; ++down) {
        // Each tier spreads over five rows and then snaps back: row 4 gives 3.1 and row 5 gives
        // 1.5, so half widths of 3 and 2.
        const int half = nearest(0.5 + down * 0.2 + down % 5 * 0.45);
        for (int x = -half; x <= half; ++x)
            canvas.set(x, down - height, ramp[x < 1 - down % 5 * 0.5 ? 2 : 1]);
    }
    return canvas;
}

Canvas pine(const Call& call) {
    return pineOf(call.length("height"), call.ramp("ramp"));
}

Canvas hills(const Call& call) {
    const int width = call.length("width"), height = call.length("height"), seed = call.integer("seed");
    const int pines = call.integer("pines"), pineHeight = call.length("pineHeight");
    const double relief = call.number("relief"), phase = luck(seed, -1) * 2 * M_PI;
    const Ramp ramp = call.ramp("ramp");
    const auto topAt = [&](int x) {
        return nearest(relief * (ripple(x, width, 240, phase) + 0.5 * ripple(x, width, 70, 2 * phase))) -
               height;
    };

    // Leaves room for the highest crest and for a pine of 1.25 times the height, the most that the
    // loop below makes.
    const int tallest = height + nearest(1.5 * relief) + (pines > 0 ? pineHeight * 5 / 4 : 0);
    Canvas canvas({0, -tallest, width, tallest});
    for (int n = 0; n < pines; ++n) {
        // Pines come before the ground, which then covers the 4 rows by which their feet are sunk.
        const int x = within(0, width, luck(seed, n));
        canvas.add(pineOf(nearest(pineHeight * (0.75 + 0.5 * luck(seed, n, 1))), ramp), {x, topAt(x) + 4});
    }
    for (int x = 0; x < width; ++x) {
        canvas.rect({x, topAt(x), 1, -topAt(x)}, ramp[2]);
        if (pines == 0) canvas.set(x, topAt(x), ramp[3]);
    }
    return canvas.tiling(width);
}

/// Shaded as a ball, but with the light taken once for each small cluster of leaves.
void addFoliage(Canvas& canvas, Point at, double rx, double ry, const Ramp& ramp, int seed) {
    constexpr int kClusterHalves[] = {1, 2, 2, 1, 0};
    Canvas ball(ovalBox(rx, ry).grown(4));
    ball.oval({0, 1}, rx, ry, ramp[0]);
    std::vector<Point> clusters;
    eachInOval(rx, ry, [&](int x, int y, double) {
        // Keeps each third row and each fourth pixel in it, shifted by 2 from row to row like
        // bricks.
        if (y % 3 != 0 || (x + y / 3 * 2) % 4 != 0) return;
        clusters.push_back({x + within(-1, 1, luck(seed, x, y)), y + within(-1, 1, luck(seed, x, y, 1))});
    });
    // Lower clusters first, so that upper ones overlap them. A stable sort fixes the order of
    // equals, which `std::sort` would leave to the library.
    std::stable_sort(clusters.begin(), clusters.end(), [](Point a, Point b) { return a.y > b.y; });
    for (const auto [x, y] : clusters) {
        // Brightest toward the upper left. The middle of the ball gets 4.25 - 2.5 * 0.74, about
        // 2.4, plus up to 0.5 of luck for the whole cluster.
        const Rgba colour =
            shade(ramp, 4.25 - 2.5 * std::hypot(x / rx + 0.35, y / ry + 0.65) + luck(seed, x, y, 2) / 2);
        int row = y - 2;
        for (const int half : kClusterHalves) ball.rect({x - half, row++, 2 * half + 1, 1}, colour);
    }
    canvas.add(ball, at);
}

Canvas bush(const Call& call) {
    const double rx = call.length("width") / 2.0, ry = call.length("height") / 2.0;
    Canvas canvas;
    addFoliage(canvas, {0, -nearest(ry)}, rx, ry, call.ramp("ramp"), call.integer("seed"));
    return canvas.reframed(canvas.coveredBox());
}

Canvas tree(const Call& call) {
    struct Bough {
        double x, y, radius;  ///< In parts of the crown's size.
    };
    constexpr Bough kBoughs[] = {{0.1, -0.6, 0.55},  {-0.55, -0.25, 0.5}, {0.6, -0.15, 0.5}, {0, 0, 0.55},
                                 {-0.75, 0.3, 0.42}, {0.7, 0.35, 0.42},   {-0.1, 0.42, 0.4}};
    const int height = call.length("height"), size = call.length("crown"), seed = call.integer("seed");
    const Ramp bark = call.ramp("bark");

    Canvas canvas({-size - 10, -height, 2 * size + 20, height});
    for (int up = 0; up < height; ++up) {
        // The foot flares: 7 extra pixels at the ground, about 2.6 four rows up, and soon none.
        const double half = size * 0.11 + 7 * std::exp(-up / 4.0);
        const int lean = nearest(std::sin(up / 15.0 + seed) * 2), edge = nearest(half);
        for (int x = -edge; x <= edge; ++x) {
            const bool groove = std::sin(x * 1.9 + std::sin(up / 5.0 + x) * 0.9) > 0.7;
            const bool underCrown = up > height - size * 0.95;
            // Falls from 3.7 on the left to 1.1 on the right. A groove and the crown's shade each
            // take off 1, and the outermost pixels are the outline at 0.
            const double level = std::abs(x) == edge ? 0 : 2.4 - 1.3 * x / half - groove - underCrown;
            canvas.set(x + lean, -1 - up, shade(bark, level));
        }
    }
    // The counter gives each bough its own sway and leaves. It moves on only in the last argument,
    // after `at` has been computed with the old value.
    int n = 0;
    for (const Bough& bough : kBoughs) {
        const auto sway = [&](int axis) { return (luck(seed, n, axis) - 0.5) * 0.2; };
        const Point at{nearest((bough.x + sway(0)) * size), nearest((bough.y + sway(1)) * size) - height};
        addFoliage(canvas, at, bough.radius * size, bough.radius * size * 0.76, call.ramp("leaves"),
                   seed + n++);
    }
    return canvas.reframed(canvas.coveredBox());
}

/// One in each stretch of the strip, so that they neither clump nor march.
Canvas scatter(const Call& call) {
    const Canvas picture = call.picture("picture");
    const int width = call.length("width"), count = call.integer("count"), seed = call.integer("seed");
    Canvas canvas;
    for (int n = 0; n < count; ++n) {
        // A copy stays in its own stretch: with a width of 300 and 3 copies, the second lies from
        // 100 to 200.
        const Point at{nearest((n + luck(seed, n)) * width / count),
                       within(0, call.integer("depth"), luck(seed, n, 1))};
        canvas.add(picture, at);
    }
    return canvas.tiling(width);
}

}  // namespace

Routines landscapeRoutines() {
    return {
        {"sky", "width,height,colours", sky, "a strip of flat bands above y = 0; colours are top/.../bottom"},
        {"cloud", "width,height,seed=1,tones=blue4/blue5/white", cloud, "a cloud; tones are belly/body/cap"},
        {"mountain", "height,snow=0,seed=1,ramp=steel,spread=100", mountain,
         "a peak with that depth of snow"},
        {"hills", "width,height,ramp,relief=4,seed=1,pines=0,pineHeight=14", hills,
         "a rolling strip above y = 0"},
        {"pine", "height,ramp=teal", pine, "a far conifer"},
        {"bush", "width,height,ramp=leaf,seed=1", bush, "a ball of leaves"},
        {"tree", "height,crown,seed=1,leaves=leaf,bark=wood", tree,
         "a broad tree; the height is to the crown's middle"},
        {"scatter", "picture,width,count,seed=1,depth=0", scatter,
         "a strip of copies, up to `depth` below y = 0"},
    };
}

}  // namespace bw::bake
