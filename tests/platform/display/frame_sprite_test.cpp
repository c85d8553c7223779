/*
 * Steps a sprite through a sheet of three frames, each one pixel wide, so the left edge of its
 * source rectangle is the number of the frame shown. Expected sequences are lists of these
 * numbers, one for each step.
 */
#include "platform/display/frame_sprite.h"

#include "support/platform_test.h"
#include "support/touch_log.h"

#include <gmock/gmock.h>

namespace bw::test {
namespace {

struct FrameSprites : PlatformTest {
    /// The sheet's frames that the next frames show.
    std::vector<double> watch(const FrameSprite& sprite, int frames) {
        std::vector<double> shown;
        while (frames-- > 0) {
            platform.step();
            shown.push_back(sprite.source().left);
        }
        return shown;
    }

    const ImageSheet sheet{plainTexture(3, 1), {{0, 0, 1, 1}, {1, 0, 1, 1}, {2, 0, 1, 1}}};
};

TEST_F(FrameSprites, PlayTheirPassesAndStayOnTheLastPicture) {
    auto& sprite = view.add<FrameSprite>(
        platform.loop, sheet,
        std::vector<FrameSequence>{
            {.name = "all"}, {.name = "twice", .frames = {2, 1}, .time = 4 * kFrameTime, .loopCount = 2}});
    int ends = 0;
    sprite.onEnded = [&] { ++ends; };
    sprite.setFrame(1);
    sprite.play();
    // Frames count from 0, and a sequence without further options runs through the whole sheet,
    // again and again.
    EXPECT_EQ(watch(sprite, 4), (std::vector<double>{2, 0, 1, 2}));

    EXPECT_FALSE(sprite.setSequence("none"));
    EXPECT_TRUE(sprite.setSequence("twice"));
    // Choosing a sequence shows its first frame but does not play it.
    EXPECT_EQ(watch(sprite, 2), (std::vector<double>{2, 2}));
    sprite.play();
    // Four frames of time for two pictures give two steps each. The first picture's time starts
    // with play, so it is seen once before the change.
    EXPECT_EQ(watch(sprite, 10), (std::vector<double>{2, 1, 1, 2, 2, 1, 1, 1, 1, 1}));
    EXPECT_EQ(ends, 1);
    sprite.play();
    EXPECT_EQ(watch(sprite, 2), (std::vector<double>{2, 1}));
}

TEST_F(FrameSprites, RefuseAFrameThatTheSheetLacks) {
    EXPECT_THROW(FrameSprite(platform.loop, sheet, {{.frames = {3}}}), std::invalid_argument);
    EXPECT_THROW(FrameSprite(platform.loop, {}), std::invalid_argument);
}

}  // namespace
}  // namespace bw::test
