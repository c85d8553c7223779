/*
 * Reads texts as numbers, writes numbers as texts and rounds them, and lets a Value answer as
 * number, text or flag whatever it holds. Value leans on the free functions: number() sends a text
 * through toNumber and text() sends a number through numberText. Text that does not read as a
 * number gives an empty optional, not an exception.
 */
#include "common/core/value.h"

#include <fmt/core.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace bw {
namespace {

// NaN gives 0 and both ends are clamped before the cast, because casting a double outside the
// range of Whole is undefined. The largest 64-bit integer rounds up to 2^63 as a double, so the
// comparison must be >= and not >.
template <class Whole>
Whole floorInto(double number) {
    using Limits = std::numeric_limits<Whole>;
    if (std::isnan(number)) return 0;
    if (number >= static_cast<double>(Limits::max())) return Limits::max();
    if (number <= static_cast<double>(Limits::min())) return Limits::min();
    return static_cast<Whole>(std::floor(number));
}

}  // namespace

std::optional<double> toNumber(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\n\r\f\v";
    // For a text of blanks alone the search gives npos; min turns that into the full size, so the
    // text becomes empty. In the next line npos + 1 wraps to 0 with the same result.
    text.remove_prefix(std::min(text.size(), text.find_first_not_of(kBlanks)));
    text = text.substr(0, text.find_last_not_of(kBlanks) + 1);

    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) text.remove_prefix(1);
    const bool hexadecimal = text.starts_with("0x") || text.starts_with("0X");
    if (hexadecimal) text.remove_prefix(2);

    // from_chars alone would also take a second sign, "inf" and "nan".
    const auto isDigit = [&](unsigned char c) { return hexadecimal ? std::isxdigit(c) : std::isdigit(c); };
    if (text.empty() || !(isDigit(text.front()) || text.front() == '.')) return std::nullopt;
    // from_chars in hex format would also read a fraction or a "p" exponent, so every character
    // has to be a hex digit. "-0x10" gets here as "10" and gives -16.
    if (hexadecimal && !std::ranges::all_of(text, isDigit)) return std::nullopt;

    double number = 0;
    const char* end = text.data() + text.size();
    const auto read = std::from_chars(text.data(), end, number,
                                      hexadecimal ? std::chars_format::hex : std::chars_format::general);
    // A rest that was not read, as in "12abc", or a number out of range makes the whole text no
    // number.
    if (read.ec != std::errc() || read.ptr != end) return std::nullopt;
    return negative ? -number : number;
}

std::string numberText(double number) {
    return fmt::format("{:.14g}", number + 0.0);  // adding 0 turns -0 into 0
}

int floorToInt(double number) {
    return floorInto<int>(number);
}

std::int64_t floorToInt64(double number) {
    return floorInto<std::int64_t>(number);
}

double roundHalfUp(double number) {
    // 2.5 gives 3, and -2.5 gives -2.
    return std::floor(number + 0.5);
}

double cutToDecimals(double number, int decimals) {
    constexpr double kSlack = 1e-7;  // far below the last digit shown, far above a double's error there
    const double scale = std::pow(10.0, decimals);
    const double scaled = number * scale;
    // Negative numbers are mirrored, so that floor cuts toward zero: -12.39 at one decimal becomes
    // 123.9, then 123, then -12.3.
    return (scaled < 0 ? -std::floor(-scaled + kSlack) : std::floor(scaled + kSlack)) / scale;
}

std::optional<double> Value::number() const {
    if (const auto* number = as<double>()) return *number;
    if (const auto* text = as<std::string>()) return toNumber(*text);
    return std::nullopt;
}

std::string Value::text() const {
    if (const auto* number = as<double>()) return numberText(*number);
    if (const auto* flag = as<bool>()) return *flag ? "true" : "false";
    return std::get<std::string>(held_);
}

bool Value::flag() const {
    if (const auto* number = as<double>()) return *number > 0;
    if (const auto* text = as<std::string>()) return *text == "true" || *text == "True" || *text == "TRUE";
    return std::get<bool>(held_);
}

}  // namespace bw
