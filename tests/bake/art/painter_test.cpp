/*
 * Paints recipes against a small set of shared grids and compares the result with typed pixels or
 * with another painting. The constructor writes the grids, so they are on disk before a test asks
 * for the library. Digits stand for shades of red, small letters for green, capitals for blue, `#`
 * for the outline and a dot for a clear pixel. Besides single changes, the tests cover properties
 * that must hold for larger pictures, such as repeatable seeds and loops that close, and the line
 * numbers of complaints.
 */
#include "bake/art/painter.h"

#include "bake/art/art_fixture.h"
#include "bake/paint/warp.h"

namespace bw::bake {
namespace {

class Painter : public ArtFixture {
protected:
    // The nested loops of the last line define four pictures: n takes its ramp along, so bar22 is
    // two pixels of green2 (`bb`) and bar41 is one of blue4 (`D`). `pair` crops the dot to its
    // middle pixel, which drops the outline, and continues over a line break.
    Painter() {
        dir.write("art/grids.txt",
                  "@ell red,green at=0,0 bare\n12\na\n\n"
                  "@dot blue\n5\n\n"
                  "@wing red bare mirror\n35\n\n"
                  "picture pair = ell + \\\n dot crop=0,0,1,1 move=1,1  # a comment\n"
                  "icon tick = ell flip\n"
                  "list tones = 2/green 4/blue\n"
                  "for n/ramp in $tones : for w in 1..2 : picture bar{n}{w} = rect({w},1,{ramp}{n})\n");
    }
};

// Changes apply to the layer they follow, while those after `|` apply to the whole sum: `ell + ell
// move=2,0 | flip` mirrors both copies into `2121/.a.a`.
TEST_F(Painter, FollowsRecipes) {
    // Named swaps happen at once, so red and green can trade places without both ending as one
    // ramp. An empty position, as in `swap=,blue`, leaves that ramp alone. With `wrap=3`, columns
    // 2 and 3 land in 2 and 0, giving `2.1`. A fit keeps proportions and does not enlarge: 4 x 2
    // in a space of 2 x 2 becomes 2 x 1, and 2 x 2 in 3 x 3 stays as it is.
    const std::pair<const char*, const char*> cases[] = {
        {"ell", "12/a."},
        {"dot", ".#./#E#/.#."},
        {"wing", "3543"},
        {"ell flip", "21/.a"},
        {"ell flipy", "a./12"},
        {"ell turn=1", "a1/.2"},
        {"ell swap=,blue", "12/A."},
        {"pair", "12/aE"},
        {"pair swap=red:green,green:red", "ab/1E"},
        {"tick", "21/.a"},
        {"dot corner + ell corner=far", "12.../a..../...#./..#E#/...#."},
        {"ell swap=blue | swap=blue:green", "ab/a."},
        {"ell + ell move=2,0 | flip", "2121/.a.a"},
        {"ell canvas=-1,0,3,2", ".12/.a."},
        {"ell shadow", "12/a#/#."},
        {"ell move=2,0 wrap=3", "2.1/..a"},
        {"bar22 + bar41 move=1,0", "bbD"},
        {"bar22 swap=green:red", "22"},
        {"rect(1,1,red1) + rect(1,1,red2) move=1,-1 | widen=2", "..22/11.."},
        {"pie(2,0,1,4,red1)", "..1./..11/..../...."},
        {"rect(2,2,red1) fit=3,3", "11/11"},
        {"rect(4,2,red1) fit=2,2", "11"},
        {"rect(6,6,red1) fit=3,3", "111/111/111"},
        {"dot zoom=3 fit=4,3", ".#./#E#/.#."},
        {"rect(4,4,red1) + rect(4,4,red5) move=4,0 | fit=4,3", "1155/1155"},
    };
    const auto art = library();
    for (const auto& [recipe, pixels] : cases) EXPECT_EQ(typed(paint(*art, recipe)), pixels) << recipe;
}

TEST_F(Painter, DimmingSparesTheOutlineAndSeeThroughLayersBlend) {
    const auto art = library();
    // The grid's one pixel lies at 0,0 and its outline around it, so 1,0 is an outline pixel and
    // has to keep its ink even at full dimming.
    const Canvas dimmed = paint(*art, "dot dim=100");
    EXPECT_EQ(dimmed.at(0, 0), kShadow);
    EXPECT_EQ(dimmed.at(1, 0), kInk);
    // Half of 200,100,0 over black gives 100,50,0. The result stays opaque because the layer
    // beneath is.
    EXPECT_EQ(paint(*art, "rect(1,1,000000) + rect(1,1,c86400) alpha=50").at(0, 0), (Rgba{100, 50, 0, 255}));
}

TEST_F(Painter, AShrunkPictureIsTheSameWhereverItLies) {
    // So that a copy of an icon's pixels, read back from the atlas, shrinks as the art did.
    const auto art = library();
    const Canvas picture = paint(*art, "wing zoom=3 + dot move=2,4 | outline");
    for (const double share : {0.9, 0.66, 0.5}) {
        // A negative offset is included because rounding towards zero would treat it differently
        // from a positive one.
        for (const Point at : {Point{1, 0}, Point{-7, 5}})
            EXPECT_TRUE(shrunk(picture.moved(at), share) == shrunk(picture, share).moved(at)) << share;
    }
}

TEST_F(Painter, GroundStripsAreAsWideAsAskedWithoutHolesAndFollowTheirSeed) {
    const auto art = library();
    // The calls stop before their last argument, the seed, which is added below together with the
    // closing bracket.
    for (const std::string call : {"planks(250,40,red,", "cobbles(250,40,red,16,11,",
                                   "bricks(250,40,red,16,8,", "soil(250,40,red,red5,blue,"}) {
        const Canvas strip = paint(*art, call + "1)");
        EXPECT_TRUE(strip.box() == (Box{0, 0, 250, 40})) << call;
        // A dot in the typed text would be a clear pixel, a hole in the strip.
        EXPECT_EQ(typed(strip).find('.'), std::string::npos) << call;
        EXPECT_TRUE(strip == paint(*art, call + "1)")) << call;
        EXPECT_FALSE(strip == paint(*art, call + "2)")) << call;
    }
}

TEST_F(Painter, LoopingEffectsMoveAndComeBackToWhereTheyBegan) {
    const auto art = library();
    for (const std::string call :
         {"blaze(22,32,{},red)", "rising(dot,dot,4,30,32,{})", "shower(dot,40,3,2,{},-1)"}) {
        // The phase is a percentage of one round, so 12.5 and 112.5 must give equal pictures. The
        // comparison with 50 makes sure that the effect moves at all, since a still picture would
        // pass the first check.
        const auto at = [&](const char* phase) { return paint(*art, replacedAll(call, "{}", phase)); };
        EXPECT_TRUE(at("12.5") == at("112.5")) << call;
        EXPECT_FALSE(at("12.5") == at("50")) << call;
    }
}

TEST_F(Painter, MistakesNameTheirLine) {
    expectComplaints({
        {"\n@a rde\n1", "2: no ramp \"rde\""},
        {"@a red\n11\n1a", "3: 'a' is no shade"},
        {"@a red\n1\npicture b = a", "3: expected 1 run(s) of pixels"},
        {"picture a = dot\npicture a = dot", "2: \"a\" is defined at"},
        {"picture a = dto", "1: no grid or picture \"dto\""},
        {"picture a = dot ell", "1: no change \"ell\""},
        {"picture a = dot +", "1: a picture's name is missing"},
        {"picture a = a", "1: \"a\" is made of itself"},
        {"picture a = dot canvas=0,0,2,2", "1: the picture covers -1,-1,3,3"},
        {"picture a = pair swap=red", "1: only a grid's ramps have positions"},
        {"picture a = dot corner=near", "1: expected: corner or corner=far"},
        {"picture a = dot fit=0,9", "1: a fit must be 1 x 1 at least"},
        {"picture a = dot fit=2,2", "1: the picture cannot be made to fit 2 x 2"},
        {"picture a = dot fit=3", "1: \"3\" is not width,height"},
        {"picture a = rect(1,1)", "1: expected: rect(width,height,colour)"},
        {"picture a = rect(-1,1,ink)", "1: a picture cannot be -1 x 1"},
        {"image ../a = dot", "1: \"../a\" must be a path inside res/"},
        {"for a/b in 1 : picture c = dot", "1: \"1\" does not fit a/b"},
        {"anim walk", "1: \"anim\" means nothing outside a sprite"},
    });
}

}  // namespace
}  // namespace bw::bake
