/*
 * Checks particles on two levels: the pose computed straight from a type, an id and an age, and
 * emitters that live in the view and are stepped by the platform. The emitter tests define one
 * type, add an emitter for it, then move the emitter and step frames in turn. A birth takes its
 * place from where the emitter is at the step, so a move before the step counts and a later one
 * does not.
 */
#include "platform/display/particles.h"

#include "platform/display/draw_list.h"
#include "support/platform_test.h"
#include "support/touch_log.h"

#include <gmock/gmock.h>

namespace bw::test {
namespace {

struct ParticleEffects : PlatformTest {
    Emitter& make(ParticleType type) {
        platform.particles.define("test", std::move(type));
        return platform.particles.addEmitter(view, "test");
    }
};

TEST(ParticleLife, FollowsItsType) {
    const ParticleType type{.animation = {3, 4},
                            .life = {2000},
                            .offset = {1, 2},
                            .speed = {10},
                            .angle = 0,
                            .gravity = {0, 20},
                            .spin = {90},
                            .scaleOverLife = {1, 3},
                            .alphaOverLife = {0, 0.5, 0},
                            .colorOverLife = {kWhite, kBlack}};
    // Halfway through the 2000ms life, x is 1 + 10 = 11 and y is 2 + 20 / 2 = 12. The curves are
    // read at their middle, which gives scale 2, alpha 0.5 and a grey of 0.5.
    const ParticlePose pose = particlePose(type, 1, 1s).value();
    EXPECT_EQ(pose.position, (Point{11, 12}));
    EXPECT_EQ(std::tuple(pose.rotation, pose.scale, pose.frame), std::tuple(90, 2, 4));
    EXPECT_EQ(pose.color, (Color{0.5, 0.5, 0.5, 0.5}));
    // The end of life is exclusive: at exactly 2s there is no pose left.
    EXPECT_FALSE(particlePose(type, 1, 2s));

    const ParticleType damped{.life = {9000}, .speed = {100}, .angle = 180, .damping = 4};
    // Damping limits the whole way to speed / damping, 100 / 4 = 25, and 8s is long enough to
    // reach it within the tolerance. Angle 180 points it towards negative x.
    EXPECT_NEAR(particlePose(damped, 1, 8s)->position.x, -25, 1e-6);
}

TEST_F(ParticleEffects, ATrailStaysBehindEvenlyAndDiesOutAfterTheStop) {
    Emitter& emitter = make({.density = 10, .life = {500}});
    // 12 times the density of 10 makes 120 births a second, so a life of 500ms keeps about 60
    // alive.
    emitter.start(12);
    for (int frame = 0; frame < 60; ++frame) {
        emitter.x += 6;
        platform.step();
    }
    const auto trail = emitter.poses();
    ASSERT_NEAR(trail.size(), 60, 1);
    for (std::size_t i = 1; i < trail.size(); ++i) {
        // Two births fall into each frame of 6 units. A gap of 3 shows them spread along the
        // emitter's way, not bunched where the frame ends.
        EXPECT_NEAR(trail[i].position.x - trail[i - 1].position.x, 3, 1e-6);
    }
    emitter.stop();
    platform.run(500ms);
    EXPECT_TRUE(emitter.poses().empty());
}

TEST_F(ParticleEffects, APrewarmedEmitterIsFullFromItsFirstFrame) {
    Emitter& emitter = make({.prewarm = true, .life = {5000}});
    emitter.start(2);
    platform.step();
    EXPECT_EQ(emitter.poses().size(), 10U);
}

TEST_F(ParticleEffects, ABurstComesFromWhereItWasPutAndFinishesOnceWithoutTouchingTheGamesRolls) {
    // A copy yields the same numbers as its original, so equal draws at the end show that the
    // emitter took none from the game's generator.
    Random untouched = platform.random;
    Emitter& emitter = make({.life = {100, 300}, .shape = EmissionShape::ring, .area = {20, 20}});
    int finishes = 0;
    emitter.burst(12, [&] { ++finishes; });
    emitter.setPosition({50, 60});
    platform.step();
    EXPECT_EQ(emitter.poses().size(), 12U);
    for (const auto& pose : emitter.poses()) {
        // A ring in an area of 20 by 20 has radius 10, around the position set after the burst was
        // asked for.
        EXPECT_NEAR(std::hypot(pose.position.x - 50, pose.position.y - 60), 10, 1e-9);
    }
    // Stops short of the longest possible life, 300ms, so the finish must still be outstanding.
    platform.run(280ms);
    EXPECT_EQ(finishes, 0);
    platform.run(1s);
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(platform.random.real(), untouched.real());
}

TEST_F(ParticleEffects, AreDrawnWhereTheyWereBornInTheEmittersParent) {
    Emitter& emitter = make({.size = 4});
    view.setPosition({100, 0});
    emitter.setPosition({10, 20});
    emitter.burst(1);
    platform.step();
    // Comes after the birth, so the quad stays around x = 100 + 10, its corners half of size 4
    // away.
    emitter.x = 70;

    DrawList list;
    list.begin(stage.bounds(), 1);
    view.draw(list, {});
    ASSERT_EQ(list.vertices().size(), 4U);
    for (const auto& corner : list.vertices()) {
        EXPECT_EQ(std::pair(std::abs(corner.x - 110), std::abs(corner.y - 20)), std::pair(2.0F, 2.0F));
    }
}

}  // namespace
}  // namespace bw::test
