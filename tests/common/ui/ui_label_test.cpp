/*
 * Checks how labels fill templates, outline, measure, wrap and anchor their text, both plain ones
 * and those drawn from a bitmap font. The fixture first writes a tiny font among the test's
 * resources, so that the expected sizes follow from its advances and line height. Some tests load
 * a one-label layout, others ask kit.mgr_tui for a label or use BitmapFont directly.
 */
#include "common/ui/bitmap_label.h"
#include "support/test_toolkit.h"

namespace bw::test {
namespace {

using namespace ::testing;

struct Labels : ToolkitTest {
    Labels() {
        writeImage("fonts/my page.png", 32, 16);
        dir.write("res/fonts/a.fnt", "info face=\"a b\" size=8\r\ncommon lineHeight=10\r\n"
                                     "page id=0 file=\"my page\"\r\n"
                                     "char id=32 x=0 y=0 width=0 height=0 xoffset=0 xadvance=9\r\n"
                                     "char id=45 x=20 y=0 width=7 height=9 xoffset=0 xadvance=6\r\n"
                                     "char id=65 x=0 y=0 width=7 height=9 xoffset=0 xadvance=6\r\n"
                                     "char id=66 x=8 y=0 width=7 height=9 xoffset=2 xadvance=6\r\n"
                                     "char id=20013 x=0 y=0 width=7 height=9 xoffset=0 xadvance=6\r\n");
    }

    Label& make(std::string_view fields) {
        // Only the outer braces are doubled for fmt; placeholders such as {1} arrive inside the
        // argument and are not read as format fields.
        return load(fmt::format(R"({{"id":"lbl",{}}})", fields)).label("lbl");
    }

    Size bitmapSize(const std::string& text, Point anchor = {0.5, 0.5}) {
        return kit.mgr_tui.newBitmapLabel("fonts/a.fnt", text, anchor)->drawnSize();
    }
};

TEST_F(Labels, FillTheLayoutsTextWhateverWasShownMeanwhile) {
    Label& label = make(R"("type":"label","text":"{1}/{2} {10}")");
    label.setText(12.5);
    EXPECT_EQ(label.getText(), "12.5");
    EXPECT_EQ(label.setTextParams(3, "5%"), "3/5% {10}");
    // Each filling starts again from the layout's text, so the 3 is gone; a nullopt leaves its
    // placeholder standing, as does a missing tenth value.
    EXPECT_EQ(label.setTextParams(std::nullopt, 10), "{1}/10 {10}");
    EXPECT_EQ(make(R"("type":"label","text":"")").getText(), " ");
}

TEST_F(Labels, OfABitmapFontKeepTheTextOfTheirFirstFillingAsTemplate) {
    Label& label = make(R"("type":"labelbmf","font":"fonts/a.fnt","text":"B")");
    label.setText("A{1}");
    // This first filling fixes "A{1}" as the template, not the layout's "B"; the later "BB" does
    // not replace it.
    label.setTextParams("B");
    label.setText("BB");
    EXPECT_EQ(label.setTextParams("A"), "AA");
}

TEST_F(Labels, DrawTheirOutlineInPixelsOfTheScreen) {
    const auto label = kit.mgr_tui.newLabel({.text = "A", .stroke = true});
    const auto& offsets = label->textObject().copyOffsets;
    ASSERT_EQ(offsets.size(), 14u);
    EXPECT_DOUBLE_EQ(offsets.back().y, 1);
    EXPECT_EQ(label->children().size(), 1u) << "the copies are the one text, drawn again";
    label->clearStroke();
    EXPECT_THAT(offsets, IsEmpty());
}

TEST_F(Labels, TellWhenTheirTextOverflowsTheirBox) {
    // A side of 0 sets no limit: one line passes in {0, 10}, while two lines of size 10 are too
    // tall for it.
    const std::tuple<Size, const char*, bool> cases[] = {
        {{40, 10}, "Sell", false},
        {{40, 10}, "Sell everything", true},
        {{60, 23}, "Sell everything", false},
        {{40, 0}, "Sell everything", false},
        {{0, 10}, "Sell everything", false},
        {{0, 10}, "Sell\nall", true},
    };
    for (const auto& [box, text, overflows] : cases) {
        EXPECT_EQ(kit.mgr_tui.newLabel({.text = text, .boxsize = box, .fontsize = 10})->overflows(),
                  overflows)
            << text << " in " << box.width << " x " << box.height;
    }
    Label& bitmap = make(R"("type":"labelbmf","font":"fonts/a.fnt","text":"AA","boxsize":[12,0,0])");
    // Two advances of 6 fill the width of 12 exactly, which still fits; a third makes 18.
    EXPECT_FALSE(bitmap.overflows());
    bitmap.setText("AAA");
    EXPECT_TRUE(bitmap.overflows());
}

TEST_F(Labels, OfABitmapFontSetGlyphsByAdvanceOffsetAndPitch) {
    EXPECT_EQ(bitmapSize("AB"), (Size{12, 8}));
    // A space counts 4 here, not the 9 of its xadvance: 6 + 4 + 6.
    EXPECT_EQ(bitmapSize("A B"), (Size{16, 8}));
    EXPECT_EQ(bitmapSize("\n\nAB"), (Size{12, 8}));
    // Three lines, the empty one included, at a pitch of 10 less 2: 28. Leading line breaks, as
    // above, add nothing.
    EXPECT_EQ(bitmapSize("A\n\nB"), (Size{6, 28}));
    // B's xoffset of 2 widens left-anchored text to 12 + 2, narrows right-anchored text to 12 - 2
    // and leaves centred text at 12.
    EXPECT_EQ(bitmapSize("AB", {0, 0}), (Size{14, 8}));
    EXPECT_EQ(bitmapSize("AB", {1, 0}), (Size{10, 8}));

    kit.console.clear();
    EXPECT_EQ(bitmapSize("A?B"), (Size{12, 8}));
    EXPECT_THAT(kit.console, ElementsAre(AllOf(HasSubstr("'?'"), HasSubstr("fonts/a.fnt"))));
}

TEST_F(Labels, OfABitmapFontPutTheirAnchorOnTheirPosition) {
    // "AA" is 12 x 8 and y grows downwards, so anchor {0, 0} puts the centre 6 to the right and 4
    // above.
    const std::pair<Point, Point> centres[] = {{{0, 0}, {6, -4}}, {{0.5, 0.5}, {0, 0}}, {{1, 1}, {-6, 4}}};
    for (const auto& [anchor, centre] : centres) {
        const auto label = kit.mgr_tui.newBitmapLabel("fonts/a.fnt", "A", anchor);
        label->setText("AA");
        EXPECT_NEAR(label->contentBounds().centre().x, centre.x, 0.5);
        EXPECT_EQ(label->contentBounds().centre().y, centre.y);
    }
}

TEST_F(Labels, OfABitmapFontWrapAtSpacesAndAfterHyphens) {
    const BitmapFont font(kit.mgr_res, "fonts/a.fnt");
    // "A B" takes 16 of the 20, and "AB-" 18 with its hyphen. A word too wide by itself, such as
    // "ABABAB" at 36, stays whole.
    EXPECT_THAT(font.breakLines("A B AB AB-BA", 20), ElementsAre("A B", "AB", "AB-", "BA"));
    EXPECT_THAT(font.breakLines("ABABAB A", 20), ElementsAre("ABABAB", "A"));

    const auto label = kit.mgr_tui.newBitmapLabel("fonts/a.fnt", "");
    // The width of 14 outlasts this call: the next text, 28 wide on one line, breaks into two of
    // 12.
    label->setText("A", 14);
    label->setText("AA AA");
    EXPECT_EQ(label->drawnSize(), (Size{12, 18}));
}

}  // namespace
}  // namespace bw::test
