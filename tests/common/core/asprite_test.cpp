/*
 * A small sprite file with two modules, two frames and two animations is loaded through the real
 * core, and the tests check timing, geometry, module replacement and playback against its numbers.
 * Modules are cut from an image, frames place modules, and animation steps show frames for a time
 * with an offset or a flip. Steps count from 1. Playback is driven by running the platform, so no
 * real time passes.
 */
#include "platform/sdl/image_file.h"
#include "support/test_core.h"

#include <gmock/gmock.h>

namespace bw {
namespace {

using testing::ElementsAre;

// Times are in thirtieths of a second: "walk" takes 2 + 3 + 5 = 10 of them, a third of a second,
// and "stand" 30. Module ids are written in differing case on purpose, since they have to match
// regardless of it.
constexpr const char* kSprite = R"({
  "images": [{"filename": "res/doll.png", "w": 16, "h": 8}],
  "modules": {"0x1A": {"id": "0x1A", "imageId": 1, "x": 0, "y": 0, "width": 6, "height": 2},
              "0x2B": {"id": "0x2B", "imageId": 1, "x": 8, "y": 0, "width": 4, "height": 4}},
  "frames": {"two": [{"moduleId": "0X1a", "x": 10, "y": 20, "flag1": "+ROT_90"}, {"moduleId": "0x2b", "x": 0, "y": 0}],
             "one": [{"moduleId": "0x1A", "x": 10, "y": 20}]},
  "anim": {"walk": [{"frameId": "two", "time": 2, "x": 1, "y": 0}, {"frameId": "one", "time": 3, "flag": "+FLIP_Y"},
                    {"frameId": "one", "time": 5, "flag": "+FLIP_X"}],
           "stand": [{"frameId": "one", "time": 30}]}})";

struct Sprites : testing::Test {
    AnimatedSprite& make() {
        savePng({16, 8, std::vector<Pixel>(128)}, dir / "res/doll.png");
        dir.write("res/doll.jsn", kSprite);
        auto& made = core.platform.stage.overlays().add(
            core.asprite.newSprite(core.asprite.newSpriteData("doll.jsn")));
        made.setAnimation("walk");
        return made;
    }

    Rect firstPart() const { return sprite.spriteList().at(0)->contentBounds(); }

    test::TempDir dir;
    test::Started<> core{dir};
    // Has to stay below `dir` and `core`, because members are initialised in this order and `make`
    // uses both.
    AnimatedSprite& sprite = make();
};

// Step 1 ends at 2/30 s, about 66.7 ms, and step 2 at 5/30 s, about 166.7 ms. Times past the end
// stay on the last step.
TEST_F(Sprites, TimeMapsToSteps) {
    for (const auto& [ms, step] :
         {std::pair{0.0, 1}, {66.0, 1}, {66.7, 2}, {166.6, 2}, {170.0, 3}, {500.0, 3}}) {
        EXPECT_EQ(sprite.getFrameByTime(Millis(ms)), step) << ms;
    }
    sprite.setTimeScaleBySpendTime(1);
    // The scale stretches the duration: a third of a second has to be tripled to last 1 s.
    EXPECT_DOUBLE_EQ(sprite.timescale, 3);
    sprite.timescale = 0.01;
    // A scale of 0.01 counts as 0.05, so the duration cannot shrink towards nothing.
    EXPECT_DOUBLE_EQ(sprite.getActualSpendTime(), 0.05 / 3);
}

TEST_F(Sprites, APartKeepsItsCornerWhenTurnedAndAFrameFlipsAboutTheOrigin) {
    sprite.setFrame(1);
    // The 6 x 2 module becomes 2 x 6 but keeps its corner at (10, 20), and the step's own offset
    // of 1 makes x 11.
    EXPECT_EQ(firstPart(), (Rect{11, 20, 2, 6}));
    sprite.setFrame(2);
    // Flipping about the origin takes the span from 20 to 22 to one from -22 to -20. In step 3 the
    // same happens to x, where 10 to 16 becomes -16 to -10.
    EXPECT_EQ(firstPart(), (Rect{10, -22, 6, 2}));
    // The frame of this step has one part, so the part left over from the step before is hidden
    // and not removed.
    EXPECT_FALSE(sprite.spriteList().at(1)->isVisible);
    sprite.setFrame(3);
    EXPECT_EQ(firstPart(), (Rect{-16, 20, 6, 2}));
    // False means that nothing changed: the step is already shown, or, as with 4, does not exist.
    EXPECT_FALSE(sprite.setFrame(3));
    EXPECT_FALSE(sprite.setFrame(4));
}

TEST_F(Sprites, AReplacementGoesOneLevelAndShowsFromTheNextStepDrawn) {
    sprite.setAnimation("stand");
    sprite.setFrame(1);
    sprite.replaceModule("0x1a", "0X2b");
    sprite.replaceModule("0x2B", "0xffff");
    EXPECT_EQ(firstPart().width, 6);
    // Without the forcing argument, setting the step already shown would draw nothing new.
    sprite.setFrame(1, true);
    // Module 0x1A is now drawn as 0x2B, 4 wide. That 0x2B is itself replaced is not followed any
    // further.
    EXPECT_EQ(firstPart().width, 4);

    sprite.replaceModule("0x1A", "0x999");
    sprite.setFrame(1, true);
    // No module 0x999 exists, so `getModule` gives null and the part keeps its former picture.
    // Replacing by 0xffff differs: it gives a module without a texture.
    EXPECT_EQ(firstPart().width, 4);
    EXPECT_FALSE(sprite.getModule("0x1A"));
    EXPECT_FALSE(sprite.getModule("0x2B")->sprite().texture());
}

// Two passes take 667 ms. The 300 and 500 ms runs add up to 800, since the paused second does not
// count, so "stand" has begun and is still on its first step. The callback runs when the play has
// already ended, which lets it start another one.
TEST_F(Sprites, APlayCountsItsPassesAndMayLeadIntoTheNext) {
    std::vector<int> steps;
    sprite.onFrameChanged = [&](const std::string&, int step) { steps.push_back(step); };
    sprite.play(2, [&] {
        EXPECT_FALSE(sprite.isPlaying());
        EXPECT_EQ(sprite.played(), 2);
        sprite.play("stand");
    });
    core.platform.run(300ms);
    sprite.pause();
    core.platform.run(1s);
    sprite.resume();
    core.platform.run(500ms);
    EXPECT_THAT(steps, ElementsAre(1, 2, 3, 1, 2, 3, 1));
    EXPECT_EQ(sprite.currentAniName(), "stand");
    EXPECT_TRUE(sprite.isPlaying());
}

TEST_F(Sprites, APlayThatIsStoppedOrRemovedNeverCompletes) {
    sprite.play(1, [] { ADD_FAILURE(); });
    sprite.stop();
    // Stopping jumps to the last step of the animation, but does not count as completing it.
    EXPECT_EQ(sprite.currentFrame(), 3);

    sprite.play(1, [] { ADD_FAILURE(); });
    // The sprite removes itself from inside its own playback. The task that drives it has to end
    // as well, or it would go on working on a removed sprite.
    sprite.onFrameChanged = [&](const std::string&, int) { sprite.removeSelf(); };
    core.platform.run(1s);
    EXPECT_EQ(core.te.getActualTaskCount(), 0);
}

TEST_F(Sprites, BrokenSpriteDataNamesItsFile) {
    for (const char* text : {"[]", R"({"images": [{"filename": "res/none.png"}]})",
                             R"({"anim": {"a": [{}]}})", R"({"modules": {"0x1": {"imageId": 1}}})"}) {
        // The same file name is used again for each text, so every load has to read the file anew.
        dir.write("res/bad.jsn", text);
        EXPECT_THAT([&] { core.asprite.newSpriteData("bad.jsn"); },
                    testing::ThrowsMessage<std::runtime_error>(testing::StartsWith("bad.jsn: ")));
    }
}

}  // namespace
}  // namespace bw
