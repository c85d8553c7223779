/*
 * Covers text from line breaking to the pixels on the screen. Layout is checked through the lines
 * and sizes a text reports. Drawing is checked by capturing a small stage at four pixels a unit
 * and measuring the box around its bright pixels. The last test makes font loading fail and reads
 * the message.
 */
#include "platform/display/text.h"

#include "platform/display/capture.h"
#include "platform/display/draw_list.h"
#include "platform/display/letterbox.h"
#include "platform/sdl/fonts.h"
#include "support/temp_dir.h"

#include <gmock/gmock.h>

namespace bw::test {
namespace {

using Lines = std::vector<std::string>;

struct Texts : testing::Test {
    static constexpr double kScale = 4;

    Text& add(const std::string& words, const TextStyle& style) {
        // Leaves one text on the stage, so the ink measured is its own. A reference from an
        // earlier call should not be used after this.
        stage.scenes().removeChildren();
        auto& text = stage.scenes().add<Text>(fonts, words, style);
        text.setPosition(stage.centre());
        return text;
    }

    /// Around what is drawn brightly, in content units.
    Rect ink(std::uint8_t Pixel::*channel = &Pixel::g) const {
        const Bitmap picture = captureScreen(stage, {400, 160});
        std::optional<Rect> all;
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                const Rect pixel{x / kScale, y / kScale, 1 / kScale, 1 / kScale};
                if (picture.at(x, y).*channel > 127) all = all ? all->united(pixel) : pixel;
            }
        }
        return all.value_or(Rect{});
    }

    // Destroyed in reverse order: the stage and its texts go before the fonts and the loop they
    // were given.
    EventLoop loop;
    Fonts fonts;
    Stage stage{loop, {100, 40}};
};

TEST_F(Texts, LinesBreakWhereAReaderExpects) {
    struct Case {
        std::string text, widthOf;
        Lines lines;
    };
    // Each width is that of a sample string, so a case says what would just fit and not depend on
    // the font's measures. Spaces at a break vanish, a hyphen stays at the line's end, but a minus
    // goes with its number. Chinese breaks between characters, except that a full stop may not
    // begin a line, an opening bracket may not end one, and a number keeps its unit. A word wider
    // than the line is cut, with at least one letter a line.
    for (const auto& [text, widthOf, lines] : std::vector<Case>{
             {"one two   three", "one two", {"one two", "three"}},
             {"a\n\nb\r\n", "", {"a", "", "b", ""}},
             {"well-known", "well-kno", {"well-", "known"}},
             {"speed -5", "speed -", {"speed", "-5"}},
             {"a mmmmmmm", "mmm", {"a", "mmm", "mmm", "m"}},
             {"黄铜守卫来了", "黄铜守卫", {"黄铜守卫", "来了"}},
             {"黄铜守卫。来", "黄铜守卫", {"黄铜守", "卫。来"}},
             {"黄铜守「卫」", "黄铜守卫", {"黄铜守", "「卫」"}},
             {"攻击力1200点", "攻击力12", {"攻击力", "1200点"}},
             {"击晕1.5秒", "击晕1.5", {"击晕", "1.5秒"}},
             {"stuns for 1.5\u00A0s.", "stuns for 1.5", {"stuns for", "1.5\u00A0s."}},
             {"WW", "i", {"W", "W"}},
             {"", "i", {""}},
         }) {
        // An empty sample has width 0, which means no wrapping: only the line feeds split that
        // text, the carriage return is dropped, and the last feed leaves an empty line.
        const double width = Text(fonts, widthOf).textSize().width;
        EXPECT_EQ(Text(fonts, text, {.width = width}).lines(), lines);
    }
}

TEST_F(Texts, ALabelIsCentredOnItsPositionInBothScripts) {
    for (const char* words : {"HOH", "黄铜国"}) {
        const Text& text = add(words, {.size = 10});
        EXPECT_NEAR(ink().centre().x, 50, 0.6) << words;
        EXPECT_NEAR(ink().centre().y, 20, 0.5) << words;
        EXPECT_NEAR(ink().width, text.textSize().width, 1.5) << words;
    }
}

TEST_F(Texts, LinesAreAlignedInTheBoxFromItsTop) {
    Text& text = add("H", {.size = 10, .width = 60, .height = 30, .align = Align::left});
    // A box of 60 by 30 centred on (50, 20) starts at (20, 5).
    EXPECT_EQ(text.contentBounds(), (Rect{20, 5, 60, 30}));
    EXPECT_NEAR(ink().left, 20.5, 0.5);
    // The line's middle is 6.25 below the box's top at 5, not at the box's centre of 20.
    EXPECT_NEAR(ink().centre().y, 11.25, 0.5);
    text.setStyle({.size = 10, .width = 60, .align = Align::right});
    EXPECT_NEAR(ink().right(), 79.5, 0.5);
}

TEST_F(Texts, CopiesLieUnderTheTextAtTheirOffsets) {
    Text& text = add("H", {.size = 10});
    text.color = {0, 1, 0};
    const Rect plain = ink();
    text.copyColor = {1, 0, 0};
    // The green channel shows the text and the red one the copies. The copy at {0, 0} lies exactly
    // beneath the text, so it would change the green ink if it were drawn on top. The red box
    // grows 2 to either side and 3 downwards.
    text.copyOffsets = {{-2, 0}, {0, 0}, {2, 3}};
    EXPECT_EQ(ink(), plain);
    EXPECT_EQ(ink(&Pixel::r), (Rect{plain.left - 2, plain.top, plain.width + 4, plain.height + 3}));
}

TEST_F(Texts, AScalingTextKeepsItsPlaceAndReusesItsGlyphs) {
    Text& text = add("H", {.size = 10});
    const Rect plain = ink();
    DrawList list;
    for (int frame = 0; frame < 100; ++frame) {
        // Grows to 1 + 99 * 0.0093, about 1.92, in steps that each differ. A glyph drawn anew for
        // every scale would push the texture's revision far past 3.
        text.setScale(1 + frame * 0.0093);
        drawStage(list, stage, {400, 160});
    }
    EXPECT_LE(list.batches().at(0).texture->revision, 3U);
    EXPECT_NEAR(ink().height, plain.height * text.yScale, 0.6);
    EXPECT_NEAR(ink().centre().y, 20, 0.6);
}

TEST_F(Texts, BrokenBytesAndAbsurdSizesDoNoHarm) {
    for (const double size : {0.0, 0.01, 8.0, 5000.0}) {
        // Mixes invalid UTF-8 with plain letters; the "z" at the end shows that reading goes on
        // past the broken bytes. At the extreme sizes it is enough that layout and drawing get
        // through.
        Text& text = add("a\xFF\xE4\xB8 \xF7\xBF\xBF\xBF\x80\xED\xA0\x80z", {.size = size, .width = 20});
        // Far outside the 100 units of the stage.
        text.copyOffsets = {{900, 0}};
        EXPECT_THAT(text.lines().back(), testing::EndsWith("z"));
        if (size == 8) {
            EXPECT_GT(ink().width, 0);
        } else {
            ink();
        }
    }
}

TEST(Fonts, AFontThatWillNotDoIsNamedWithItsPackage) {
    using testing::HasSubstr;
    const TempDir dir;
    // Replaces one font and leaves the other at its default, so the message must name the right
    // package for the one that failed.
    EXPECT_THAT([&] { Fonts({.latin = dir.write("a.otf", "no font")}); },
                testing::ThrowsMessage<std::runtime_error>(
                    HasSubstr("a.otf: broken font; install the package fonts-dosis")));
    EXPECT_THAT([&] { Fonts({.chinese = dir / "b.ttc"}); },
                testing::ThrowsMessage<std::runtime_error>(
                    HasSubstr("b.ttc: no such font; install the package fonts-wqy-microhei")));
}

}  // namespace
}  // namespace bw::test
