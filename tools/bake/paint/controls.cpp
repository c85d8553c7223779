/*
 * Draws the parts of the interface, from buttons and tabs to bars and their frames. Each function
 * reads its sizes and colours from the call, lays a frame or tests pixels against a disc, and
 * returns a canvas around the anchor. Some keep to the given size, while those that surround a
 * filling grow beyond it, so that both line up on one anchor.
 */
#include "bake/paint/frames.h"
#include "bake/paint/routine.h"

namespace bw::bake {
namespace {

/// The face stands two pixels above its lip, so captions belong one pixel above the middle.
Canvas key(const Call& call) {
    constexpr int kLip = 2, kWideEnoughForRivets = 60;
    const Ramp ramp = call.ramp("ramp");
    Canvas canvas(call.size());
    const Box box = canvas.box();
    // In a key 24 high the face takes rows 1 to 20, the lip 21 and 22, and the outline row 23.
    const Box face{box.left + 1, box.top + 1, box.width - 2, box.height - 2 - kLip};

    drawFrame(canvas, box, 2, {kInkRing}, mix(ramp[0], ramp[1], 0.35));
    drawFrame(canvas, face, 1, {{ramp[3], mix(ramp[1], ramp[2], 0.3)}}, ramp[2]);
    canvas.rect({face.left + 1, face.top + 1, face.width - 2, (face.height - 2) / 2}, faded(ramp[3], 0.4));
    canvas.rect({face.left + 1, face.top, 3, 1}, ramp[4]);
    canvas.rect({face.left, face.top + 1, 1, 2}, ramp[4]);
    if (box.width >= kWideEnoughForRivets) {
        for (const int x : {face.left + 3, face.right() - 5})
            drawRivet(canvas, {x, face.top + face.height / 2 - 1}, ramp);
    }
    return canvas;
}

/// A brass ring around a sunken face. Its shadow falls within the size.
Canvas medallion(const Call& call) {
    const Ramp brass = call.palette("brass"), ramp = call.ramp("ramp");
    const bool hollow = call.word("face") == "hollow";
    const int size = call.integer("size");
    // The radius leaves one pixel for the shadow, which lies one row lower.
    const double radius = size / 2.0 - 1, rim = size < 32 ? 3 : 4;

    const auto faceAt = [&](double x, double y) {
        if (hollow) return Rgba{};
        // This circle sits 2.5 pixels low, so the dark shade is left as a crescent at the top, and
        // the face looks sunken.
        if (std::hypot(x, y - 2.5) > radius - rim - 1.5) return ramp[0];
        return std::hypot(x, y - radius * 0.2) < radius * 0.45 ? mix(ramp[1], ramp[2], 0.5) : ramp[1];
    };
    Canvas canvas(Box::centred(size, size));
    canvas.oval({0, 1}, radius, radius, kInk);
    eachInOval(radius, radius, [&](int i, int j, double distance) {
        const double x = i + 0.5, y = j + 0.5, depth = (1 - distance) * radius;
        // The cosine between the pixel's direction and a light from the upper left: near 1 towards
        // the light and near -1 away from it.
        const double light = -(x * 0.6 + y * 0.8) / std::max(0.5, distance * radius);
        // At size 40 the ink covers depths below 1 and from 4 to 5, brass lies between, and the
        // face starts at 5. The face is set and not blended, because a hollow one must replace the
        // shadow's ink with clear pixels.
        if (depth >= rim + 1)
            canvas.set(i, j, faceAt(x, y));
        else if (depth < 1 || depth >= rim)
            canvas.set(i, j, kInk);
        else
            canvas.set(i, j, shade(brass, depth < rim * 0.7 ? 2.6 + light * 1.6 : 1.7 - light));
    });
    return canvas;
}

/// Open at the bottom, where it meets its panel. The chosen tab stands taller.
Canvas tab(const Call& call) {
    const Ramp brass = call.palette("brass"), ramp = call.ramp("ramp");
    const bool chosen = call.word("state") == "on";
    Canvas canvas(call.size());
    const Box box = canvas.box();
    // Twice as tall as the canvas, so the frame's lower edge falls outside and is dropped.
    const Box body{box.left, box.top + (chosen ? 0 : 2), box.width, 2 * box.height};
    if (chosen) {
        drawFrame(canvas, body, 3, {kInkRing, {brass[3], brass[1]}, {ramp[3], ramp[1]}}, ramp[2]);
        canvas.rect({box.left + 3, box.top + 3, box.width - 6, box.height / 2 - 2}, faded(ramp[3], 0.3));
    } else {
        drawFrame(canvas, body, 3, {kInkRing, {ramp[3], ramp[1]}}, mix(ramp[1], ramp[2], 0.5));
        canvas.rect({box.left + 1, box.bottom() - 3, box.width - 2, 3}, faded(kInk, 0.3));
    }
    canvas.rect({box.left, box.bottom() - 1, box.width, 1}, kInk);
    return canvas;
}

/// The same in every column, since the game shortens a bar by squeezing it.
Canvas bar(const Call& call) {
    const Ramp ramp = call.ramp("ramp");
    Canvas canvas(call.size());
    const Box box = canvas.box();
    canvas.rect(box, ramp[2]);
    canvas.rect({box.left, box.top, box.width, box.height / 2}, faded(ramp[3], 0.35));
    canvas.rect({box.left, box.top, box.width, 1}, ramp[3]);
    // In a bar one pixel high this row would cover the highlight just drawn.
    if (box.height > 2) canvas.rect({box.left, box.bottom() - 1, box.width, 1}, ramp[1]);
    return canvas;
}

Canvas trough(const Call& call) {
    const Ramp ink = call.palette("ink");
    // The size is that of the filling, so the outline goes into a margin around it.
    Canvas canvas(call.size().grown(1));
    drawFrame(canvas, canvas.box(), 1, {kInkRing, {mix(ink[1], kInk, 0.4), ink[1]}}, ink[1]);
    return canvas;
}

Canvas bezel(const Call& call) {
    const Ramp brass = call.palette("brass");
    // Three pixels of margin for three rings. No face colour is passed, as the filling belongs
    // there.
    Canvas canvas(call.size().grown(3));
    drawFrame(canvas, canvas.box(), 2, {kInkRing, {brass[3], brass[1]}, kInkRing});
    return canvas;
}

Canvas rim(const Call& call) {
    Canvas canvas(call.size());
    drawFrame(canvas, canvas.box(), call.integer("cut"), {{call.colour("lit"), call.colour("shaded")}});
    return canvas;
}

Canvas badge(const Call& call) {
    const Ramp ramp = call.ramp("ramp");
    // One pixel is kept for the outline: size 12 gives a disc of 10, and 12 again once outlined.
    const double radius = call.integer("size") / 2.0 - 1;
    Canvas canvas(ovalBox(radius, radius));
    eachInOval(radius, radius, [&](int x, int y, double) {
        // Tests the pixel against the disc shifted down and to the right, or the other way for a
        // negative `dy`. What the first shift uncovers is the lit upper left edge, and what the
        // second uncovers is the dark lower right one.
        const auto offDisc = [&](double dy) { return std::hypot(x + 0.5 - dy / 2, y + 0.5 - dy) > radius; };
        canvas.set(x, y, ramp[offDisc(1.2) ? 3 : offDisc(-1.2) ? 1 : 2]);
    });
    return canvas.outlined();
}

}  // namespace

Routines controlRoutines() {
    return {
        {"key", "width,height,ramp", key, "a push button"},
        {"medallion", "size,ramp,face=solid", medallion,
         "a round button in a brass ring; the face may be hollow"},
        {"tab", "width,height,state,ramp=ink", tab, "a tab that is on or off"},
        {"bar", "width,height,ramp", bar, "the filling of a progress bar"},
        {"trough", "width,height", trough, "what lies behind a filling of that size"},
        {"bezel", "width,height", bezel, "a brass frame around a filling of that size"},
        {"rim", "width,height,lit,shaded,cut=1", rim, "one ring of a frame"},
        {"badge", "size,ramp=red", badge, "a bead to write a count on"},
    };
}

}  // namespace bw::bake
