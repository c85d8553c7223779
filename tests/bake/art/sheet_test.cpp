/*
 * Draws a contact sheet of one sprite and counts pixels of known colours, which shows what was
 * drawn without fixing where it lies on the sheet.
 */
#include "bake/art/sheet.h"

#include "bake/art/art_fixture.h"

namespace bw::bake {
namespace {

using Sheets = ArtFixture;

TEST_F(Sheets, ShowTheChosenAnimationsZoomedAndDressed) {
    dir.write(
        "art/a.txt",
        "@tiny red chars=A\n1\n\nsprite s\nmodule old = rect(1,1,green1)\nmodule new = rect(1,1,blue1)\n"
        "anim walk\n1 old\n1 old 0,1\nanim die\n1 old");
    const Canvas sheet =
        drawSheet(*library(),
                  {.kind = "sprite", .subject = "s", .only = {"w*"}, .replacements = {"old=new"}, .zoom = 3});

    const auto count = [&](Rgba colour) {
        return std::count(sheet.pixels().begin(), sheet.pixels().end(), colour);
    };
    // `walk` has two steps of one pixel, each zoomed to 3 x 3, so 18 are expected; `die` would add
    // nine more if the pattern `w*` let it through.
    EXPECT_EQ(count({0, 0, 1, 255}), 2 * 3 * 3);
    EXPECT_EQ(count({0, 1, 0, 255}), 0);
}

}  // namespace
}  // namespace bw::bake
