/*
 * Draws simple figures around the anchor: flat ones in one colour, and a glint, a crescent and a
 * cog shaded from a ramp. Most walk the pixels of an oval and test each by its angle or its
 * distance from the middle, which is 1 at the rim. The table in shapeRoutines gives the signatures
 * whose names the functions ask for.
 */
#include "bake/paint/luck.h"
#include "bake/paint/routine.h"

namespace bw::bake {
namespace {

Canvas rect(const Call& call) {
    Canvas canvas(call.size());
    canvas.rect(canvas.box(), call.colour("colour"));
    return canvas;
}

Canvas blank(const Call& call) {
    return Canvas(call.size());
}

Canvas filledOval(double rx, double ry, Rgba colour) {
    Canvas canvas(ovalBox(rx, ry));
    canvas.oval({}, rx, ry, colour);
    return canvas;
}

Canvas oval(const Call& call) {
    return filledOval(call.number("rx"), call.number("ry"), call.colour("colour"));
}

Canvas disc(const Call& call) {
    return filledOval(call.number("radius"), call.number("radius"), call.colour("colour"));
}

Canvas ring(const Call& call) {
    const double rx = call.number("rx"), ry = call.number("ry"), thickness = call.number("thickness");
    Canvas canvas = filledOval(rx, ry, call.colour("colour"));
    // Writes empty pixels over the smaller oval. Thickness is taken off both radii, so it is in
    // pixels and not a share.
    eachInOval(rx - thickness, ry - thickness, [&](int x, int y, double) { canvas.set(x, y, {}); });
    return canvas;
}

Canvas pie(const Call& call) {
    const double radius = call.number("radius"), from = call.number("from"), to = call.number("to");
    const double hole = call.share("hole");
    const int parts = call.length("parts");
    const Rgba colour = call.colour("colour");
    Canvas canvas(ovalBox(radius, radius));
    eachInOval(radius, radius, [&](int x, int y, double distance) {
        // Swapped arguments to atan2 make the angle start at the top and run clockwise. With 4
        // parts, (10, 0) comes to 1.03 and so lies in the slice from 1 to 2.
        const double part = parts * fraction(std::atan2(x + 0.5, -y - 0.5) / (2 * M_PI));
        // The end is left out, so neighbouring slices share no pixel. A part stays below `parts`,
        // so a slice cannot run on past the top.
        if (part >= from && part < to && distance >= hole) canvas.set(x, y, colour);
    });
    return canvas;
}

Canvas spark(const Call& call) {
    const int radius = call.integer("radius");
    const Ramp ramp = call.ramp("ramp");
    Canvas canvas(Box{0, 0, 1, 1}.grown(radius - 1));
    for (int turns = 0; turns < 4; ++turns) {
        const Orientation arm = Orientation::turned(turns);
        for (int k = 0; k < radius; ++k) {
            // With a radius of 6, k = 0 to 2 is inner: white along the arm, ramp[4] on the
            // diagonal. The outer half has no diagonal.
            const bool inner = 2 * k < radius;
            const Point straight = arm.apply(Point{k, 0}), slanted = arm.apply(Point{k, k});
            if (inner) canvas.set(slanted.x, slanted.y, ramp[4]);
            // Set after the diagonal, because both hit the anchor at k = 0 and it has to end up
            // white.
            canvas.set(straight.x, straight.y, inner ? kWhite : ramp[3]);
        }
    }
    return canvas;
}

/// One disc less the same disc moved back. It supplies the angles that a figure cannot turn to.
Canvas crescent(const Call& call) {
    const double radius = call.number("radius"), thickness = call.number("thickness");
    const Ramp ramp = call.ramp("ramp");
    Canvas canvas(ovalBox(radius, radius));
    eachInOval(radius, radius, [&](int x, int y, double distance) {
        // The disc taken away is one pixel larger and lies thickness + 1 to the left and 2 up.
        // With radius 20 and thickness 6, the anchor's row is filled from x = 14 to the rim. The
        // limit on y cuts off the lower tail.
        if (y < radius * 0.62 && std::hypot(x + thickness + 1, y + 2) > radius + 1)
            canvas.set(x, y, distance > 0.86 ? kWhite : ramp[distance > 0.74 ? 4 : 3]);
    });
    return canvas.reframed(canvas.coveredBox());
}

Canvas gear(const Call& call) {
    const double radius = call.number("radius"), hole = call.number("hole") / 100;
    // A phase of 100 is one full wave of the cosine below, which is one tooth; with 8 teeth, 50
    // turns the cog by 22.5 degrees.
    const double phase = call.number("phase") / 100 * 2 * M_PI;
    const int teeth = call.integer("teeth");
    const Ramp ramp = call.ramp("ramp");
    const double tall = call.length("tall") / 100.0;

    Canvas body(ovalBox(radius, radius * tall));
    eachInOval(radius, radius * tall, [&](int x, int y, double distance) {
        // Dividing by `tall` undoes the squash, so the teeth stay evenly spaced around a flattened
        // cog. A limit just under 0 makes teeth slightly wider than gaps.
        const bool onTooth = std::cos(std::atan2((y + 0.5) / tall, x + 0.5) * teeth - phase) > -0.1;
        if (distance > hole && (distance < 0.78 || onTooth)) body.set(x, y, ramp[2]);
    });
    Canvas lit = body;
    body.box().each([&](int x, int y) {
        if (!body.covers(x, y)) return;
        // Later tests win: a pixel open both above and to the right takes the top's light. The rim
        // of the hole is shaded by the same tests.
        if (!body.covers(x, y + 1) || !body.covers(x + 1, y)) lit.set(x, y, ramp[1]);
        if (!body.covers(x - 1, y)) lit.set(x, y, ramp[3]);
        if (!body.covers(x, y - 1)) lit.set(x, y, ramp[4]);
    });
    return lit.outlined(mix(ramp[0], kInk, 0.7));
}

}  // namespace

Routines shapeRoutines() {
    return {
        {"blank", "width=1,height=1", blank, "nothing, of a size"},
        {"rect", "width,height,colour", rect, "a filled rectangle"},
        {"disc", "radius,colour", disc, "a filled circle"},
        {"oval", "rx,ry,colour", oval, "a filled ellipse"},
        {"ring", "rx,ry,colour,thickness=1", ring, "the rim of an ellipse"},
        {"pie", "radius,from,to,parts,colour,hole=0", pie,
         "a slice of a disc of so many parts, clockwise from the top"},
        {"spark", "radius,ramp=brass", spark, "a four-pointed glint"},
        {"crescent", "radius,ramp=blue,thickness=6", crescent, "the trail of a swing to the right"},
        {"gear", "radius,teeth,ramp=brass,phase=0,hole=32,tall=100", gear,
         "a cog; the phase is in per cent of a tooth, the hole and the height of the radius"},
    };
}

}  // namespace bw::bake
