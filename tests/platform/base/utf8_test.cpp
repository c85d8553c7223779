// Cutting and counting texts without breaking a character.
#include "platform/base/utf8.h"

#include <gtest/gtest.h>

namespace bw {
namespace {

// A cut inside a character moves back to its start: 5 bytes of "钟表" leave the first 3, and 1 byte
// of "é!" leaves nothing, as "é" takes two.
TEST(Utf8, ACutNeverEndsInsideACharacterAndAShortTextComesBackWhole) {
    // "钟" and "表" are three bytes each.
    const struct {
        std::string_view text;
        std::size_t bytes;
        std::string_view cut;
    } cases[] = {
        {"brass", 3, "bra"}, {"brass", 5, "brass"}, {"brass", 9, "brass"}, {"钟表", 3, "钟"},
        {"钟表", 4, "钟"},   {"钟表", 5, "钟"},     {"钟表", 6, "钟表"},   {"钟表", 2, ""},
        {"a钟", 1, "a"},     {"a钟", 3, "a"},       {"", 4, ""},           {"é!", 1, ""},
    };
    for (const auto& [text, bytes, cut] : cases)
        EXPECT_EQ(utf8::cut(text, bytes), cut) << text << " " << bytes;
}

TEST(Utf8, CountsCharactersAndTurnsABrokenSequenceIntoOneReplacement) {
    // Two Chinese characters, a space and two letters make five, though they fill nine bytes.
    EXPECT_EQ(utf8::length("钟表 ok"), 5u);
    // The first two of the three bytes of "钟"; together they give one U+FFFD, not two.
    std::string_view broken = "\xE9\x92";
    EXPECT_EQ(utf8::pop(broken), U'\uFFFD');
    std::string_view clock = "钟";
    EXPECT_EQ(utf8::pop(clock), U'钟');
    EXPECT_TRUE(clock.empty());
}

}  // namespace
}  // namespace bw
