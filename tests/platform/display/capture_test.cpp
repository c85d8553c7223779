/*
 * Draws small scenes with the rasterizer and compares the resulting pixels, mostly as rows with
 * one letter for each pixel. The stage is 4 x 4, so at the default screen size one unit is one
 * pixel and the expected rows can be read as a picture. Nodes are built under one layer of the
 * stage, and changes made between captures show up in the next one.
 */
#include "platform/display/capture.h"

#include "platform/display/draw_list.h"
#include "platform/display/letterbox.h"
#include "platform/display/shapes.h"
#include "support/pictures.h"

#include <gmock/gmock.h>

namespace bw::test {
namespace {

constexpr Color kRed{1, 0, 0}, kGreen{0, 1, 0}, kBlue{0, 0, 1};

struct Drawing : testing::Test {
    Rows screen(PixelSize size = {4, 4}) const { return rowsOf(captureScreen(stage, size)); }

    EventLoop loop;
    Stage stage{loop, {4, 4}};
    Group& layer = stage.scenes();
};

TEST_F(Drawing, AnchorsScalesFlipsAndQuarterTurnsAreExact) {
    const std::vector<std::pair<std::function<void(Image&)>, Rows>> cases{
        {[](Image&) {}, {"....", ".rg.", ".by.", "...."}},
        {[](Image& i) { i.setAnchor(0, 1); }, {"..rg", "..by", "....", "...."}},
        {[](Image& i) { i.setScale(2); }, {"rrgg", "rrgg", "bbyy", "bbyy"}},
        {[](Image& i) { i.xScale = -1; }, {"....", ".gr.", ".yb.", "...."}},
        {[](Image& i) { i.yScale = -2; }, {".by.", ".by.", ".rg.", ".rg."}},
        {[](Image& i) { i.rotation = 90, i.xScale = 2; }, {".br.", ".br.", ".yg.", ".yg."}},
        {[](Image& i) { i.rotation = -90, i.setAnchor(0, 0); }, {"..gy", "..rb", "....", "...."}},
        {[](Image& i) { i.isVisible = false; }, {"....", "....", "....", "...."}},
    };
    for (const auto& [change, expected] : cases) {
        // Each case starts from an empty layer, so the changes do not add up.
        layer.removeChildren();
        auto& image = layer.add<Image>(textureOf({"rg", "by"}));
        image.setPosition({2, 2});
        change(image);
        EXPECT_EQ(screen(), expected);
    }
}

TEST_F(Drawing, AlphaAndTintPassDownAndBlendModesMix) {
    layer.add<Rectangle>(stage.bounds(), Color::fromBytes(100, 100, 100));
    auto& group = layer.add<Group>();
    auto& image = group.add<Image>(textureOf({"y"}));
    image.setAnchor(0, 0);
    const auto corner = [&] { return captureScreen(stage, {4, 4}).at(0, 0); };

    // Tints multiply by channel: yellow (255, 255, 0) times (255, 51, 255) gives (255, 51, 0).
    group.tint = Color::fromBytes(255, 51, 255);
    EXPECT_EQ(corner(), (Pixel{255, 51, 0, 255}));
    // The alphas multiply to 0.2. Red becomes 100 * 0.8 + 255 * 0.2 = 131 and green 80 + 51 * 0.2,
    // about 90.
    group.alpha = 0.5, image.alpha = 0.4;
    EXPECT_EQ(corner(), (Pixel{131, 90, 80, 255}));
    // Adding keeps the whole background: 100 + 51 = 151 for red.
    group.blendMode = BlendMode::add;
    EXPECT_EQ(corner(), (Pixel{151, 110, 100, 255}));
    // Multiplying scales the background by the faded colour: green is 100 * (0.8 + 0.2 * 0.2) =
    // 84.
    group.blendMode = BlendMode::multiply;
    EXPECT_EQ(corner(), (Pixel{100, 84, 80, 255}));
}

TEST_F(Drawing, LaterNodesLieOnTop) {
    auto& red = layer.add<Rectangle>(Rect{0, 0, 3, 4}, kRed);
    layer.add<Rectangle>(Rect{1, 0, 3, 4}, kGreen);
    EXPECT_EQ(screen()[0], "rggg");
    red.toFront();
    EXPECT_EQ(screen()[0], "rrrg");
}

TEST_F(Drawing, ClipsNestAndMasksCutToTheirShape) {
    auto& outer = layer.add<Group>();
    auto& inner = outer.add<Group>();
    inner.setPosition({2, 2});
    inner.add<Rectangle>(Rect{-9, -9, 18, 18}, kRed);
    // The mask is centred on the group's origin at (2, 2), so its 4 x 4 texels cover the screen
    // exactly.
    inner.clip = maskRegion(textureOf({"w ww", "w.ww", "ww  ", "wwww"})->bitmap);
    EXPECT_EQ(screen(), (Rows{"r.rr", "r.rr", "rr..", "rrrr"}));
    // Given in the outer group's own coordinates, this leaves columns 1 and 2 from row 1 down;
    // what shows must lie inside both clips.
    outer.clip = {{1, 1, 2, 9}};
    EXPECT_EQ(screen(), (Rows{"....", "..r.", ".r..", ".rr."}));
    // A mask without a solid pixel hides everything, unlike a missing clip.
    inner.clip = maskRegion(textureOf({"  "})->bitmap);
    EXPECT_EQ(screen(), Rows(4, "...."));
}

TEST_F(Drawing, TheContentIsLetterboxedAndWhatLiesOutsideIsCulled) {
    layer.add<Rectangle>(Rect{-9, -9, 99, 99}, kBlue);
    layer.add<Rectangle>(Rect{4, 0, 2, 2}, kRed);
    // The content shrinks to 2 x 2 between bars 2 pixels wide, which stay bare although the blue
    // rectangle reaches far beyond the content.
    EXPECT_EQ(screen({6, 2}), Rows(2, "..bb.."));
    DrawList list;
    drawStage(list, stage, {6, 2});
    // Four vertices are the blue rectangle alone; the red one starts at the right edge, x = 4, and
    // is left out.
    EXPECT_EQ(list.vertices().size(), 4U);
}

TEST_F(Drawing, RectanglesHaveStrokesAndRoundCornersAndLinesAWidth) {
    auto& box = layer.add<Rectangle>(Rect{0.5, 0.5, 3, 3}, kRed);
    box.stroke = kGreen;
    box.strokeWidth = 1;
    // The stroke straddles the outline at 0.5, covering 0 to 1, so the red fill remains from 1 to
    // 3.
    EXPECT_EQ(screen(), (Rows{"gggg", "grrg", "grrg", "gggg"}));
    box.cornerRadius = 1.5;
    EXPECT_EQ(screen(), (Rows{".gg.", "grrg", "grrg", ".gg."}));
    box.removeSelf();
    layer.add<Line>(std::vector<Point>{{0, 0.5}, {4, 0.5}}, kBlue);
    layer.add<Line>(std::vector<Point>{{3, 2}, {3, 4}}, kRed).strokeWidth = 2;
    EXPECT_EQ(screen(), (Rows{"bbbb", "....", "..rr", "..rr"}));
}

TEST_F(Drawing, TilesLeaveNoSeamsAndShowNothingOfTheirNeighboursInTheSheet) {
    // The red rim shows up in the count as soon as sampling strays outside the green part.
    const TexturePtr sheet = textureOf({"rrrrr", "rgggr", "rgggr", "rgggr", "rrrrr"});
    auto& tiles = layer.add<Group>();
    tiles.setPosition({2, 2});
    tiles.setScale(0.25);
    tiles.alpha = 0.5;  // so that an overlap shows too
    // Scaled by 0.25, the tiles reach at least 3.375 units from the centre on each side, more than
    // the 2.83 to a corner of the stage, so they cover it at any angle.
    for (int i = 0; i < 100; ++i) {
        tiles.add<Image>(sheet, Rect{1, 1, 3, 3}).setPosition(Point{i % 10 * 3.0 - 15, i / 10 * 3.0 - 15});
    }
    for (const double rotation : {0, 90, 33}) {
        tiles.rotation = rotation;
        for (const int side : {13, 40, 78, 95}) {  // from under 1 to 6 pixels a texel
            const auto pixels = captureScreen(stage, {side, side}).pixels;
            EXPECT_EQ(std::ranges::count(pixels, Pixel{0, 128, 0, 255}), side * side)
                << rotation << ' ' << side;
        }
    }
}

TEST_F(Drawing, ANodeIsCapturedAloneWithItsTransparency) {
    layer.add<Rectangle>(stage.bounds(), kBlue);
    auto& group = layer.add<Group>();
    group.setPosition({30, 1});
    group.xScale = -1;
    auto& image = group.add<Image>(textureOf({"r g"}));
    // The parent's mirroring counts, while its place off the stage and the blue behind do not
    // matter.
    EXPECT_EQ(rowsOf(captureNode(image, 2)), Rows(2, "gg  rr"));
    image.alpha = 0.2;
    // The colour stays at full strength beside its alpha of 255 * 0.2 = 51; it is not
    // premultiplied.
    EXPECT_EQ(captureNode(image, 1).at(0, 0), (Pixel{0, 255, 0, 51}));
    EXPECT_TRUE(captureNode(layer.add<Group>(), 1).pixels.empty());
}

}  // namespace
}  // namespace bw::test
