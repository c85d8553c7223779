/// The words that stand for the values of an enum in tables, property names and text keys. An enum
/// takes part by a `namesOf` beside it, which lists them in the order of its values.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace bw {

template <class... Words>
constexpr std::array<std::string_view, sizeof...(Words)> enumNames(Words... words) {
    return {words...};
}

template <class E>
concept NamedEnum = requires(E value) {
    namesOf(value);
};

template <NamedEnum E>
constexpr std::string_view nameOf(E value) {
    return namesOf(value)[static_cast<std::size_t>(value)];
}

template <NamedEnum E>
constexpr auto allOf() {
    std::array<E, namesOf(E{}).size()> values{};
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = static_cast<E>(i);
    return values;
}

template <NamedEnum E>
constexpr std::optional<E> fromName(std::string_view name) {
    for (E value : allOf<E>())
        if (nameOf(value) == name) return value;
    return std::nullopt;
}

}  // namespace bw
