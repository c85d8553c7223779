/*
 * Turns one JSON row into a ParticleType, and throws on a value that does not fit or a property
 * that no code here asks for. readParticleType wraps the row in a Row, whose read picks a parse
 * overload by the type of the field to fill. The parsers complain through refuse without knowing
 * where they are; Row catches that and adds the table, the type and the property. An absent
 * property leaves the field's default as it was. The image is read first, then its sheet, then the
 * animation, since each needs what the one before left in the type.
 */
#include "common/core/particle_table.h"

#include "common/core/sptools.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <set>

namespace bw {
namespace {

using Numbers = std::vector<double>;

/// No property has use for more, and counts made of such numbers stay in range.
constexpr double kLargest = 100'000;

[[noreturn]] void refuse(const std::string& why) {
    throw std::runtime_error(why);
}

/// A number, a list of numbers, or a text of numbers joined by ",".
Numbers numbersOf(const Json& value) {
    Numbers numbers;
    // A lone number is wrapped as a list of one, so 5, [5] and "5" all give the single number 5.
    for (const Json& piece : value.is_string()  ? Json(sptools::splitString(value.get<std::string>(), ","))
                             : value.is_array() ? value
                                                : Json::array({value})) {
        const auto given = toValue(piece);
        const auto number = given ? given->number() : std::nullopt;
        if (!number || std::abs(*number) > kLargest) refuse(piece.dump() + " is not a usable number");
        numbers.push_back(*number);
    }
    // Only an empty JSON list gets here without a number, as an empty text still splits into one
    // piece. Callers rely on this when they use front() and back().
    if (numbers.empty()) refuse("no number");
    return numbers;
}

std::string textOf(const Json& value) {
    if (!value.is_string()) refuse(value.dump() + " is not a text");
    return value.get<std::string>();
}

template <class Choice>
Choice choose(const Json& value, const std::map<std::string, Choice>& choices) {
    if (const auto found = choices.find(textOf(value)); found != choices.end()) return found->second;
    std::string known;
    for (const auto& [word, choice] : choices) known += " " + word;
    refuse(value.dump() + " is none of:" + known);
}

/// "key:value|key:value".
using Record = std::map<std::string, Numbers>;

// Pairs are cut apart before their numbers are, so "frames:1,2|time:80" gives frames the list 1, 2
// and time the number 80. A key given twice keeps its last value.
void parse(const Json& value, Record& into) {
    for (const std::string& pair : sptools::splitString(textOf(value), "|")) {
        if (pair.empty()) continue;
        const auto halves = sptools::splitString(pair, ":");
        if (halves.size() != 2) refuse(fmt::format("\"{}\" is not key:value", pair));
        into[halves[0]] = numbersOf(halves[1]);
    }
}

void parse(const Json& value, Numbers& into) {
    into = numbersOf(value);
}

void parse(const Json& value, double& into) {
    const Numbers numbers = numbersOf(value);
    if (numbers.size() != 1) refuse("takes one number");
    into = numbers[0];
}

// A single number serves as both ends, since front and back are then the same element: 3 gives 3
// to 3, "2,5" gives 2 to 5, and "5,2" is refused.
void parse(const Json& value, Range& into) {
    const Numbers ends = numbersOf(value);
    if (ends.size() > 2 || ends.front() > ends.back())
        refuse("takes one number, or the lowest and the highest");
    into = {ends.front(), ends.back()};
}

void parse(const Json& value, Point& into) {
    const Numbers numbers = numbersOf(value);
    if (numbers.size() != 2) refuse("takes two numbers");
    into = {numbers[0], numbers[1]};
}

void parse(const Json& value, Size& into) {
    Point sides;
    parse(value, sides);
    into = {sides.x, sides.y};
}

// Strict about the JSON type: the text "true" and the number 1 are both refused.
void parse(const Json& value, bool& into) {
    if (!value.is_boolean()) refuse("takes true or false");
    into = value.get<bool>();
}

void parse(const Json& value, std::vector<Color>& into) {
    // The listed colours replace the field's defaults instead of adding to them.
    into.clear();
    for (const std::string& hex : sptools::splitString(textOf(value), ",")) {
        const auto rgb = toNumber("0x" + hex);
        // The length rules out the short form "fff" and a leading "#".
        if (hex.size() != 6 || !rgb) refuse(fmt::format("\"{}\" is not a colour as rrggbb", hex));
        into.push_back(Color::fromHex(floorToInt(*rgb)));
    }
}

void parse(const Json& value, BlendMode& into) {
    using enum BlendMode;
    into = choose<BlendMode>(value, {{"normal", normal}, {"add", add}, {"multiply", multiply}});
}

void parse(const Json& value, EmissionShape& into) {
    using enum EmissionShape;
    into = choose<EmissionShape>(value, {{"box", box}, {"disc", disc}, {"ring", ring}});
}

// The first number of an option. front() needs no check, because numbersOf never returns an empty
// list.
double entry(const Record& record, const std::string& key, double absent = 0) {
    const auto found = record.find(key);
    return found == record.end() ? absent : found->second.front();
}

/// Cuts the image into equal frames, row by row.
void cutSheet(const Json& value, ParticleType& type) {
    Record options;
    parse(value, options);
    const int width = floorToInt(entry(options, "width")), height = floorToInt(entry(options, "height"));
    const int count = floorToInt(entry(options, "numFrames"));
    // Tested after rounding down, so a width of 0.5 counts as 0 and is refused. The divisions
    // below depend on it.
    if (std::min({width, height, count}) < 1) refuse("needs a width, a height and numFrames of 1 or more");
    if (!type.sheet.texture) refuse("needs an imagePath");
    const Bitmap& image = type.sheet.texture->bitmap;
    // Whole division leaves out a partial frame at the right or bottom edge: an image of 100 by 64
    // cut into 32 by 32 has 3 columns and 2 rows, so at most 6 frames.
    const int columns = image.width / width;
    // A frame wider than the image makes 0 columns and is refused here, before the loop divides by
    // them.
    if (count > columns * (image.height / height))
        refuse(fmt::format("the image holds no {} such frames", count));

    // Drops the single frame, covering the whole image, that imagePath put there.
    type.sheet.frames.clear();
    for (int i = 0; i < count; ++i) {
        // With 3 columns of 32 by 32, i = 4 is column 1 of row 1, so its corner is at 32, 32.
        const int column = i % columns, row = i / columns;
        type.sheet.frames.push_back({1.0 * column * width, 1.0 * row * height, 1.0 * width, 1.0 * height});
    }
}

void animate(const Json& value, ParticleType& type) {
    Record settings;
    parse(value, settings);
    const std::size_t count = type.sheet.frames.size();
    if (count == 0) refuse("needs an imagePath");
    // Without a list, the animation takes all frames in sheet order: 4 frames give 1, 2, 3, 4.
    if (!settings.contains("frames")) {
        Numbers& all = settings["frames"] = Numbers(count);
        std::iota(all.begin(), all.end(), 1);
    }
    // The table counts frames from 1, the stored animation from 0. With 4 frames, 4 is stored as 3
    // and 5 is refused, so each index stays within the sheet.
    for (const double frame : settings["frames"]) {
        if (frame < 1 || frame > static_cast<double>(count)) refuse("no frame " + numberText(frame));
        type.animation.push_back(floorToInt(frame) - 1);
    }
    // Either setting reads as 0 when it is left out.
    type.animationTime = Millis(entry(settings, "time"));
    type.animationLoops = floorToInt(entry(settings, "loopCount"));
}

/// One type's properties. It remembers which were asked for, so that a misspelt one is found.
class Row {
public:
    Row(const std::string& name, const Json& json) : name_(name), json_(json) {
        if (!json.is_object()) refuse(fmt::format("{}: {}: is not an object", kParticleTable, name));
    }

    /// An empty text counts as absent: it is what a table's empty cell becomes.
    void with(const std::string& key, const std::function<void(const Json&)>& use) {
        // Noted before the early return: a property that is present but empty must still count as
        // known in refuseOthers.
        known_.insert(key);
        const auto found = json_.find(key);
        // NOLINTNEXTLINE(readability-container-size-empty): a JSON value's empty() means no elements, not "".
        if (found == json_.end() || found->is_null() || *found == "") return;
        try {
            use(*found);
        } catch (const std::exception& error) {
            fail(key, error.what());
        }
    }

    template <class Field>
    void read(const std::string& key, Field& field) {
        with(key, [&](const Json& value) { parse(value, field); });
    }

    void readTime(const std::string& key, Range& field) {
        read(key, field);
        // This tests the field's default too when the row leaves the property out. The low end is
        // enough, as the Range parser never lets the high end fall below it.
        if (field.low <= 0) fail(key, "must be above 0");
    }

    // Call it after all the reads; a property not yet asked for would be reported as unknown.
    void refuseOthers() const {
        for (const auto& [key, value] : json_.items()) {
            if (!known_.contains(key)) fail(key, "no such property");
        }
    }

private:
    [[noreturn]] void fail(const std::string& key, std::string_view why) const {
        refuse(fmt::format("{}: {}, {}: {}", kParticleTable, name_, key, why));
    }

    // Both are references, so the name and the JSON must outlive the Row, as the parameters of
    // readParticleType do.
    const std::string& name_;
    const Json& json_;
    std::set<std::string> known_{"id", "name"};  ///< A table may repeat its key in its rows.
};

void readBirth(Row& row, ParticleType& type) {
    row.read("density", type.density);
    row.read("prewarm", type.prewarm);
    row.readTime("life", type.life);
    row.read("shape", type.shape);
    row.read("area", type.area);
    row.read("offset", type.offset);
}

void readMotion(Row& row, ParticleType& type) {
    row.read("speed", type.speed);
    row.read("angle", type.angle);
    row.read("spread", type.spread);
    row.read("gravity", type.gravity);
    row.read("damping", type.damping);
    row.read("sway", type.sway);
    row.readTime("swayTime", type.swayTime);
    row.read("rotation", type.rotation);
    row.read("spin", type.spin);
    row.read("alignToMotion", type.alignToMotion);
}

void readLook(Row& row, ParticleType& type) {
    row.read("size", type.size);
    row.read("scale", type.scale);
    row.read("scaleOverLife", type.scaleOverLife);
    row.read("alphaOverLife", type.alphaOverLife);
    row.read("colorOverLife", type.colorOverLife);
    row.read("blend", type.blend);
}

}  // namespace

ParticleType readParticleType(const std::string& name, const Json& json, const Files& files,
                              Textures& textures) {
    ParticleType type;
    Row row(name, json);
    row.with("imagePath", [&](const Json& path) {
        type.sheet.texture = textures.load(files.path(Dir::resource, textOf(path)));
        // Until sheetRec cuts it up, the whole image is one frame, so an animationRec without a
        // sheetRec can still name frame 1.
        type.sheet.frames = {type.sheet.texture->area()};
    });
    row.with("sheetRec", [&](const Json& value) { cutSheet(value, type); });
    row.with("animationRec", [&](const Json& value) { animate(value, type); });
    readBirth(row, type);
    readMotion(row, type);
    readLook(row, type);
    row.refuseOthers();
    return type;
}

}  // namespace bw
