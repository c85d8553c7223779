/*
 * Sends touches to a button that lies over a rectangle filling the stage, and compares one shared
 * log of what both were told. A press thus shows its phases, its interruption and whatever leaks
 * through to the rectangle behind.
 */
#include "platform/display/button.h"

#include "support/platform_test.h"
#include "support/touch_log.h"

#include <gmock/gmock.h>

namespace bw::test {
namespace {

struct Buttons : PlatformTest {
    Buttons() {
        behind.onTouch = behind.onTap = logTouches(log, "behind");
        button.setPosition(kOn);
        button.onEvent = [this](const TouchEvent& event) { log.push_back(phaseName(event.phase)); };
        button.onInterrupted = [this] { log.push_back("interrupted"); };
    }

    static constexpr Point kOn{100, 100}, kOff{100, 200};
    Words log;
    // Added before the button, so it lies beneath it.
    Rectangle& behind = view.add<Rectangle>(stage.bounds());
    Button& button = view.add<Button>(stage, plainTexture(40, 20));
};

TEST_F(Buttons, APressEndsOnTheButtonAndIsCancelledOffIt) {
    stage.touch(TouchPhase::began, kOn);
    stage.touch(TouchPhase::moved, kOff);
    EXPECT_FALSE(button.isPressed());
    stage.touch(TouchPhase::moved, kOn);
    EXPECT_TRUE(button.isPressed());
    stage.touch(TouchPhase::ended, kOn);
    EXPECT_FALSE(button.isPressed());
    platform.drag(kOn, kOff, 1);
    EXPECT_EQ(log, (Words{"began", "moved", "moved", "ended", "began", "moved", "cancelled"}));
}

TEST_F(Buttons, AButtonThatSinksFromUnderTheFingerIsStillReleased) {
    // The button is 20 high around 100, so 90 is its upper edge. Sinking by 2 moves the edge to
    // 92, and the release still counts.
    stage.touch(TouchPhase::began, {100, 90});
    button.y += 2;
    stage.touch(TouchPhase::ended, {100, 90});
    EXPECT_EQ(log.at(1), "ended");
}

TEST_F(Buttons, ADisabledButtonSwallowsTouchesAndASlidingFingerPressesNothing) {
    button.setEnabled(false);
    platform.tap(button);
    platform.drag(kOn, kOff);
    button.setEnabled(true);
    platform.drag(kOff, kOn, 1);
    // The tap and the drag on the disabled button reach nobody; the one entry comes from the last
    // drag, which starts beside the button.
    EXPECT_EQ(log, Words{"behind began"});
}

TEST_F(Buttons, APressIsInterruptedWhenTheButtonIsDisabledHiddenOrCovered) {
    behind.onTap = nullptr;
    const std::vector<std::function<void()>> mishaps{
        [&] { button.setEnabled(false), button.setEnabled(true); },
        [&] { button.isVisible = false; },
        [&] { view.add<Rectangle>(stage.bounds()).onTouch = logTouches(log, "cover"); },
    };
    for (const auto& mishap : mishaps) {
        log.clear();
        button.isVisible = true;
        stage.touch(TouchPhase::began, kOn);
        mishap();
        stage.touch(TouchPhase::ended, kOn);
        EXPECT_EQ(log, (Words{"began", "interrupted"}));
        EXPECT_FALSE(button.isPressed());
    }
}

TEST_F(Buttons, AReleaseThatRemovesTheButtonTapsNothingBehindIt) {
    // Replaces the logging handler, so the log would hold only what reaches the rectangle behind.
    button.onEvent = [&](const TouchEvent& event) {
        if (event.phase != TouchPhase::ended) return;
        button.setEnabled(false);
        button.removeSelf();
    };
    platform.tap(button);
    EXPECT_EQ(log, Words{});
}

}  // namespace
}  // namespace bw::test
