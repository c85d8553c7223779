// Strips to walk on. They begin at x = 0, hang below y = 0, and tile.

#include "bake/paint/luck.h"
#include "bake/paint/routine.h"

#include <optional>

namespace bw::bake {
namespace {

/// Packed stones: the cells around jittered points, with a joint between them.
class Cobbles {
public:
    // The column count is whole, so that the last stone can meet the first where the strip
    // repeats. A width of 100 with stones of 16 gives 6 columns of about 16.7 pixels.
    Cobbles(int width, int stoneWidth, int stoneHeight, int seed)
        : columns_(std::max(1, width / stoneWidth)), width_(width), stoneHeight_(stoneHeight), seed_(seed) {}

    /// The stone's column and row; nothing in a joint.
    std::optional<Point> stoneAt(int x, int y) const {
        const double u = static_cast<double>(x) * columns_ / width_,
                     v = static_cast<double>(y) / stoneHeight_;
        double closest = 9, second = 9;
        Point stone;
        // Points are jittered, so a pixel's stone may belong to a neighbouring cell. Odd rows are
        // also pushed right by half a column, which is why the search goes two columns left but
        // only one right.
        Box{static_cast<int>(u) - 2, static_cast<int>(v) - 1, 4, 3}.each([&](int i, int row) {
            // Luck is asked with the wrapped column but the distance uses `i`, so a stone cut by
            // the right edge goes on at x = 0.
            const int column = wrapped(i, columns_);
            const double dx = i + 0.1 + 0.8 * luck(seed_, column, row) + (row & 1) * 0.5 - u;
            const double dy = row + 0.15 + 0.7 * luck(seed_, column, row, 1) - v;
            const double distance = std::sqrt(dx * dx + dy * dy);
            // Must come before `closest` changes: when this point wins, the old closest becomes
            // the second, and otherwise the point itself may.
            second = std::min(second, std::max(distance, closest));
            if (distance < closest) stone = {column, row};
            closest = std::min(closest, distance);
        });
        // Where two points are almost equally near lies a joint. The second limit rounds off
        // stones that have a wide gap around them.
        return second - closest > 0.11 && closest < 0.66 ? std::optional(stone) : std::nullopt;
    }

    /// `tonesOf(stone, chance)` gives a stone's underside, face and top edge, or nothing to leave it out.
    template <typename Tones>
    void draw(Canvas& canvas, Tones tonesOf) const {
        canvas.box().each([&](int x, int y) {
            const auto stone = stoneAt(x, y);
            if (!stone) return;
            // This is asked again for each pixel of a stone, so `tonesOf` must give the same
            // answer for the same arguments, or the stone would come out speckled.
            const std::optional<std::array<Rgba, 3>> tones =
                tonesOf(*stone, luck(seed_, stone->x, stone->y, 2));
            // A pixel is top edge if the one above belongs elsewhere, and underside if the one two
            // down and one right does. A joint counts as elsewhere.
            if (tones)
                canvas.set(x, y,
                           (*tones)[stoneAt(x, y - 1) != stone       ? 2
                                    : stoneAt(x + 1, y + 2) != stone ? 0
                                                                     : 1]);
        });
    }

private:
    int columns_, width_, stoneHeight_, seed_;
};

Canvas cobbles(const Call& call) {
    const Ramp ramp = call.ramp("ramp");
    Canvas canvas({0, 0, call.length("width"), call.length("height")});
    canvas.rect(canvas.box(), ramp[0]);
    Cobbles(canvas.box().width, call.length("stoneWidth"), call.length("stoneHeight"), call.integer("seed"))
        .draw(canvas, [&](Point, double chance) {
            // Three faces only: a chance of 0.5 gives floor(1.5) = 1 and so a share of 0.75; the
            // others are 0.5 and 1.
            const Rgba face = mix(ramp[1], ramp[2], 0.5 + std::floor(chance * 3) / 4);
            return std::array{mix(face, ramp[0], 0.35), face, mix(face, ramp[3], 0.6)};
        });
    return canvas;
}

/// Bright and dense at the top, then fewer and darker.
Canvas soil(const Call& call) {
    const int width = call.length("width"), height = call.length("height");
    const Ramp earth = call.ramp("ramp"), rock = call.ramp("rock");
    Canvas canvas({0, 0, width, height});
    canvas.rect(canvas.box(), earth[3]);
    // The deeper band comes second, because each runs down to the foot of the strip and would
    // cover the other.
    for (const auto& [depth, tone] : {std::pair{32, 2}, std::pair{74, 1}}) {
        for (int x = 0; x < width; ++x) {
            const int top =
                depth + nearest(3 * ripple(x, width, 120, depth) + 1.5 * ripple(x, width, 34, depth));
            canvas.rect({x, top, 1, height - top}, earth[tone]);
        }
    }

    // `step` is at most 2, so step + 2 stays inside, and the glint shows only on the top edges of
    // the uppermost stones.
    const std::array ladder{earth[1], earth[2], earth[3], earth[4], call.colour("glint")};
    Cobbles(width, 16, 11, call.integer("seed")).draw(canvas, [&](Point stone, double chance) {
        std::optional<std::array<Rgba, 3>> tones;
        const double depth = stone.y + chance * 2, buried = 0.3 + std::clamp(stone.y * 0.05, 0.0, 0.5);
        const int step = depth < 3.6 ? 2 : depth < 7.6 ? 1 : 0;
        // Tested first, so about 7 in 100 stones are rock at any depth. Of the rest, row 1 loses
        // none, as its limit is -0.025, while row 8 loses those with a chance under 0.5.
        if (chance > 0.93)
            tones = {mix(rock[1], earth[2], buried), mix(rock[2], earth[2], buried),
                     mix(rock[3], earth[2], buried)};
        else if (chance >= stone.y * 0.075 - 0.1)
            tones = {mix(ladder[step], ladder[step + 1], 0.55), ladder[step + 1],
                     mix(ladder[step + 1], ladder[step + 2], 0.7)};
        return tones;
    });
    return canvas;
}

/// A verge with a path along y = 0, and the sod that hangs over the cut below it.
Canvas turf(const Call& call) {
    // Lengths of 6, 5 and 4 repeat together after 60 columns, so other widths break the pattern at
    // the seam.
    constexpr int kFringe[] = {0, 2, 4, 2, 1, 0}, kBlades[] = {2, 1, 0, 1, 3}, kTips[] = {0, 1, 2, 0};
    const int width = call.length("width"), seed = call.integer("seed");
    const Ramp grass = call.ramp("ramp"), path = call.ramp("path");
    const int wider = call.integer("wider");
    Canvas canvas({0, -8 - wider, width, 36 + 2 * wider});
    for (int x = 0; x < width; ++x) {
        const auto wave = [&](double wavelength, double phase) {
            return ripple(x, width, wavelength, phase + seed);
        };
        const auto column = [&](int top, int bottom, Rgba colour) {
            canvas.rect({x, top, 1, bottom - top}, colour);
        };
        // Painted from back to front: shadow, sod, blades, tips, then path. Later columns cover
        // most of the earlier ones, so the shadow shows at most in the three rows below the sod.
        const int hang = 17 + wider + nearest(1.5 * wave(27, 0) + wave(60, 2)) + kFringe[x % 6];
        column(7, hang + 3, faded(kInk, 0.6));
        column(7, hang, grass[1]);
        column(-6, 11 + wider + kBlades[x % 5] + nearest(wave(40, 1)), grass[2]);
        column(-7 - wider - (x * 7 % 5 < 2), 8 + wider + kTips[x % 4], grass[3]);

        const int far = nearest(-3.5 - wider + 0.7 * wave(48, 0) + 0.5 * wave(18, 1));
        const int near = nearest(4 + wider + 0.8 * wave(60, 2) + 0.6 * wave(14, 0));
        column(far, near, path[4]);
        canvas.set(x, far, path[3]);
        canvas.set(x, near, grass[4]);
    }
    for (int n = 0; n < width * (3 + wider) / 27; ++n) {
        const Box pebble{within(0, width - 4, luck(seed, n)), within(-1 - wider, 3 + wider, luck(seed, n, 1)),
                         within(2, 5, luck(seed, n, 2)), 1};
        canvas.rect(pebble, n % 2 ? path[3] : mix(path[4], kWhite, 0.4));
    }
    return canvas;
}

// The bend is at most 3 pixels either way and the widest row is 3, which is what the canvas of 9
// columns from -3 holds.
Canvas root(const Call& call) {
    const int length = call.length("length");
    const double phase = luck(call.integer("seed"), 0) * 6;
    const Ramp ramp = call.ramp("ramp");
    Canvas canvas({-3, 0, 9, length});
    for (int y = 0; y < length; ++y) {
        const int x = nearest(std::sin(y / 5.0 + phase) * 2.5), thickness = y < length * 0.6 ? 2 : 1;
        canvas.rect({x, y, thickness + 1, 1}, ramp[0]);
        canvas.rect({x, y, thickness, 1}, ramp[y < length * 0.7 ? 3 : 2]);
    }
    return canvas;
}

/// Boards grow taller towards the viewer, which is all the perspective that a floor needs.
Canvas planks(const Call& call) {
    const int width = call.length("width"), height = call.length("height"), seed = call.integer("seed");
    const int boards = std::max(1, width / 60);
    const Ramp wood = call.ramp("ramp");
    Canvas canvas({-width, 0, 3 * width, height});
    for (int row = 0, top = 0; top < height; ++row) {
        const int tall = 5 + row * 3 / 5;
        // `n % boards` gives the joint after the last board the jitter of the first, so the row
        // closes on itself a width later. Jitter stays under 0.3 of a board, so joints can't trade
        // places.
        const auto jointAt = [&](int n) {
            return nearest((n + luck(seed, row) + 0.3 * luck(seed, row, n % boards, 1)) * width / boards);
        };
        for (int n = 0; n < boards; ++n) {
            // The joints use 0 and 1, so draws for a board start at 2; the three grains take 4 to
            // 12.
            const auto chance = [&](int what) { return luck(seed, row, n, what); };
            const Box board{jointAt(n), top, jointAt(n + 1) - jointAt(n), tall};
            const Rgba face = mix(wood[2], wood[chance(2) < 0.5 ? 1 : 3], within(0, 3, chance(3)) * 0.15);
            canvas.rect(board, wood[1]);
            canvas.rect({board.left, top, board.width - 1, tall - 1}, face);
            canvas.rect({board.left, top, board.width - 1, 1}, mix(face, wood[3], 0.5));
            for (int grain = 4; grain < 13; grain += 3) {
                canvas.rect({board.left + within(4, board.width - 16, chance(grain)),
                             top + within(2, tall - 1, chance(grain + 1)), within(5, 13, chance(grain + 2)),
                             1},
                            mix(face, wood[1], 0.35));
            }
        }
        top += tall;
    }
    return canvas.tiling(width);
}

}  // namespace

// The names in each second string are those the painter asks its `Call` for, so both have to
// change together.
Routines groundRoutines() {
    return {
        {"turf", "width,ramp=leaf,path=wood,seed=1,wider=0", turf,
         "grass with a path along y = 0, `wider` to either side; widths in sixties tile best"},
        {"soil", "width,height,ramp=earth,glint=wood4,rock=stone,seed=1", soil,
         "stony earth that darkens with depth"},
        {"cobbles", "width,height,ramp=stone,stoneWidth=16,stoneHeight=11,seed=1", cobbles,
         "rough paving or wall"},
        {"planks", "width,height,ramp=wood,seed=1", planks, "a wooden floor"},
        {"root", "length,seed=1,ramp=wood", root, "a root or vine that hangs from its anchor"},
    };
}

}  // namespace bw::bake
