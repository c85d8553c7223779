// Walls and beams begin at their top left, arches and towers stand on their anchor, and banners hang from it.

#include "bake/paint/frames.h"
#include "bake/paint/luck.h"
#include "bake/paint/routine.h"

namespace bw::bake {
namespace {

/// A running bond in close tones. Few bricks differ from the rest.
Canvas bricks(const Call& call) {
    const Ramp ramp = call.ramp("ramp");
    const int wide = call.length("brickWidth"), tall = call.length("brickHeight"),
              seed = call.integer("seed");
    const Rgba faces[] = {mix(ramp[2], ramp[1], 0.35), ramp[2], ramp[2], mix(ramp[2], ramp[3], 0.3)};
    Canvas canvas({0, 0, call.length("width"), call.length("height")});
    const int columns = (canvas.box().width + wide - 1) / wide;
    canvas.box().each([&](int x, int y) {
        // Odd rows start half a brick in. The remainder gives the brick that runs off the right
        // the number of the one that enters at the left, so both halves share a face. On a wall of
        // 64 with bricks of 16, x = 60 in row 1 gives 68 / 16 = 4, which wraps to 0, as at x = 0.
        const int row = y / tall, along = x + row % 2 * wide / 2, column = along / wide % columns;
        const int i = along % wide, j = y % tall, chip = i - within(0, 3 * wide, luck(seed, column, row, 1));
        const Rgba face = faces[within(0, 4, luck(seed, column, row))];
        // Mortar takes the last row and column of each brick, and two more pixels round the lower
        // corners. A brick of 16 by 8 loses row 7, column 15, and pixels 0 and 14 of row 6.
        const bool joint = j == tall - 1 || i == wide - 1 || (j == tall - 2 && (i == 0 || i == wide - 2));
        const bool chipped = j == tall / 2 && (chip == 0 || chip == 1);
        canvas.set(x, y,
                   joint     ? ramp[1]
                   : j == 0  ? mix(face, ramp[3], 0.55)
                   : chipped ? mix(face, ramp[1], 0.6)
                             : face);
    });
    return canvas;
}

// The frame starts one pixel outside the given size. The shadow goes down first, since the frame
// must cover most of it: two columns stay visible on the right and three rows below.
Canvas timber(const Call& call) {
    const Ramp ramp = call.ramp("ramp");
    const int width = call.length("width"), height = call.length("height"), seed = call.integer("seed");
    Canvas canvas({-1, -1, width + 4, height + 5});
    canvas.rect({1, 1, width + 2, height + 3}, faded(kInk, 0.3));
    drawFrame(canvas, {-1, -1, width + 2, height + 2}, 0, {{ramp[0], ramp[0]}, {ramp[3], ramp[1]}}, ramp[2]);
    // One streak of grain for every 70 pixels of area, along the longer side: 64 by 10 gets 640 /
    // 70 = 9. A square is treated as a post.
    for (int n = 0; n < width * height / 70; ++n) {
        const int length = std::min(within(4, 12, luck(seed, n)), std::max(width, height) - 2);
        const int wide = width > height ? length : 1, tall = width > height ? 1 : length;
        canvas.rect({within(1, width - wide, luck(seed, n, 1)), within(1, height - tall, luck(seed, n, 2)),
                     wide, tall},
                    mix(ramp[1], ramp[2], 0.4));
    }
    return canvas;
}

// Each pixel is placed by its depth, counted inward from the outer edge. With a thickness of 8,
// ink takes the depths below 1 and from 8 to 9, stone lies between them, and the opening starts
// past 9. Outside the curve the corners stay clear.
Canvas arch(const Call& call) {
    constexpr double kStone = 9;
    const int half = call.length("width") / 2, height = call.length("height"),
              thickness = call.length("thickness");
    const Ramp ramp = call.ramp("ramp");
    const Canvas inside = call.picture("inside");
    Canvas canvas({-half, -height, 2 * half, height});
    canvas.box().each([&](int x, int y) {
        // The curve is a half circle over the top `half` rows. Below it `up` stays 0, so the same
        // depth formula yields straight sides.
        const double belowSpring = y + height - half, up = std::max(0.0, -belowSpring - 0.5);
        const double depth = half - std::hypot(x + 0.5, up);
        // How far along the ring the pixel lies, to divide it into stones: angle times a radius a
        // little inside the edge, then plain rows.
        const double along = belowSpring < 0 ? std::atan2(up, x + 0.5) * half * 0.9 : belowSpring;
        const double inStone = std::fmod(along, kStone);
        if (depth > thickness + 1)
            canvas.set(x, y, inside.at(x, y));
        else if (depth >= 1 && depth <= thickness)
            canvas.set(x, y,
                       ramp[inStone < 1                  ? 0
                            : depth < 2.2 || inStone < 2 ? 3
                            : depth > thickness - 1.5    ? 1
                                                         : 2]);
        else if (depth > 0)
            canvas.set(x, y, kInk);
    });
    return canvas;
}

Canvas swirl(const Call& call) {
    constexpr int kArms = 3;
    const Ramp ramp = call.ramp("ramp");
    const double phase = call.number("phase") / 100 * 2 * M_PI;
    Canvas canvas(call.size());
    canvas.box().each([&](int x, int y) {
        const double u = (x + 0.5) / (canvas.box().width * 0.47),
                     v = (y + 0.5) / (canvas.box().height * 0.44);
        const double distance = std::hypot(u, v);
        // A whole number of arms lets the sine meet itself where atan2 jumps from pi to -pi. The
        // last factor fades the arms out towards the centre, where they would crowd into one
        // point.
        const double arm =
            std::sin(std::atan2(v, u) * kArms + distance * 8 + phase) * std::min(1.0, distance * 3);
        const double level = 4.9 - distance * 3.1 + 0.85 * arm;
        canvas.set(x, y, level >= 5 ? kWhite : shade(ramp, level));
    });
    return canvas;
}

Canvas tower(const Call& call) {
    const int half = call.length("width") / 2, height = call.length("height"), roofHeight = 2 * half + 2;
    const Ramp wall = call.ramp("wall"), roof = call.ramp("roof");
    Canvas canvas({-half - 1, -height - roofHeight, 2 * half + 2, height + roofHeight});
    canvas.rect({-half, -height, 2 * half, height}, wall[2]);
    canvas.rect({-half, -height, half + 1, height}, wall[4]);
    canvas.rect({-half, -height, 2 * half, 1}, wall[1]);
    // Windows stop short of the foot: a height of 60 puts them at -56, -42, -28 and -14.
    for (int y = 4 - height; y < -8; y += 14) canvas.rect({-1, y, 2, 4}, wall[0]);
    for (int down = 0; down < roofHeight; ++down) {
        // The roof gains a pixel on each side every second row. For a width of 20 the last of its
        // 22 rows reaches 11, one pixel past the wall, which is what the extra canvas columns
        // hold.
        const int reach = down / 2 + 1;
        canvas.rect({-reach, canvas.box().top + down, 2 * reach, 1}, roof[1]);
        canvas.rect({-reach, canvas.box().top + down, reach, 1}, roof[3]);
    }
    return canvas;
}

/// One column of shades repeated along its length. Collars hide the joints.
Canvas pipe(const Call& call) {
    constexpr int kCollarPitch = 44;
    const int length = call.length("length");
    const Ramp ramp = call.ramp("ramp"), collar = call.ramp("collar");
    const Rgba edge = mix(ramp[0], kInk, 0.7);
    Canvas canvas({-6, -6, length + 12, 12});
    int y = -4;
    for (const Rgba colour : {edge, ramp[2], ramp[3], ramp[2], ramp[1], ramp[1], ramp[0], edge})
        canvas.rect({0, y++, length, 1}, colour);
    // The limit keeps the last collar clear of the end joint: a pipe of 120 has collars at 38 and
    // 82 only.
    for (int x = 38; x < length - 20; x += kCollarPitch)
        drawFrame(canvas, {x, -6, 6, 12}, 1, {{edge, edge}, {collar[3], collar[1]}}, collar[2]);
    for (const int x : {0, length}) {
        drawFrame(canvas, {x - 6, -6, 12, 12}, 2, {{edge, edge}, {collar[3], collar[0]}}, collar[1]);
        drawRivet(canvas, {x - 1, -1}, collar);
    }
    return canvas;
}

Canvas banner(const Call& call) {
    const int half = call.length("width") / 2, height = call.length("height");
    const Ramp cloth = call.ramp("ramp"), brass = call.palette("brass");
    Canvas canvas({-half, 0, 2 * half, height});
    canvas.box().each([&](int x, int y) {
        // The hem rises from the middle to the sides. At 40 by 60 the cloth is 60 long in the
        // middle and 43 at its edges.
        const int length = height - static_cast<int>(std::abs(x + 0.5) * 0.9);
        const bool trim = x == 1 - half || x == half - 2 || y == length - 3;
        const bool fold = y < 3 || x == -half / 3 || x > half / 3;
        if (y < length) canvas.set(x, y, trim ? brass[x < 0 ? 3 : 2] : cloth[fold ? 1 : 2]);
    });
    // The outline is taken from the bare cloth, before the rod, which brings its own ink.
    // Reframing then makes room for the rod's ends, as drawing outside the box would be dropped.
    canvas = canvas.outlined().reframed({-half - 4, -2, 2 * half + 8, height + 3});
    drawFrame(canvas, {-half - 4, -2, 2 * half + 8, 4}, 1, {kInkRing, {brass[3], brass[1]}});
    return canvas;
}

Canvas rug(const Call& call) {
    const double rx = call.length("width") / 2.0, ry = call.length("height") / 2.0;
    const Ramp cloth = call.ramp("ramp"), brass = call.palette("brass");
    Canvas canvas(ovalBox(rx + 2, ry + 2));
    canvas.oval({0, 1}, rx + 1, ry + 1, faded(kInk, 0.6));
    eachInOval(rx, ry, [&](int x, int y, double distance) {
        // Half a turn spans 10, so 20 whole teeth go round and the pattern closes where the angle
        // jumps. `tooth` is 1 at the border of a tooth and 0 in its middle.
        const double around = std::atan2((y + 0.5) / ry, (x + 0.5) / rx) * 10 / M_PI;
        const double tooth = std::abs(around - std::floor(around) - 0.5) * 2;
        Rgba colour = cloth[1];
        // The next test overrules this one, so their order matters. At a distance of 0.8, brass
        // shows where `tooth` is above about 0.38.
        if (distance > 0.71) colour = distance > 0.75 + tooth * 0.13 ? cloth[0] : brass[1];
        if (distance > 0.9) colour = distance > 0.95 ? cloth[1] : brass[2];
        canvas.set(x, y, colour);
    });
    return canvas;
}

}  // namespace

// The second string names what a call may give, with defaults after `=`. The functions above ask
// for the same names, so change both together.
Routines buildingRoutines() {
    return {
        {"bricks", "width,height,ramp,brickWidth=16,brickHeight=8,seed=1", bricks,
         "a wall; whole bricks tile"},
        {"timber", "width,height,ramp=wood,seed=1", timber, "a beam or post with its shadow"},
        {"arch", "width,height,thickness,ramp=stone,inside=blank()", arch,
         "a stone arch with a picture in its opening"},
        {"swirl", "width,height,ramp,phase=0", swirl, "a portal's whirl; a phase of 100 is one cycle"},
        {"tower", "width,height,wall=stone,roof=brass", tower, "a far tower with a pointed roof"},
        {"pipe", "length,ramp=teal,collar=brass", pipe,
         "a pipe that runs right from its anchor, with a joint at each end"},
        {"banner", "width,height,ramp=red", banner, "a cloth on a rod"},
        {"rug", "width,height,ramp=red", rug, "an oval rug"},
    };
}

}  // namespace bw::bake
