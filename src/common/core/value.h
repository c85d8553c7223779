/// A flag, a number or a text: what the save store holds and what fills a placeholder. With the game's one
/// rule for reading a text as a number, and its one rule for writing a number.
#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace bw {

/// Decimal with sign, fraction and exponent, or hexadecimal after "0x"; blanks around it are ignored.
std::optional<double> toNumber(std::string_view text);

/// The shortest form with up to 14 significant digits: "10", "2.5".
std::string numberText(double number);

/// Cuts down to a whole number. What does not fit gives the nearest that does, since a save may hold
/// anything.
int floorToInt(double number);
std::int64_t floorToInt64(double number);

/// To the nearest whole number, a half upward.
double roundHalfUp(double number);

/// Cuts toward zero to the given number of decimals, as the game cuts what it shows: 12.39 gives 12.3 at one
/// decimal. A value that binary fractions hold a hair below its decimal form (0.3 x 10) keeps its last digit.
double cutToDecimals(double number, int decimals);

class Value {
public:
    template <std::same_as<bool> Flag>  // a template, so that no pointer slips in as a flag
    Value(Flag flag) : held_(flag) {}

    template <class Number>
    requires(std::is_arithmetic_v<Number> && !std::same_as<Number, bool>) Value(Number number)
        : held_(static_cast<double>(number)) {}

    Value(std::string text) : held_(std::move(text)) {}
    Value(std::string_view text) : held_(std::string(text)) {}
    Value(const char* text) : held_(std::string(text)) {}

    bool operator==(const Value&) const = default;

    /// What it holds, if it is of that type: `bool`, `double` or `std::string`.
    template <class T>
    const T* as() const {
        return std::get_if<T>(&held_);
    }

    /// A number, or a text that reads as one.
    std::optional<double> number() const;

    /// A flag reads "true" or "false".
    std::string text() const;

    /// A flag itself; a number above 0; of texts only "true", "True" and "TRUE".
    bool flag() const;

private:
    std::variant<bool, double, std::string> held_;
};

}  // namespace bw
