/*
 * Converts a SaveTable to JSON text and back, and judges whether a table counts as a save. Writing
 * builds the text by hand, member by member in key order, and leaves only unusual texts to the
 * JSON library. Reading undoes the file form, parses, and keeps the members that convert to a
 * Value. decodeSave does not ask which members are there: that is for isSave, and for isSentSave,
 * which builds on it.
 */
#include "common/core/save_form.h"

#include "common/core/enc.h"
#include "common/core/json.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace bw {
namespace {

// Every change writes the whole save, so the common cases do not go through a JSON value.
void appendText(std::string& out, const std::string& text) {
    // These characters need no escape in JSON. A byte of 128 or more fails the test whether char
    // is signed or not.
    const auto isPlain = [](char c) { return c >= ' ' && c <= '~' && c != '"' && c != '\\'; };
    if (std::all_of(text.begin(), text.end(), isPlain)) {
        out.append(1, '"').append(text).append(1, '"');
    } else {
        // One byte of broken UTF-8 would make the whole file unreadable.
        out += Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
    }
}

void appendNumber(std::string& out, double number) {
    std::array<char, 32> digits{};
    char* const first = digits.data();
    const std::int64_t whole = floorToInt64(number);
    // Whole numbers are printed as integers, so 100000 does not become 1e+05. Others get the
    // shortest digits that read back as the same double, as 2.5 does.
    const auto written = static_cast<double>(whole) == number
                             ? std::to_chars(first, first + digits.size(), whole)
                             : std::to_chars(first, first + digits.size(), number);
    out.append(first, written.ptr);
}

}  // namespace

std::optional<Value> valueIn(const SaveTable& table, std::string_view key) {
    const auto found = table.find(key);
    return found == table.end() ? std::nullopt : std::optional(found->second);
}

std::string encodeSave(const SaveTable& table, std::string_view between) {
    std::string out = "{";
    for (const auto& [key, value] : table) {
        // More than the opening brace means that a member came before, so the separator stands
        // only between members and an empty table gives "{}".
        if (out.size() > 1) out += between;
        appendText(out, key);
        out += ':';
        if (const auto* text = value.as<std::string>()) {
            appendText(out, *text);
        } else if (const auto* number = value.as<double>()) {
            appendNumber(out, *number);
        } else {
            out += value.text();
        }
    }
    out += '}';
    return out;
}

bool isSave(const SaveTable& table) {
    const auto key = table.find("key");
    const auto counter = table.find("sync_ver");
    if (key == table.end() || !key->second.as<std::string>() || counter == table.end()) return false;
    const auto number = counter->second.number();
    return number && std::isfinite(*number);
}

bool isSentSave(const SaveTable& table) {
    const auto mark = table.find(kFirstRunMark);
    return isSave(table) && mark != table.end() && mark->second.flag();
}

std::optional<SaveTable> decodeSave(std::string bytes) {
    Json json;
    try {
        json = decodeJson(enc::fromFileForm(std::move(bytes)));
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
    // A list or a bare number is valid JSON but no save. An empty object passes and gives an empty
    // table.
    if (!json.is_object()) return std::nullopt;

    SaveTable table;
    for (const auto& [key, member] : json.items()) {
        if (auto value = toValue(member)) table.emplace(key, std::move(*value));
    }
    return table;
}

}  // namespace bw
