// What the game's code takes for granted about the shipped effects.
#include "bake/art/sprite.h"

#include <gtest/gtest.h>

namespace bw::bake {
namespace {

// Each test gets a fixture of its own, so the library is read from the source tree anew every time
// and one test cannot disturb another.
class Effects : public testing::Test {
protected:
    Library art = readLibrary(BRASSWARDEN_SOURCE "/assets/art");
};

TEST_F(Effects, TheCooldownLastsASecondAtItsThirtyThreeTicksASecond) {
    const Sprite cd = buildSprite(art, "cd");
    int ticks = 0;
    for (const Sprite::Step& step : cd.animations.at("cooldown")) ticks += step.ticks;
    EXPECT_EQ(ticks, 33);
}

TEST_F(Effects, TheClosedCurtainHidesEverything) {
    const Sprite scene = buildSprite(art, "scene");
    // The last step of "exit" and the first of "enter" are the two pictures on either side of a
    // scene change.
    for (const Sprite::Step& step :
         {scene.animations.at("exit").back(), scene.animations.at("enter").front()}) {
        const Canvas closed = scene.draw(step);
        int holes = 0;
        // The comparison adds 1 for a pixel that is not fully opaque, so one alpha of 254 already
        // fails.
        Box{0, 0, 480, 360}.each([&](int x, int y) { holes += closed.at(x, y).a != 255; });
        EXPECT_EQ(holes, 0);
    }
}

TEST_F(Effects, WhatIsLeftOnTheScreenAfterItsPlayEndsOnNothing) {
    for (const auto& [sprite, animation] :
         {std::pair{"cd", "cooldown"}, {"common", "tap2"}, {"common", "rebuild"}, {"bullet", "hit5"}})
        EXPECT_TRUE(buildSprite(art, sprite).animations.at(animation).back().parts.empty()) << animation;
}

}  // namespace
}  // namespace bw::bake
