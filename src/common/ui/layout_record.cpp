/*
 * Turns the JSON of a layout into a tree of LayoutRecords and computes places and sizes from them.
 * parseLayout() looks up the type, reads the fields common to all types, then those of its own
 * type, and calls itself for the children. Reading goes mostly through Fields, which falls back to
 * a default for an absent field and throws a LayoutError naming the node for a malformed one. The
 * two within() methods need the size of the parent's box, so they are kept apart from the parsing.
 */
#include "common/ui/layout_record.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace bw {
namespace {

// The type names a file may use. spritegroup has none: readOwnFields() turns a sprite into one
// when it has children.
constexpr std::pair<std::string_view, TuiType> kTypes[] = {
    {"group", TuiType::group},       {"sprite", TuiType::sprite},
    {"rect", TuiType::rect},         {"scale9sprite", TuiType::scale9sprite},
    {"button", TuiType::button},     {"label", TuiType::label},
    {"labelbmf", TuiType::labelbmf}, {"inputtext", TuiType::inputtext},
    {"tui", TuiType::tui},           {"scrollview", TuiType::scrollview},
};

/// The fields of one record. One that is there and has the wrong form is an error.
class Fields {
public:
    Fields(const Json& json, const LayoutRecord& record) : json_(json), record_(record) {}

    const Json* find(const char* name) const {
        const auto found = json_.find(name);
        // An explicit null counts as absent, so it takes the default and also fails require().
        return found == json_.end() || found->is_null() ? nullptr : &*found;
    }

    void require(const char* name) const {
        if (!find(name)) fail(name, "is missing");
    }

    template <class T>
    T get(const char* name, T fallback) const {
        try {
            const Json* field = find(name);
            return field ? field->get<T>() : fallback;
        } catch (const Json::exception&) {
            fail(name, "has the wrong form");
        }
    }

    /// At least `needed` numbers; the rest come from `defaults`.
    std::vector<double> numbers(const char* name, std::size_t needed, std::vector<double> defaults) const {
        const auto given = get(name, defaults);
        if (given.size() < needed) fail(name, fmt::format("needs {} numbers", needed));
        // Numbers past the length of `defaults` are ignored. For color, which needs 3 and has 4
        // defaults, [10, 20, 30] gives 10, 20, 30, 255.
        std::copy_n(given.begin(), std::min(given.size(), defaults.size()), defaults.begin());
        return defaults;
    }

    Point point(const char* name, Point fallback) const {
        const auto both = numbers(name, 2, {fallback.x, fallback.y});
        return {both[0], both[1]};
    }

    TuiPos pos() const {
        if (!find("pos")) return {};
        // Without a third number the mode is -1, which is out of range and so means absolute,
        // whereas a record with no pos at all gets bottomLeft from TuiPos. [10, 20, 4] is read as
        // percent.
        const auto pos = numbers("pos", 2, {0, 0, -1});
        const bool known = pos[2] >= 0 && pos[2] <= static_cast<int>(PosMode::absolute);
        return {pos[0], pos[1], known ? static_cast<PosMode>(floorToInt(pos[2])) : PosMode::absolute};
    }

    std::optional<TuiSize> size(const char* name) const {
        if (!find(name)) return std::nullopt;
        // Here a missing mode is 0, which is fixed, and an unknown one becomes fixed too.
        const auto size = numbers(name, 2, {0, 0, 0});
        const bool known = size[2] >= 0 && size[2] <= static_cast<int>(SizeMode::percentHeight);
        return TuiSize{size[0], size[1],
                       known ? static_cast<SizeMode>(floorToInt(size[2])) : SizeMode::fixed};
    }

    Color color() const {
        const auto bytes = numbers("color", 3, {255, 255, 255, 255});
        return Color::fromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
    }

    /// A file's name, or a pair of a sheet, which may be empty, and a name.
    ImageSpec image(const char* name) const {
        const Json* field = find(name);
        if (!field || field->is_string()) return {.name = get<std::string>(name, "")};
        if (!field->is_array() || field->size() != 2 || !field->back().is_string())
            fail(name, "has the wrong form");
        return {field->front().is_string() ? field->front().get<std::string>() : "", field->back()};
    }

private:
    [[noreturn]] void fail(const char* name, std::string_view problem) const {
        throw LayoutError(record_.filename, record_.id, fmt::format("\"{}\" {}", name, problem));
    }

    const Json& json_;
    const LayoutRecord& record_;
};

void readCommon(const Fields& fields, LayoutRecord& record) {
    record.pos = fields.pos();
    record.anchor = fields.point("anchor", {});
    record.boxsize = fields.size("boxsize");
    record.contentsize = fields.size("contentsize");
    record.scale = fields.point("scale", {1, 1});
    // The flips go into the sign of the scale, so a scale of 2 flipped on x becomes -2, and a
    // scale that is already negative becomes positive.
    const auto [flipX, flipY] = fields.get("flip", std::pair(false, false));
    if (flipX) record.scale.x *= -1;
    if (flipY) record.scale.y *= -1;
    record.rotation = fields.get("rotation", 0.0);
    record.alpha = fields.get("alpha", 1.0);
    const auto blend = fields.get<std::string>("blendmode", "");
    if (blend == "add") record.blendmode = BlendMode::add;
    if (blend == "multiply") record.blendmode = BlendMode::multiply;
    record.touchable = fields.get("touchable", false);
}

void readLabel(const Json& json, const Fields& fields, LayoutRecord& record) {
    LabelParams& label = record.label;
    label.text = memberText(json, "text");
    // boxsize comes from readCommon(), which therefore has to run first.
    if (record.boxsize) label.boxsize = {record.boxsize->width, record.boxsize->height};
    label.color = fields.color();
    // Anything but a number is passed over without an error and leaves the default size of 20.
    if (const Json* size = fields.find("fontsize"); size && size->is_number()) label.fontsize = *size;
    const std::string halign = memberText(json, "halign");
    if (halign == "0" || halign == "left") label.halign = Align::left;
    if (halign == "2" || halign == "right") label.halign = Align::right;
    label.wrap = fields.get("wrap", false);
    label.stroke = fields.get("stroke", false);
}

void readOwnFields(const Json& json, const Fields& fields, LayoutRecord& record) {
    switch (record.type) {
    case TuiType::sprite:
        fields.require("image");
        record.image = fields.image("image");
        // Changed here, before parseLayout() asks takesChildren(), which refuses a plain sprite.
        if (fields.find("children")) record.type = TuiType::spritegroup;
        break;
    case TuiType::scale9sprite:
        fields.require("image");
        record.image = fields.image("image");
        if (const auto size = fields.size("imagesize")) record.imagesize = {size->width, size->height};
        record.insets = {fields.get("insetleft", 0.0), fields.get("insetright", 0.0),
                         fields.get("insettop", 0.0), fields.get("insetbottom", 0.0)};
        break;
    case TuiType::rect:
        fields.require("color");
        // A fourth number in the color is dropped, so the color of a rect is opaque; alpha is a
        // field of its own.
        record.color = fields.color().withAlpha(1);
        break;
    case TuiType::button:
        fields.require("imagedefault");
        record.image = fields.image("imagedefault");
        record.imageover = fields.image("imageover").name;
        break;
    case TuiType::label: readLabel(json, fields, record); break;
    case TuiType::labelbmf:
        fields.require("font");
        record.font = fields.get<std::string>("font", "");
        record.label.text = memberText(json, "text");
        break;
    case TuiType::scrollview:
        // A direction of 0 scrolls horizontally only and 1 vertically only. The default of -1
        // differs from both and leaves both axes on.
        record.horizontal = fields.get("direction", -1.0) != 1;
        record.vertical = fields.get("direction", -1.0) != 0;
        record.bounces = fields.get("bounces", true);
        [[fallthrough]];
    case TuiType::tui:
        fields.require("tui");
        record.tui = fields.get<std::string>("tui", "");
        break;
    default: break;
    }
}

// Children under any other type are left unread, without an error.
bool takesChildren(TuiType type) {
    return type == TuiType::group || type == TuiType::spritegroup || type == TuiType::button;
}

}  // namespace

LayoutError::LayoutError(std::string_view filename, std::string_view id, std::string_view problem)
    : runtime_error(fmt::format("{}.tui: node \"{}\": {}", filename, id, problem)) {}

Point TuiPos::within(Size box) const {
    switch (mode) {
    // The record counts y upwards in this mode and the result counts it down: y 30 in a box 100
    // high gives 70.
    case PosMode::bottomLeft: return {x, box.height - y};
    case PosMode::topRight: return {box.width - x, y};
    case PosMode::bottomRight: return {box.width - x, box.height - y};
    // In a box of 200 by 100, 25 and 25 give x 50 and y 75, as the percentage of y also counts
    // from the bottom.
    case PosMode::percent: return {x * box.width / 100, (100 - y) * box.height / 100};
    default: return {x, y};
    }
}

Size TuiSize::within(Size box) const {
    const Size share{width * box.width / 100, height * box.height / 100};
    switch (mode) {
    case SizeMode::percent: return share;
    // The numbers are what is left free in all: 20 in a box 200 wide gives 180.
    case SizeMode::parentMinus: return {box.width - width, box.height - height};
    case SizeMode::percentWidth: return {share.width, height};
    case SizeMode::percentHeight: return {width, share.height};
    default: return {width, height};
    }
}

std::string layoutName(std::string_view path) {
    return fs::path(path).stem();
}

std::optional<LayoutRecord> parseLayout(const Json& json, const std::string& filename) {
    const std::string typeName = memberText(json, "type");
    const auto* type =
        std::ranges::find_if(kTypes, [&](const auto& known) { return known.first == typeName; });
    // For a child this drops the whole branch, since its own children are never looked at.
    if (type == std::end(kTypes)) return std::nullopt;

    LayoutRecord record{.type = type->second, .filename = filename};
    // Set before Fields reads anything, because its errors name the node by this id. A missing or
    // empty id leaves the default.
    if (const std::string id = memberText(json, "id"); !id.empty()) record.id = id;
    const Fields fields(json, record);
    readCommon(fields, record);
    readOwnFields(json, fields, record);
    if (const Json* children = fields.find("children"); children && takesChildren(record.type)) {
        for (const Json& child : *children) {
            if (auto parsed = parseLayout(child, filename)) record.children.push_back(std::move(*parsed));
        }
    }
    return record;
}

}  // namespace bw
