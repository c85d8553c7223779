/*
 * Parses JSON text and converts between single JSON values and Value. Text passes a cheap scan of
 * its nesting before the parser sees it, and a parser exception leaves as std::runtime_error, so
 * callers of decodeJson meet one type for both refusals. The member lookups build on toValue,
 * which answers an unsuitable value with nothing instead of throwing.
 */
#include "common/core/json.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace bw {
namespace {

constexpr int kMaxDepth = 100;

// Counts brackets outside strings without parsing: 100 opening brackets in a row pass, the 101st
// ends the scan and is refused.
bool isNestedTooDeeply(std::string_view text) {
    int depth = 0;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size() && depth <= kMaxDepth; ++i) {
        const char c = text[i];
        if (c == '"') {
            quoted = !quoted;
        } else if (quoted) {
            // Steps over the escaped character too, so an escaped quote does not end the string.
            i += c == '\\';
        } else {
            depth += (c == '[' || c == '{') - (c == ']' || c == '}');
        }
    }
    return depth > kMaxDepth;
}

}  // namespace

Json decodeJson(std::string_view text) {
    if (isNestedTooDeeply(text)) throw std::runtime_error("the JSON is nested too deeply");
    try {
        return Json::parse(text);
    } catch (const Json::exception& error) {
        throw std::runtime_error(error.what());
    }
}

std::optional<Value> toValue(const Json& json) {
    if (json.is_boolean()) return json.get<bool>();
    if (json.is_number()) return json.get<double>();
    if (json.is_string()) return json.get<std::string>();
    return std::nullopt;
}

std::optional<Value> memberValue(const Json& object, std::string_view name) {
    // On JSON that is no object, find gives end() and does not throw.
    const auto member = object.find(name);
    return member == object.end() ? std::nullopt : toValue(*member);
}

std::string memberText(const Json& object, std::string_view name) {
    return memberValue(object, name).value_or("").text();
}

Json toJson(const Value& value) {
    if (const auto* flag = value.as<bool>()) return *flag;
    if (const auto* number = value.as<double>()) {
        // A number equal to its floor becomes a JSON integer, so 3.0 is written as 3 while 2.5
        // stays a double.
        const std::int64_t whole = floorToInt64(*number);
        return static_cast<double>(whole) == *number ? Json(whole) : Json(*number);
    }
    return value.text();
}

}  // namespace bw
