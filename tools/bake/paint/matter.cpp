/// What effects throw about: smoke, ice, and swarms of small pictures. An `age` runs once from 0 to 100; a
/// `phase` loops after 100.
#include "bake/paint/luck.h"
#include "bake/paint/routine.h"

namespace bw::bake {
namespace {

/// Quick at first, then slowing to a stop.
double eased(double age) {
    // Takes an age from 0 to 1: 0.5 already gives 0.75.
    return 1 - (1 - age) * (1 - age);
}

/// Balls that swell and part, and are then eaten away from below.
Canvas billow(const Call& call) {
    const int count = call.length("count"), seed = call.integer("seed");
    const double rx = call.length("rx"), ry = call.length("ry"), age = call.share("age");
    const std::vector<Rgba> tones = call.colours("tones", 3);
    // Growth ends at half the age, soon after the decay sets in at 0.4.
    const double swell = 0.5 + 0.5 * eased(std::min(1.0, 2 * age));

    Canvas canvas;
    // From the outermost ball inward, since `out` grows with `n`, so that the middle ones lie in
    // front. The square root spreads the balls evenly over the area.
    for (int n = count - 1; n >= 0; --n) {
        const double angle = 2 * M_PI * evenly(n + seed), out = std::sqrt((n + 0.3) / count);
        const double spread = out * (0.3 + 0.5 * eased(age));
        const double decay = std::max(0.0, age - 0.4) / 0.6 * (0.75 + 0.35 * luck(seed, n, 1));
        const double radius = std::sqrt(rx * ry / count) * (1.55 - 0.6 * out) * (0.85 + 0.3 * luck(seed, n)) *
                              swell * (1 - 0.65 * decay);
        Canvas ball(ovalBox(radius, radius));
        eachInOval(radius, radius, [&](int x, int y, double) {
            const double u = (x + 0.5) / radius, v = (y + 0.5) / radius;
            // The hole is centred low in the ball and grows with the decay. Up to a decay of 0.1
            // its radius isn't positive, so nothing is lost yet.
            if (std::hypot(u - 0.3, v - 0.9) < 1.5 * decay - 0.15) return;
            const double shadow = std::hypot(u + 0.25, v + 0.35);
            ball.set(x, y, tones[shadow < 0.62 ? 2 : shadow < 1.05 ? 1 : 0]);
        });
        canvas.add(ball, {nearest(rx * spread * std::cos(angle)), nearest(ry * spread * std::sin(angle))});
    }
    return canvas;
}

Canvas shard(const Call& call) {
    const int width = call.length("width"), height = call.length("height"), lean = call.integer("lean");
    const Ramp ramp = call.ramp("ramp");
    // The extra row at the top makes room for the leaning tip.
    Canvas canvas(Box{-width / 2, -height, width, height}.united({lean - width / 2, -height, width, 1}));
    canvas.box().each([&](int x, int y) {
        const double up = -(y + 0.5) / height;
        // Narrows slowly up to about 0.7 of the height, where the second term gets smaller and
        // closes the tip.
        const double half = 0.5 + (width / 2.0 - 0.5) * std::min(1 - 0.5 * up, 2.2 * (1 - up));
        const double across = (x + 0.5 - lean * up) / half;
        if (std::abs(across) > 1) return;
        // 5 stands for white, which the ramp isn't asked for. Near the foot each facet is one step
        // darker, so white turns into 4 there.
        const int lit = (across < -0.45  ? 4
                         : across < 0    ? 5
                         : across < 0.55 ? 3
                                         : 2) -
                        (up + 0.1 * across < 0.25 ? 1 : 0);
        canvas.set(x, y, lit == 5 ? kWhite : ramp[lit]);
    });
    return canvas.outlined(ramp[0]);
}

Canvas spray(const Call& call) {
    const Canvas bit = call.picture("picture");
    const int count = call.length("count"), seed = call.integer("seed");
    const double age = call.share("age"), spread = call.number("spread");
    // The fall grows with the square of the age while the flight slows, so the bits arc over.
    const double rx = call.number("rx"), ry = call.number("ry"), fall = call.number("fall") * age * age;
    Canvas canvas;
    for (int n = 0; n < count; ++n) {
        // y runs down, so -90 points up. Each bit keeps to the middle of its own share of the fan:
        // a spread of 90 with 3 bits gives shares of 30 degrees from -135 to -45.
        const double angle = (-90 + spread * ((n + 0.2 + 0.6 * luck(seed, n)) / count - 0.5)) * M_PI / 180;
        const double flown = eased(age) * (0.6 + 0.4 * evenly(n + seed));
        canvas.add(bit,
                   {nearest(rx * flown * std::cos(angle)), nearest(ry * flown * std::sin(angle) + fall)});
    }
    return canvas;
}

Canvas rising(const Call& call) {
    const Canvas grown = call.picture("picture"), small = call.picture("small");
    const int count = call.length("count"), seed = call.integer("seed");
    const double width = call.number("width"), height = call.number("height"), phase = call.share("phase");
    const bool once = call.word("play") == "once";
    Canvas canvas;
    for (int n = 0; n < count; ++n) {
        // Played once, a bit with `late` 0.5 starts at phase 0.235 and is hidden before that by
        // the test below. In a loop the ages are spaced evenly, and a phase of 1 gives the same
        // ages as 0.
        const double late = 1.0 * n / count, age = once ? 1.7 * phase - 0.8 * late : fraction(phase + late);
        if (age < 0 || age > 1) continue;
        const double x = width * (evenly(n + seed) - 0.5) + call.number("sway") * std::sin(age * 7 + n);
        canvas.add(age < 0.12 || age > 0.75 ? small : grown, {nearest(x), nearest(-height * age)});
    }
    return canvas;
}

Canvas orbit(const Call& call) {
    const Canvas nearSide = call.picture("near"), farSide = call.picture("far");
    const int count = call.length("count");
    // y below 0 is the far side. Its pictures are gathered apart and laid down first, so the near
    // ones cover them whatever their order.
    Canvas behind, before;
    for (int n = 0; n < count; ++n) {
        const double angle = 2 * M_PI * (n + call.share("phase")) / count;
        const Point at{nearest(call.number("rx") * std::cos(angle)),
                       nearest(call.number("ry") * std::sin(angle))};
        if (at.y < 0)
            behind.add(farSide, at);
        else
            before.add(nearSide, at);
    }
    behind.add(before);
    return behind;
}

/// In one cycle each flake falls to where the one below it began, so a short loop can fall slowly.
Canvas shower(const Call& call) {
    const Canvas flake = call.picture("picture");
    const int size = call.length("size"), lanes = call.length("lanes"), each = call.length("each");
    const int seed = call.integer("seed");
    Canvas canvas({0, 0, size, size});
    for (int n = 0; n < lanes * each; ++n) {
        const int lane = n / each;
        // Flakes in a lane are 1 / each apart, and a phase of 1 moves each by just that.
        const double fallen = (n + call.share("phase")) / each + evenly(lane + seed);
        // The slant must be whole: after a full fall x has then moved by whole tiles, and the sway
        // has made two full swings, so the loop closes.
        const double x = size * ((lane + luck(seed, lane)) / lanes + call.integer("slant") * fallen) +
                         call.number("sway") * std::sin(4 * M_PI * fallen + lane);
        const Point at{wrapped(nearest(x), size), wrapped(nearest(size * fallen), size)};
        // Nine copies, so that a flake over an edge comes in again on the other side.
        Box{-1, -1, 3, 3}.each([&](int i, int j) { canvas.stamp(flake, at + Point{i * size, j * size}); });
    }
    return canvas;
}

}  // namespace

Routines matterRoutines() {
    return {
        {"billow", "rx,ry,age,tones,count=7,seed=1", billow,
         "a puff of smoke or fire; tones are belly/body/cap"},
        {"shard", "width,height,lean=0,ramp=blue", shard, "a crystal that stands on the anchor"},
        {"spray", "picture,count,rx,ry,age,fall=0,spread=360,seed=1", spray,
         "bits that fly from the anchor, in a fan that opens upward"},
        {"rising", "picture,small,count,width,height,phase,play=loop,sway=0,seed=1", rising,
         "bits that float up, small at either end of their way; play is loop or once"},
        {"orbit", "near,far,count,rx,ry,phase=0", orbit,
         "pictures around an ellipse; a phase of 100 brings each to the next one's place"},
        {"shower", "picture,size,lanes,each,phase,slant=0,sway=0,seed=1", shower,
         "a square tile of falling bits; the slant is -1, 0 or 1"},
    };
}

}  // namespace bw::bake
