/*
 * Reads the named colour ramps and the hex colours they are made of; a malformed or repeated ramp
 * fails at its own line.
 */
#include "bake/art/palette.h"

#include <fmt/core.h>

#include <charconv>

namespace bw::bake {

Palette readPalette(const fs::path& file) {
    Palette palette;
    for (const SourceLine& line : readSourceLines(file)) {
        const Words words = wordsOf(line);
        if (words.empty()) continue;
        Ramp ramp;
        if (words.size() != ramp.size() + 1) line.place.fail("a ramp is a name and five shades");
        for (std::size_t i = 0; i < ramp.size(); ++i) {
            const auto colour = hexColour(words[i + 1]);
            if (!colour) line.place.fail(fmt::format("\"{}\" is not six hex digits", words[i + 1]));
            ramp[i] = *colour;
        }
        if (!palette.emplace(words[0], ramp).second)
            line.place.fail(fmt::format("there is a ramp \"{}\" already", words[0]));
    }
    return palette;
}

std::optional<Rgba> hexColour(std::string_view word) {
    unsigned value = 0;
    const char* end = word.data() + word.size();
    // The length rules out overflow, and from_chars stops at the first character that is not a hex
    // digit, so `12g456` ends short of `end`.
    if (word.size() != 6 || std::from_chars(word.data(), end, value, 16).ptr != end) return std::nullopt;
    // The cast keeps the low eight bits: `ff8800` gives 255, 136 and 0.
    const auto byte = [&](int shift) { return static_cast<std::uint8_t>(value >> shift); };
    return Rgba{byte(16), byte(8), byte(0), 255};
}

}  // namespace bw::bake
