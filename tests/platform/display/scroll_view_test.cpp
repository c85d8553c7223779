/*
 * Puts a scroll view under simulated fingers and follows its content position frame by frame.
 * Content moves up as y turns negative: 500 units of height in a view of 100 leave a range from 0
 * to -400. The position is driven in turn by a drag, by the fling after a release, by the spring
 * back from beyond an end and by a timed glide. A new touch stops whichever motion is under way,
 * and the tests check these handovers along with the limits and callbacks.
 */
#include "platform/display/scroll_view.h"

#include "platform/display/button.h"
#include "support/platform_test.h"
#include "support/touch_log.h"

#include <gmock/gmock.h>

namespace bw::test {
namespace {

/// A view of 100 by 100 in the screen's top left corner, over 500 units of height.
struct ScrollViews : PlatformTest {
    ScrollView& make(ScrollOptions options = {}) {
        options.size = {100, 100};
        options.horizontal = false;
        auto& made = view.add<ScrollView>(platform.loop, stage, platform.tweens, options);
        // Anchoring at the corner lets touch points on the screen be read directly as points in
        // the view.
        made.setAnchor(0, 0);
        made.setScrollHeight(500);
        made.onLimit = [this](ScrollEdge edge) { limits.push_back(edge); };
        return made;
    }

    Button& addRow(ScrollView& scroll) {
        auto& row = scroll.content().add<Button>(stage, plainTexture(100, 500));
        row.setAnchor(0, 0);
        row.onInterrupted = [this] { log.push_back("row interrupted"); };
        // The row sees the touch first and hands it to the view once the finger is more than 15
        // units from its start along y. Moves are left out of the log, so their number does not
        // matter. The logger is copied into the listener because it must outlast this call.
        row.onEvent = [&, note = logTouches(log, "row")](const TouchEvent& event) {
            if (event.phase != TouchPhase::moved) note(event);
            if (std::abs(event.at.y - event.start.y) > 15) scroll.takeFocus(event);
        };
        return row;
    }

    std::vector<ScrollEdge> limits;
    Words log;
};

TEST_F(ScrollViews, ContentFollowsTheFingerAlongItsAxisAndStaysWhereAStillFingerLeavesIt) {
    auto& scroll = make({.hideBackground = true});
    scroll.onDrag = logTouches(log, "view");
    stage.touch(TouchPhase::began, {50, 90});
    stage.touch(TouchPhase::moved, {20, 30});
    // Holding still before the release leaves no speed for a fling. Only y follows, by 30 - 90 =
    // -60, though the finger also went 30 units sideways.
    platform.run(200ms);
    stage.touch(TouchPhase::ended, {20, 30});
    platform.run(1s);
    EXPECT_EQ(scroll.content().localToContent(), (Point{0, -60}));
    EXPECT_EQ(log, (Words{"view began", "view moved", "view ended"}));
}

TEST_F(ScrollViews, AFlingCoastsPastTheEndAndSettlesOnIt) {
    for (const bool bounces : {true, false}) {
        limits.clear();
        auto& scroll = make({.isBounceEnabled = bounces});
        platform.drag({50, 95}, {50, -25}, 5);
        double furthest = 0;
        for (int frame = 0; frame < 120; ++frame) {
            platform.step();
            furthest = std::min(furthest, scroll.contentPosition().y);
        }
        // With bounce the content overshoots the end at -400, by less than 40; without it, it
        // never passes. Either way it rests exactly there and reports the bottom a single time.
        EXPECT_EQ(furthest < -400, bounces);
        EXPECT_GT(furthest, -440);
        EXPECT_EQ(scroll.contentPosition().y, -400);
        EXPECT_EQ(limits, std::vector{ScrollEdge::bottom});
    }
}

TEST_F(ScrollViews, APullBeyondTheStartMeetsResistanceAndCanBeCaughtWithoutAJump) {
    auto& scroll = make();
    platform.drag({50, 10}, {50, 90});
    // The finger pulls 80 units down but the content follows by less than half of that.
    EXPECT_THAT(scroll.contentPosition().y, testing::AllOf(testing::Gt(10), testing::Lt(40)));
    platform.frames(5);
    const double caught = scroll.contentPosition().y;
    // Presses while the content is springing back. The drag has to start from the content's
    // present, resisted position; taking the finger's way at face value would make it jump.
    platform.drag({50, 50}, {50, 50}, 1);
    EXPECT_NEAR(scroll.contentPosition().y, caught, 1e-9);
    platform.run(1s);
    EXPECT_EQ(scroll.contentPosition().y, 0);
}

TEST_F(ScrollViews, ADragTakenFromARowUnpressesItAndTheTouchThatStopsAFlingPressesNothing) {
    auto& scroll = make();
    const Button& row = addRow(scroll);
    platform.drag({50, 90}, {50, 10}, 8);
    // The drag goes 10 units a step. At 20 units the row hands over, with the finger at y = 70,
    // and the content follows only from there: 10 - 70 = -60.
    EXPECT_EQ(scroll.contentPosition().y, -60);
    EXPECT_FALSE(row.isPressed());

    platform.frames(3);
    const Point stopped = scroll.contentPosition();
    // The first tap just stops the fling and is kept from the row. The second finds the view at
    // rest and presses the row as usual, hence one more "began" and "ended" in the log.
    platform.tap({50, 50});
    platform.frames(10);
    EXPECT_EQ(scroll.contentPosition(), stopped);
    platform.tap({50, 50});
    EXPECT_EQ(log, (Words{"row began", "row interrupted", "row began", "row ended"}));
}

TEST_F(ScrollViews, ALockedViewIgnoresTheFingerButStillGlides) {
    auto& scroll = make();
    scroll.setLocked(true);
    platform.drag({50, 90}, {50, 10});
    EXPECT_EQ(scroll.contentPosition().y, 0);

    // A lock shuts out the finger, not the code. The target is held to the range: x to 0, as the
    // view does not scroll sideways, and y to -400.
    scroll.scrollToPosition({-30, -9999}, 300ms, [&] { log.push_back("arrived"); });
    platform.run(100ms);
    EXPECT_THAT(scroll.contentPosition().y, testing::AllOf(testing::Gt(-400), testing::Lt(0)));
    platform.run(200ms);
    EXPECT_EQ(scroll.contentPosition(), (Point{0, -400}));
    EXPECT_EQ(log, Words{"arrived"});

    // Shrinking the height moves the end to 100 - 150 = -50, and content left beyond it comes back
    // by itself.
    scroll.setScrollHeight(150);
    platform.run(2s);
    EXPECT_EQ(scroll.contentPosition().y, -50);
}

TEST_F(ScrollViews, AGlideStartedAtTheReleaseHoldsAndATouchCutsOneShort) {
    auto& scroll = make({.friction = 0});
    scroll.onDrag = [&](const TouchEvent& event) {
        // Starts the glide from within the release event. A fling begun by that same release must
        // not override it.
        if (event.phase == TouchPhase::ended) scroll.scrollToPosition({0, -100});
    };
    platform.drag({50, 90}, {50, 20});
    platform.run(1s);
    EXPECT_EQ(scroll.contentPosition().y, -100);

    scroll.scrollTo(ScrollEdge::top, 300ms, [] { ADD_FAILURE() << "the glide was cut short"; });
    // No frame passes between the start of the glide and this press, so the content is still at
    // -100. A glide cut short never calls its completion.
    stage.touch(TouchPhase::began, {50, 50});
    platform.run(1s);
    EXPECT_EQ(scroll.contentPosition().y, -100);
}

}  // namespace
}  // namespace bw::test
