/*
 * Decodes UTF-8 text, splits it at newlines into paragraphs, and cuts each paragraph into lines of
 * characters with x positions. addParagraph asks countFitting how many letters come next; append
 * does the measuring both for that trial and for the finished line, so the two agree. Byte offsets
 * refer to the text as given, even where a letter was replaced or left out.
 */
#include "platform/display/text_layout.h"

#include "platform/base/utf8.h"
#include "platform/sdl/fonts.h"

#include <algorithm>
#include <optional>
#include <span>

namespace bw {
namespace {

/// So that a text fits a box of its own measured width.
constexpr double kSlack = 1e-6;

constexpr std::u32string_view kNeverFirst = U"!%),.:;?]}’”…—·、。〉》」』】〕！％），．：；？］｝～";
constexpr std::u32string_view kNeverLast = U"([{‘“〈《「『【〔（［｛";

struct Letter {
    char32_t code;
    std::size_t begin, end;
};
using Letters = std::span<const Letter>;

bool isChinese(char32_t code) {
    return (code >= 0x2E80 && code <= 0x9FFF) || (code >= 0xF900 && code <= 0xFFEF) ||
           (code >= 0x20000 && code <= 0x3FFFF);
}

bool isAmong(char32_t code, std::u32string_view set) {
    return set.find(code) != std::u32string_view::npos;
}

// Needs `at` to be at least 1. A run of spaces stays with the line before it. The hyphen in
// "well-known" allows a break after it, the one in " -5" does not.
bool mayBreakBefore(Letters letters, std::size_t at) {
    const char32_t before = letters[at - 1].code, after = letters[at].code;
    if (after == ' ' || isAmong(after, kNeverFirst) || isAmong(before, kNeverLast)) return false;
    if (before >= '0' && before <= '9' && isChinese(after)) return false;  // a number keeps its unit: 1.5秒
    const bool hyphen = before == '-' && at > 1 && letters[at - 2].code != ' ';  // not a minus sign
    return before == ' ' || hyphen || isChinese(before) || isChinese(after);
}

/// Puts one more letter at the end of a line.
void append(Fonts& fonts, TextLine& line, const Letter& letter) {
    if (line.characters.empty()) {
        line.begin = letter.begin;
    } else {
        line.width += fonts.kerning(line.characters.back().code, letter.code);
    }
    // The width already includes the kerning here, so x is where the letter starts.
    line.characters.push_back({letter.code, line.width});
    line.width += fonts.advance(letter.code);
    line.end = letter.end;
}

/// How many of the letters go on the next line; at least one, if there is one.
std::size_t countFitting(Fonts& fonts, Letters letters, double width) {
    TextLine trial;
    std::optional<std::size_t> lastBreak;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        append(fonts, trial, letters[i]);
        if (i == 0) continue;
        // Noted before the width is checked, so a break right before the overflowing letter
        // counts. With advances of 1, no kerning and width 4, "ab cde" overflows at d and 3
        // letters are taken.
        if (mayBreakBefore(letters, i)) lastBreak = i;
        // Spaces may hang over the edge. Without a break the word is cut at i, which is at least
        // 1, so addParagraph's loop always gets on.
        if (letters[i].code != ' ' && trial.width > width + kSlack) return lastBreak.value_or(i);
    }
    return letters.size();
}

void addParagraph(Fonts& fonts, TextLayout& layout, Letters letters, double width) {
    // Runs once even without letters: an empty paragraph is still a line.
    do {
        const std::size_t count = width > 0 ? countFitting(fonts, letters, width) : letters.size();
        Letters shown = letters.first(count);
        letters = letters.subspan(count);
        // Only where more letters follow; spaces that end a paragraph stay and count in its width.
        while (!letters.empty() && !shown.empty() && shown.back().code == ' ') {
            shown = shown.first(shown.size() - 1);
        }
        TextLine& line = layout.lines.emplace_back();
        for (const Letter& letter : shown) append(fonts, line, letter);
        layout.width = std::max(layout.width, line.width);
    } while (!letters.empty());
}

}  // namespace

TextLayout layOutText(Fonts& fonts, std::string_view text, double width) {
    TextLayout layout;
    std::vector<Letter> paragraph;
    for (std::string_view rest = text; !rest.empty();) {
        const std::size_t begin = text.size() - rest.size();
        const char32_t code = utf8::pop(rest);
        if (code == '\n') {
            addParagraph(fonts, layout, paragraph, width);
            paragraph.clear();
        } else if (code >= ' ' || code == '\t') {
            paragraph.push_back({code == '\t' ? U' ' : code, begin, text.size() - rest.size()});
        }
    }
    // The last paragraph has no newline to close it, so "" gives one line and "a\n" two.
    addParagraph(fonts, layout, paragraph, width);
    return layout;
}

}  // namespace bw
