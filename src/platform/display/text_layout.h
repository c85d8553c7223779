/// Breaks a text into lines and places its characters, all in ems.
#pragma once

#include <string_view>
#include <vector>

namespace bw {

class Fonts;

struct TextLine {
    struct Character {
        char32_t code;
        double x;
    };

    std::size_t begin = 0, end = 0;  ///< Bytes of the text.
    std::vector<Character> characters;
    double width = 0;
};

struct TextLayout {
    std::vector<TextLine> lines;  ///< At least one.
    double width = 0;             ///< Of the widest.
};

/// With a `width` above 0, lines also break at spaces, after hyphens and between Chinese characters, and
/// inside a word that is wider than a whole line. They never break at a no-break space, nor between a number
/// and the Chinese character after it, which is its unit.
TextLayout layOutText(Fonts& fonts, std::string_view text, double width);

}  // namespace bw
