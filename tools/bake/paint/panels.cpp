/*
 * Paints the frames, banners and full-screen grounds of the interface, each on a fresh canvas
 * around the anchor. Control enters through the table in panelRoutines, which ties a name and
 * signature to a function; that function asks its Call for arguments by the names in the
 * signature, so the two must agree. Later strokes cover earlier ones, so the order of drawing is
 * part of each picture.
 */
#include "bake/paint/frames.h"
#include "bake/paint/routine.h"

namespace bw::bake {
namespace {

/// Puts the picture, drawn for the top left, into all four corners.
void stampCorners(Canvas& canvas, const Canvas& corner) {
    const Box box = canvas.box();
    // The flipped copies are anchored on the last column and row, hence one less than right() and
    // bottom().
    const int right = box.right() - 1, bottom = box.bottom() - 1;
    canvas.stamp(corner, box.corner());
    canvas.stamp(corner.oriented(Orientation::flipX()), {right, box.top});
    canvas.stamp(corner.oriented(Orientation::flipY()), {box.left, bottom});
    canvas.stamp(corner.oriented(Orientation::turned(2)), {right, bottom});
}

// Dock's kRail equals the number of rings here, so the two change together.
std::vector<Ring> brassRail(const Call& call) {
    const Ramp brass = call.palette("brass"), ink = call.palette("ink");
    return {kInkRing, {brass[3], brass[1]}, {brass[2], brass[2]}, {brass[0], brass[0]},
            kInkRing, {ink[3], ink[1]}};
}

void drawLattice(Canvas& canvas, const Box& box, const Ramp& ink) {
    constexpr int kPitch = 12;
    box.each([&](int x, int y) {
        // One diagonal mixes at 0.45, a crossing at 0.9: (3, 9) lies on one line, (6, 6) on two.
        const int lines = ((x + y) % kPitch == 0) + ((x - y) % kPitch == 0);
        canvas.set(x, y, mix(ink[1], ink[2], lines * 0.45));
    });
}

Canvas panel(const Call& call) {
    Canvas canvas(call.size());
    drawFrame(canvas, canvas.box().grown(-1), 2, brassRail(call), call.colour("fill"));
    // Shifted before it is mirrored, so the offset points inwards at all four corners and matches
    // the inset frame.
    stampCorners(canvas, call.picture("corner").moved({1, 1}));
    return canvas;
}

Canvas plate(const Call& call) {
    Canvas canvas(call.size());
    drawFrame(canvas, canvas.box(), call.integer("cut"),
              {kInkRing, {call.colour("lit"), call.colour("shaded")}}, call.colour("fill"));
    return canvas;
}

Canvas well(const Call& call) {
    const Ramp ramp = call.ramp("ramp");
    // Depth 0 gives ramp[1], 50 the colour halfway, 100 ramp[0].
    const Rgba floor = mix(ramp[1], ramp[0], call.number("depth") / 100);
    Canvas canvas(call.size());
    drawFrame(canvas, canvas.box(), 1, {{ramp[0], ramp[3]}, {mix(floor, ramp[0], 0.4), floor}}, floor);
    return canvas;
}

Canvas corners(const Call& call) {
    Canvas canvas(call.size());
    stampCorners(canvas, call.picture("corner"));
    return canvas;
}

/// Everything that is not a plain band lies within 24 pixels of an end, so that the middle can stretch.
Canvas ribbon(const Call& call) {
    constexpr int kTail = 20, kTailHeight = 15, kOverhang = 15, kHeight = 24;
    const Ramp cloth = call.ramp("ramp"), brass = call.palette("brass");
    Canvas canvas(Box::centred(call.integer("width"), kHeight));
    const Box box = canvas.box();

    Canvas tail({0, 0, kTail, kTailHeight});
    tail.box().each([&](int x, int y) {
        // Cuts the swallowtail: nothing goes from rows 0 and 14, while the middle row, 7, loses x
        // = 0 to 5.
        const int fromEdge = std::min(y, kTailHeight - 1 - y);
        if (x < fromEdge * 0.8) return;
        // From x = 14 on the band hides the tail, so the darkest cloth at 12 and 13 reads as the
        // band's shadow.
        const Rgba body = x > 11 ? cloth[0] : x > 9 || y > 10 ? cloth[1] : mix(cloth[1], cloth[2], 0.7);
        tail.set(x, y, fromEdge > 0 ? body : brass[x > 11 ? 1 : 2]);
    });
    const int tailTop = box.bottom() - kTailHeight - 1;
    canvas.stamp(tail.outlined(), {box.left + 1, tailTop});
    canvas.stamp(tail.outlined().oriented(Orientation::flipX()), {box.right() - 2, tailTop});

    // Drawn after the tails, to lie over their inner ends. It loses 15 pixels at each end, so the
    // width must be well above 30.
    const Box band{box.left + kOverhang, box.top, box.width - 2 * kOverhang, 20};
    drawFrame(canvas, band, 1, {kInkRing, {brass[3], brass[2]}, {cloth[3], cloth[1]}}, cloth[2]);
    canvas.rect({band.left + 3, band.top + 3, band.width - 6, 6}, faded(cloth[3], 0.25));
    for (const int x : {band.left + 4, band.right() - 6}) drawRivet(canvas, {x, band.top + 9}, brass);
    return canvas;
}

Canvas dock(const Call& call) {
    constexpr int kRail = 6, kRivetPitch = 24;
    Canvas canvas(call.size());
    const Box box = canvas.box();
    drawLattice(canvas, box, call.palette("ink"));
    // Grown by 12 and moved down by 12, the frame keeps its top edge on the canvas, while its
    // sides and bottom fall outside.
    drawFrame(canvas, box.grown(2 * kRail).moved({0, 2 * kRail}), 0, brassRail(call));
    // Division rounds towards zero, so rivets keep to multiples of 24 from the anchor: a left edge
    // of -100 starts them at -96.
    for (int x = box.left / kRivetPitch * kRivetPitch; x < box.right(); x += kRivetPitch)
        drawRivet(canvas, {x - 1, box.top + 1}, call.palette("brass"));
    return canvas;
}

/// Darkens in flat steps away from the middle.
Canvas backdrop(const Call& call) {
    Canvas canvas(call.size());
    drawLattice(canvas, canvas.box(), call.palette("ink"));
    canvas.box().each([&](int x, int y) {
        // Odd rows count as slightly farther out, which roughens the edges between the steps.
        const double distance = std::hypot(x / 150.0, y / 230.0) + (y & 1) * 0.015;
        // At (110, 0) the distance is 0.73, so 4 - 2 = 2 steps give 0.26. It stays clear below a
        // distance of 0.5 and stops at 0.65.
        canvas.dot(x, y, faded(kInk, std::clamp(static_cast<int>(distance * 6) - 2, 0, 5) * 0.13));
    });
    return canvas;
}

/// Black at the rim, to meet the dark around it, and clear in the middle, with the corners rounded.
Canvas spotlight(const Call& call) {
    constexpr double kClearUpTo = 0.8, kSquareness = 4;
    Canvas canvas(Box::centred(call.integer("size"), call.integer("size")));
    // Measured to the centre of the outermost pixel: for size 100 it is 49.5, so x = 49 gives
    // exactly 1.
    const double half = canvas.box().width / 2.0 - 0.5;
    canvas.box().each([&](int x, int y) {
        // An exponent of 2 would make circles; 4 makes rounded squares.
        const auto power = [&](int at) { return std::pow(std::abs(at + 0.5) / half, kSquareness); };
        const double distance = std::pow(power(x) + power(y), 1 / kSquareness);
        // The share is negative in the middle and above 1 in the corners, so this counts on faded
        // to limit it.
        canvas.set(x, y, faded({0, 0, 0, 255}, (distance - kClearUpTo) / (1 - kClearUpTo)));
    });
    return canvas;
}

}  // namespace

Routines panelRoutines() {
    return {
        {"panel", "width,height,corner=blank(),fill=ink3", panel,
         "a brass frame, with a picture in its corners"},
        {"plate", "width,height,fill,lit,shaded,cut=2", plate, "an outlined box with one bevelled ring"},
        {"well", "width,height,ramp=ink,depth=0", well, "a sunken box; the depth darkens it, in per cent"},
        {"corners", "width,height,corner", corners, "a picture mirrored into the four corners of a box"},
        {"ribbon", "width,ramp=red", ribbon, "a title's banner, 24 high"},
        {"dock", "width,height", dock, "the tray along the bottom of a screen"},
        {"backdrop", "width,height", backdrop, "a dark lattice behind a whole screen"},
        {"spotlight", "size", spotlight, "the soft rim of the tutorial's hole"},
    };
}

}  // namespace bw::bake
