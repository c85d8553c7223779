/*
 * Runs tweens on a node by stepping the platform a sixtieth of a second at a time, and checks
 * values, completions and handles. A tween lives as long as its handle, its node and its time
 * allow; the first of them to go ends it. Only one that runs out of time reports completion, which
 * is why the tests keep the handles in variables even where they do not read them.
 */
#include "platform/display/tweens.h"

#include "support/platform_test.h"
#include "support/touch_log.h"

#include <gmock/gmock.h>

namespace bw::test {
namespace {

struct Tweening : PlatformTest {
    Tweens& tweens = platform.tweens;
    Group& node = view.add<Group>();
    int completions = 0;
    const std::function<void()> count = [this] { ++completions; };
};

TEST_F(Tweening, StartsFromWhereTheNodeIsAfterTheDelayAndEndsExactly) {
    const Handle tween = tweens.to(node, {.time = 100ms,
                                          .delay = 50ms,
                                          .x = 40,
                                          .transition = easing::inQuad,
                                          .delta = true,
                                          .onComplete = count});
    platform.frames(2);
    // Falls within the 50ms delay, after two frames or 33ms. The start value is read when the
    // delay is over, so it is this 10.
    node.x = 10;
    platform.frames(4);
    // Six frames are 100ms, 50 of them after the delay. Halfway, inQuad gives 0.25, and as x is a
    // delta the node is at 10 + 40 * 0.25 = 20.
    EXPECT_NEAR(node.x, 20, 1e-9);
    platform.frames(3);
    EXPECT_EQ(node.x, 50);
    EXPECT_FALSE(tween.active());
    platform.frames(3);
    EXPECT_EQ(completions, 1);
}

TEST_F(Tweening, FromJumpsAtOnceAndComesBack) {
    node.y = 7;
    const Handle tween = tweens.from(node, {.time = 100ms, .y = -20, .alpha = 0});
    // The given values apply before any frame runs; the node's former ones become the target.
    EXPECT_EQ(std::pair(node.y, node.alpha), std::pair(-20.0, 0.0));
    platform.run(100ms);
    EXPECT_EQ(std::pair(node.y, node.alpha), std::pair(7.0, 1.0));
}

TEST_F(Tweening, EndsWithoutAWordWhenCancelledOrItsNodeGoesEvenFromInside) {
    auto& doomed = view.add<Group>();
    Handle cancelled;
    cancelled =
        tweens.to(node, {.time = 0ms, .onUpdate = [&](double) { cancelled = {}; }, .onComplete = count});
    const Handle orphan = tweens.to(doomed, {.time = 50ms, .x = 1, .onComplete = count});
    // Removes the node while one of its tweens is being started, which must end this tween and the
    // waiting one alike.
    const Handle remover = tweens.to(doomed, {.onStart = [&] { doomed.removeSelf(); }, .onComplete = count});
    platform.run(1s);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(orphan.active() || remover.active());
}

TEST_F(Tweening, OneThatThrowsEndsAndDoesNotHoldUpTheOthers) {
    expectFailures();
    const Handle bad =
        tweens.to(node, {.time = 0ms, .onUpdate = [](double) { throw std::runtime_error("bad"); }});
    const Handle good = tweens.to(node, {.time = 0ms, .onComplete = count});
    platform.frames(1);
    // Completes in the very frame in which the tween before it threw.
    EXPECT_EQ(completions, 1);
    platform.frames(3);
    // Still a single failure after three more frames: a tween that threw is not run again.
    EXPECT_EQ(failed, Words{"bad"});
}

}  // namespace
}  // namespace bw::test
