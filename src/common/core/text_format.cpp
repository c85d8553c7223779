#include "common/core/text_format.h"

#include "common/core/sptools.h"
#include "platform/base/utf8.h"

#include <cctype>

namespace bw::sptools {
namespace {

int popWidth(std::string_view& text) {
    const bool wide = static_cast<unsigned char>(text.front()) >= 0xC0;
    utf8::pop(text);
    return wide ? 2 : 1;
}

}  // namespace

std::string comma_value(const Value& value) {
    std::string text = value.text();
    const std::size_t first = text.starts_with('-') ? 1 : 0;
    for (auto end = std::min(text.find_first_not_of("0123456789", first), text.size()); end > first + 3;) {
        text.insert(end -= 3, ",");
    }
    return text;
}

std::string FormatRanking(std::int64_t rank, bool group) {
    if (rank == 0) return "-";
    const auto last = rank / 10 % 10 == 1 ? 0 : rank % 10;
    const char* ending = last == 1 ? "st" : last == 2 ? "nd" : last == 3 ? "rd" : "th";
    return (group ? FormatNumber(static_cast<double>(rank)) : std::to_string(rank)) + ending;
}

double dotVertoNumber(std::string_view version, double base) {
    std::string digits(version);
    std::erase_if(digits, [](unsigned char c) {
        return std::isalpha(c) || c == '-' || c == '_' || c == ' ' || c == '(' || c == ')';
    });
    const Texts parts = splitString(digits, ".");
    double fraction = 0;
    for (auto i = parts.size() - 1; i > 0; --i) fraction = (fraction + toNumber(parts[i]).value_or(0)) / base;
    return toNumber(parts.front()).value_or(0) + fraction;
}

int sb_strlen(std::string_view text) {
    int width = 0;
    while (!text.empty()) width += popWidth(text);
    return width;
}

std::string sb_strcut(std::string_view text, int width) {
    std::string_view rest = text;
    while (!rest.empty() && width > 0) width -= popWidth(rest);
    return std::string(text.substr(0, text.size() - rest.size()));
}

std::string FixString(std::string_view text, int width) {
    return sb_strlen(text) <= width ? std::string(text) : sb_strcut(text, width) + "...";
}

std::string trimBlanks(std::string_view text) {
    // The size of the blank that the text begins or ends with, 0 for none.
    const auto blankAt = [](std::string_view rest, bool front) -> std::size_t {
        for (const std::string_view blank : {std::string_view(" "), std::string_view("\u00A0")}) {
            if (front ? rest.starts_with(blank) : rest.ends_with(blank)) return blank.size();
        }
        return 0;
    };
    while (const std::size_t size = blankAt(text, true)) text.remove_prefix(size);
    while (const std::size_t size = blankAt(text, false)) text.remove_suffix(size);
    return std::string(text);
}

}  // namespace bw::sptools
