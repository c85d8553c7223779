// How each type of field is written in a cell.
#include "common/core/sptools.h"
#include "common/core/tinyutils.h"
#include "state/tables/columns.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace bw::schema {
namespace {

// `Columns` catches this exception while it reads a cell and throws it again with the file, row
// and column added.
[[noreturn]] void refuse(const Json& cell, std::string_view expected) {
    throw std::invalid_argument(fmt::format("{} is not {}", cell.dump(), expected));
}

const std::string& textIn(const Json& cell) {
    if (!cell.is_string()) refuse(cell, "a text");
    return cell.get_ref<const std::string&>();
}

// The int list and the look hand over their pieces as text cells, so this relies on `toValue` and
// `number` reading a number out of text too.
std::optional<double> numberIn(const Json& cell) {
    const auto value = toValue(cell);
    return value ? value->number() : std::nullopt;
}

Names piecesOf(std::string_view text, std::string_view separator) {
    Names pieces = sptools::splitString(text, separator);
    // Dropping empty pieces makes "a,,b," the two names a and b, and an empty text an empty list,
    // so later checks meet no blank names. Spaces are not trimmed here.
    std::erase(pieces, "");
    return pieces;
}

}  // namespace

bool isEmptyText(const Json& cell) {
    return cell.is_string() && textIn(cell).empty();
}

void parse(const Json& cell, bool& field) {
    if (!cell.is_boolean()) refuse(cell, "true or false");
    field = cell.get<bool>();
}

void parse(const Json& cell, double& field) {
    const auto number = numberIn(cell);
    if (!number) refuse(cell, "a number");
    field = *number;
}

void parse(const Json& cell, int& field) {
    const auto number = numberIn(cell);
    // Rounding down must leave the number as it was: 3.0 is taken as 3, but 2.5 becomes 2 and is
    // refused.
    if (!number || floorToInt(*number) != *number) refuse(cell, "a whole number");
    field = floorToInt(*number);
}

void parse(const Json& cell, Millis& field) {
    double count = 0;
    parse(cell, count);
    field = Millis(count);
}

void parse(const Json& cell, std::string& field) {
    field = textIn(cell);
}

void parse(const Json& cell, Value& field) {
    const auto value = toValue(cell);
    if (!value) refuse(cell, "a number, a text or a flag");
    field = *value;
}

void parse(const Json& cell, TextOrNumber field) {
    // A bare number is turned into text first; a flag or a list still fails in `textIn`.
    field.text = cell.is_number() ? numberText(cell.get<double>()) : textIn(cell);
}

void parse(const Json& cell, Names& field) {
    field = piecesOf(textIn(cell), ",");
}

void parse(const Json& cell, BarList field) {
    field.names = piecesOf(textIn(cell), "|");
}

void parse(const Json& cell, std::vector<int>& field) {
    std::string text;
    parse(cell, TextOrNumber{text});
    // Going through text lets a cell hold either the number 7, read as one entry, or "3,5", read
    // as two. Entries are appended and the field is not cleared, so it should start out empty.
    for (const std::string& piece : piecesOf(text, ",")) parse(Json(piece), field.emplace_back());
}

void parse(const Json& cell, ItemList& field) {
    field = parseItemList(textIn(cell));
}

void parse(const Json& cell, Structure& field) {
    field = parseStructure(textIn(cell));
}

void parse(const Json& cell, HitRect& field) {
    const auto box = tinyutils::strToRect(textIn(cell));
    // A box without area is refused. Left and top are copied unshifted, because `HitRect` takes x
    // and y as its centre, not its corner.
    if (!box || box->width <= 0 || box->height <= 0) refuse(cell, "a box x,y,w,h");
    field = {box->left, box->top, box->width, box->height};
}

void parse(const Json& cell, BodyModel& field) {
    // An empty cell is allowed and leaves the look as it was, which for a fresh field is body 1
    // with nothing on.
    if (isEmptyText(cell)) return;

    const auto parts = tinyutils::parseTable(textIn(cell));
    // Each key must be written, even for a part that is none, as in "hat:0"; a key that is not
    // asked for goes unnoticed. The type of `into` picks the overload, so `face_style` is read as
    // text and the others as whole numbers.
    const auto part = [&parts](const char* key, auto& into) {
        const auto found = parts.find(key);
        if (found == parts.end()) throw std::invalid_argument(fmt::format("{} is missing", key));
        parse(Json(found->second), into);
    };
    part("body", field.body);
    part("hair", field.hair);
    part("beard", field.beard);
    part("face_style", field.face_style);
    part("face", field.face);
    part("cloth", field.cloth);
    part("pants", field.pants);
    part("hat", field.hat);
    part("cape", field.cape);
    part("weapon", field.weapon);
    part("offhand", field.offhand);
}

void parse(const Json& cell, Damage field) {
    const auto number = numberIn(cell);
    // Both fields are set before the word is tried, so a number cell is complete here: 12 gives
    // kind `fixed` and 12. A word such as "spell" leaves 0 in `fixed` and then replaces the kind.
    field.fixed = number.value_or(0);
    field.kind = DamageKind::fixed;
    if (!number) parse(cell, field.kind);
}

// The index found becomes the enum's value, so the words must stand in the enum's order: "melee"
// is at 1 in the names of `WeaponRange`, which is `WeaponRange::melee`. The match is exact,
// capitals included.
std::size_t parseChoice(const Json& cell, const std::vector<std::string_view>& words) {
    const auto found = std::ranges::find(words, textIn(cell));
    if (found == words.end()) refuse(cell, fmt::format("one of \"{}\"", fmt::join(words, "\", \"")));
    return found - words.begin();
}

Content contentOf(const std::string& field) {
    // An empty text yields no name at all, which is how the checks pass over it and how `required`
    // notices it.
    return field.empty() ? Content{} : Content{{field}};
}

Content contentOf(const Names& field) {
    return {field};
}

Content contentOf(const std::vector<int>& field) {
    return {{}, {field.begin(), field.end()}};
}

/// A count that is no number reads as 0 here, which no list of things allows.
Content contentOf(const ItemList& field) {
    Content content;
    for (const ItemListEntry& entry : field) {
        content.names.push_back(entry.itemId);
        content.numbers.push_back(entry.count.value_or(0));
    }
    return content;
}

// Only the keys are handed to the checks; the values are not looked at.
Content contentOf(const Structure& field) {
    Content content;
    for (const auto& [key, value] : field) content.names.push_back(key);
    return content;
}

}  // namespace bw::schema
