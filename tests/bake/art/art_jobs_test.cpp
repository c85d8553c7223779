/*
 * Bakes small art sources written into a scratch directory and reads the results back from res:
 * atlas, font, sprite data and tables. A test first writes its text files, then bakes, then
 * compares pixels or fields, so whatever it writes must be on disk before the bake reads the
 * library. Pixels are compared as typed text, where a dot is a clear pixel and a slash ends a row.
 */
#include "bake/art/art_fixture.h"
#include "bake/data/tables.h"
#include "bake/runner.h"

namespace bw::bake {
namespace {

using testing::HasSubstr;
using testing::UnorderedElementsAre;

using ArtJobs = ArtFixture;

TEST_F(ArtJobs, IconsFromAllFilesShareOneAtlasWhoseFirstFrameIsClear) {
    dir.write("art/a.txt", "@odd red bare\n123\n\nicon b = odd");
    dir.write("art/more/b.txt", "icon a = rect(2,4,green1)");
    bakeAll();

    const nlohmann::json sheet = bakedJson("dat/texture_items.jsn");
    const Canvas image = readPng(dir / "res/images/texture_items.png");
    // The sheet counts its frames from one while the JSON array counts from zero, hence `number -
    // 1`. The 3 x 1 grid comes back in a 4 x 2 frame, with its pixels at the top left and the rest
    // clear.
    const auto frame = [&](int number) {
        return typed(image.reframed(boxOf(sheet["options"]["frames"][number - 1])));
    };
    EXPECT_EQ(frame(1), "../..");
    EXPECT_EQ(frame(sheet["names"]["a"]), "aa/aa/aa/aa");
    EXPECT_EQ(frame(sheet["names"]["b"]), "123./....");
}

TEST_F(ArtJobs, GlyphsAreEquallyHighAndStatedOnePixelLarger) {
    dir.write("art/font.txt", "@f red at=0,0 bare chars=#\n12\n34\n\n@f red at=0,1 bare chars=.\n5\n\n"
                              "font fonts/f = f swap=blue");
    bakeAll();

    const std::string font = dir.read("res/fonts/f.fnt");
    EXPECT_THAT(font, HasSubstr("file=\"f.png\""));
    // The first glyph is 2 x 2 pixels and is stated as 3 x 3. The next begins at x=5, which is 1 +
    // 3 and one more column between them.
    EXPECT_THAT(font, HasSubstr("char id=35 x=1 y=1 width=3 height=3 xoffset=0 yoffset=0 xadvance=3"));
    EXPECT_THAT(font, HasSubstr("char id=46 x=5 y=1 width=2 height=3 xoffset=0 yoffset=0 xadvance=2"));
    const Canvas page = readPng(dir / "res/fonts/f.png");
    EXPECT_EQ(typed(page.reframed({1, 1, 2, 2})), "AB/CD");
    // The dot's grid is one pixel high but starts at y=1, so its glyph gets a clear row above to
    // reach the height of its neighbour.
    EXPECT_EQ(typed(page.reframed({5, 1, 1, 2})), "./E");
}

TEST_F(ArtJobs, AChangedGridIsBakedAgainWhereverItIsUsedAndNowhereElse) {
    dir.write("art/pictures.txt", "picture framed = corners(4,4,gem)");
    dir.write("art/images.txt", "button b = framed");
    dir.write("art/apart.txt", "image apart = rect(1,1,ink)\nicon i = rect(1,1,ink)");
    dir.write("art/sprites.txt", "sprite worn\nmodules ge*\nsprite bare\nmodule m = blank()");
    dir.write("art/variant.txt", "sprite variant = worn dim=10");
    const auto bakeWith = [&](const std::string& pixel) {
        dir.write("art/gem.txt", "@gem red\n" + pixel);
        return runJobs(artJobs(library()), {dir / "res", dir / "cache"}).ran;
    };
    // The first bake fills the cache, so the second reports just the jobs that the new pixel
    // reaches: directly, through `framed`, through the pattern `ge*`, or through `worn`.
    bakeWith("1");
    EXPECT_THAT(bakeWith("2"),
                UnorderedElementsAre("art/pictures.txt", "art/images.txt", "sprite/worn", "sprite/variant"));
    EXPECT_NE(dir.read("res/b_down.png"), dir.read("res/b.png"));
}

TEST_F(ArtJobs, TablesNameModulesByTheIdsOfTheBakedSprite) {
    dir.write("art/doll.txt", "sprite doll\nmodule cap = rect(3,1,red1)");
    const std::string head = "@numbered\n@column hat module(doll)\n";
    const auto bakeTables = [&] { test::bakeInto(dir, tableJobs(dir.path(), library())); };
    dir.write("tables/hat.txt", head + "hat=cap\nhat=none");
    bakeAll();
    bakeTables();

    const nlohmann::json hats = bakedJson("dat/hat.jsn");
    // The id in the table's row must work as a key into the sprite's modules. The width of 3 shows
    // that it leads to the cap.
    EXPECT_EQ(bakedJson("dat/sprite_doll.jsn")["modules"][hats[0]["hat"].get<std::string>()]["width"], 3);
    EXPECT_EQ(hats[1]["hat"], "0xFFFF");
    test::expectComplaints(dir, "tables/hat.txt", bakeTables,
                           {{head + "hat=crown", "3: hat: sprite \"doll\" has no module \"crown\""}});
}

}  // namespace
}  // namespace bw::bake
