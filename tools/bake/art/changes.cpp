/*
 * Alters a canvas by one change word, such as `trim` or `dim=30`. `applyChange` splits the word
 * into name and value, tries the orientations first and then looks the name up in `kChanges`. The
 * function found there gets the canvas to change in place and an `Argument`, from which it reads
 * its own numbers and colours. Mistakes are reported through the `Place` that travels with the
 * argument.
 */
#include "bake/art/changes.h"

#include "bake/art/grid.h"
#include "bake/paint/light.h"
#include "bake/paint/luck.h"
#include "bake/paint/warp.h"

#include <fmt/core.h>

namespace bw::bake {
namespace {

// The text of one change's value, with ways to read it. It holds references to the place and the
// colour reader, so it must not outlive the call that it was made for.
struct Argument {
    const Place& place;
    const ColourReader& colourOf;
    std::string text;

    // Fails unless there are exactly `count` pieces, so callers may index them without a check.
    // `form` serves only the message.
    Words values(std::size_t count, std::string_view form) const {
        Words pieces = splitAt(text, ',');
        if (pieces.size() != count) place.fail(fmt::format("\"{}\" is not {}", text, form));
        return pieces;
    }
    // `30` gives 0.3. The range is left to the caller: `stretch`, for one, refuses 0 and less.
    double share(const std::string& percent) const { return place.number(percent) / 100; }
    double radius(const std::string& word) const {
        if (place.number(word) <= 0) place.fail("a radius must be above 0");
        return place.number(word);
    }
    Box box() const {
        const Words n = values(4, "left,top,width,height");
        return {place.integer(n[0]), place.integer(n[1]), place.integer(n[2]), place.integer(n[3])};
    }
};

void dim(Canvas& canvas, const Argument& argument) {
    const double share = argument.share(argument.text);
    // Ink keeps its colour whatever the share, unlike in `tint`, which mixes every pixel it is
    // given.
    canvas.recolour([&](Rgba pixel) { return pixel == kInk ? pixel : mix(pixel, kShadow, share); });
}

void tint(Canvas& canvas, const Argument& argument) {
    const Words values = argument.values(2, "colour,percent");
    const Rgba colour = argument.colourOf(values[0]);
    const double share = argument.share(values[1]);
    canvas.recolour([&](Rgba pixel) { return mix(pixel, colour, share); });
}

void fill(Canvas& canvas, const Argument& argument) {
    const Rgba colour = argument.colourOf(argument.text);
    canvas.recolour([&](Rgba pixel) { return mix(pixel, colour, 1); });
}

void alpha(Canvas& canvas, const Argument& argument) {
    const double share = argument.share(argument.text);
    canvas.recolour([&](Rgba pixel) { return faded(pixel, share); });
}

void crumble(Canvas& canvas, const Argument& argument) {
    const double share = argument.share(argument.text);
    canvas.box().each([&](int x, int y) {
        // Two layers of noise decide together: blocks of 2 x 2 weigh 0.55, blocks of 4 x 4 weigh
        // 0.45, so the picture breaks away in lumps. Pixels 2 and 3 of a row share a small block,
        // 2 to 5 a large one. The shifts round down below zero too, where a division would make a
        // wider block around 0.
        if (0.55 * luck(1, x >> 1, y >> 1) + 0.45 * luck(2, (x + 2) >> 2, y >> 2) < share)
            canvas.set(x, y, {});
    });
}

// Zooms both ways and then keeps one row in `factor`, so that only the width grows: with a factor
// of 3, row 2 is read from row 6 of the zoomed picture.
void widen(Canvas& canvas, const Argument& argument) {
    const int factor = argument.place.integer(argument.text);
    const Canvas zoomed = canvas.zoomed(factor);
    Canvas wide({zoomed.box().left, canvas.box().top, zoomed.box().width, canvas.box().height});
    wide.box().each([&](int x, int y) { wide.set(x, y, zoomed.at(x, y * factor)); });
    canvas = wide;
}

void pad(Canvas& canvas, const Argument& argument) {
    const Box box = argument.box(), needed = canvas.coveredBox();
    // The union equals `box` only if the covered part lies inside it. `crop` takes the same four
    // numbers but cuts without this test.
    if (box.united(needed) != box)
        argument.place.fail(fmt::format("the picture covers {},{},{},{}, which is more than its canvas",
                                        needed.left, needed.top, needed.width, needed.height));
    canvas = canvas.reframed(box);
}

void outline(Canvas& canvas, const Argument& argument) {
    canvas = canvas.outlined(argument.text.empty() ? kInk : argument.colourOf(argument.text));
}

// Goes by the whole canvas, empty margins included. After a `trim` it is the visible part that
// counts.
void centre(Canvas& canvas, const Argument&) {
    const Box& box = canvas.box();
    canvas = canvas.moved(Box::centred(box.width, box.height).corner() - box.corner());
}

void glow(Canvas& canvas, const Argument& argument) {
    const Words v = argument.values(6, "x,y,rx,ry,colour,percent");
    const Place& place = argument.place;
    // The centre is read as whole numbers; the radii go through `radius`, which refuses 0 and
    // less.
    addGlow(canvas, {place.integer(v[0]), place.integer(v[1])}, argument.radius(v[2]), argument.radius(v[3]),
            argument.colourOf(v[4]), argument.share(v[5]));
}

void dusk(Canvas& canvas, const Argument& argument) {
    const Words v = argument.values(4, "x,y,rx,ry");
    const Place& place = argument.place;
    addDusk(canvas, {place.integer(v[0]), place.integer(v[1])}, argument.radius(v[2]), argument.radius(v[3]));
}

void mist(Canvas& canvas, const Argument& argument) {
    const Words v = argument.values(4, "clearY,thickY,colour,percent");
    const Place& place = argument.place;
    addMist(canvas, place.integer(v[0]), place.integer(v[1]), argument.colourOf(v[2]), argument.share(v[3]));
}

void stretch(Canvas& canvas, const Argument& argument) {
    const Words v = argument.values(2, "across,up");
    // Both are per cents of the present size: `50,200` gives 0.5 across and 2 up.
    const double across = argument.share(v[0]), up = argument.share(v[1]);
    if (across <= 0 || up <= 0) argument.place.fail("a stretch must be above 0");
    canvas = stretched(canvas, across, up);
}

/// Shrinks it, keeping its shape, until what it shows fits `width,height`; what fits already stays as it is.
/// The share is a whole per cent, the largest that fits.
void fit(Canvas& canvas, const Argument& argument) {
    const Words v = argument.values(2, "width,height");
    const int width = argument.place.integer(v[0]), height = argument.place.integer(v[1]);
    if (width < 1 || height < 1) argument.place.fail("a fit must be 1 x 1 at least");
    // Measures the covered part, so empty margins do not count against the limit.
    const auto fits = [&](const Canvas& picture) {
        const Box covered = picture.coveredBox();
        return covered.width <= width && covered.height <= height;
    };
    if (fits(canvas)) return;
    // The tighter side sets the first try: 50 x 30 into 20 x 20 gives shares of 0.4 and 0.67, so
    // 40 per cent. Fractions are cut off, so a third starts at 33. A covered box of 0 x 0 has
    // already returned as fitting, and is never divided by.
    const Box covered = canvas.coveredBox();
    // Rounding may leave a pixel over: a per cent less then.
    for (int percent = static_cast<int>(
             100.0 * std::min(double(width) / covered.width, double(height) / covered.height));
         percent > 0; --percent) {
        // Each try shrinks the untouched canvas, so losses do not add up from one per cent to the
        // next.
        Canvas smaller = shrunk(canvas, percent / 100.0);
        if (smaller.coveredBox().empty()) break;  // nothing left of it
        if (fits(smaller)) {
            canvas = std::move(smaller);
            return;
        }
    }
    // Also reached without a single try when the share is below one per cent, as for a width of
    // 300 into 1.
    argument.place.fail(fmt::format("the picture cannot be made to fit {} x {}", width, height));
}

/// The anchor at the top left; `corner=far` at the bottom right, just outside the last pixel.
void corner(Canvas& canvas, const Argument& argument) {
    if (!argument.text.empty() && argument.text != "far")
        argument.place.fail("expected: corner or corner=far");
    // A box of 10 x 6 with its corner at 3,5 moves by -3,-5. With `far` it moves by -13,-11, which
    // puts its last pixel at -1,-1.
    const Box box = canvas.box();
    canvas =
        canvas.moved(Point{} - (argument.text.empty() ? box.corner() : Point{box.right(), box.bottom()}));
}

struct Change {
    std::string_view name;
    void (*apply)(Canvas&, const Argument&);
};

// `swap` leaves the canvas alone; its entry makes `isChange` accept the word and keeps
// `applyChange` from failing on it.
constexpr Change kChanges[] = {
    {"swap", [](Canvas&, const Argument&) {}},
    {"move", [](Canvas& c, const Argument& a) { c = c.moved(pointOf(a.place, a.text)); }},
    {"zoom", [](Canvas& c, const Argument& a) { c = c.zoomed(a.place.integer(a.text)); }},
    {"widen", widen},
    {"crumble", crumble},
    {"stretch", stretch},
    {"lean", [](Canvas& c, const Argument& a) { c = leaned(c, a.share(a.text)); }},
    {"tilt", [](Canvas& c, const Argument& a) { c = tilted(c, a.place.number(a.text)); }},
    {"dim", dim},
    {"tint", tint},
    {"fill", fill},
    {"alpha", alpha},
    {"outline", outline},
    {"shadow", [](Canvas& c, const Argument&) { c = c.shadowed(); }},
    {"canvas", pad},
    {"crop", [](Canvas& c, const Argument& a) { c = c.reframed(a.box()); }},
    {"trim", [](Canvas& c, const Argument&) { c = c.reframed(c.coveredBox()); }},
    {"wrap", [](Canvas& c, const Argument& a) { c = c.tiling(a.place.integer(a.text)); }},
    {"glow", glow},
    {"dusk", dusk},
    {"mist", mist},
    {"fit", fit},
    {"centre", centre},
    {"corner", corner},
};

// Null for an unknown name. Otherwise the pointer leads into the constant table and stays valid.
const Change* findChange(const std::string& name) {
    for (const Change& change : kChanges)
        if (change.name == name) return &change;
    return nullptr;
}

}  // namespace

std::optional<Orientation> orientationOf(const Place& place, const std::string& word) {
    if (word == "flip") return Orientation::flipX();
    if (word == "flipy") return Orientation::flipY();
    // Testing for the `=` as well ensures that there is a value to dereference. A bare `turn` is
    // no orientation.
    if (word.starts_with("turn=")) return Orientation::turned(place.integer(*settingOf(word).value));
    return std::nullopt;
}

// Looks at the name alone, not at the value. `flip`, `flipy` and `turn=` are not in the table and
// answer false; `orientationOf` knows those.
bool isChange(const std::string& word) {
    return findChange(settingOf(word).name) != nullptr;
}

// A word without a value passes on an empty text, by which `outline` and `corner` choose their
// defaults.
void applyChange(Canvas& canvas, const Place& place, const std::string& word, const ColourReader& colourOf) {
    const auto [name, value] = settingOf(word);
    if (const auto orientation = orientationOf(place, word))
        canvas = canvas.oriented(*orientation);
    else if (const Change* change = findChange(name))
        change->apply(canvas, {place, colourOf, value.value_or("")});
    else
        place.fail(fmt::format("no change \"{}\"; layers are joined by +", name));
}

}  // namespace bw::bake
