/*
 * Sends raw touches to the stage and reads from a log which nodes heard them, in what order and in
 * which phase. A press is offered from the front node to the back until a listener ends it; later
 * children lie in front. After that a focus can bind the touch to one node, and a tap is decided
 * at the release from where the press began and what was there then.
 */
#include "platform/display/stage.h"

#include "support/platform_test.h"
#include "support/touch_log.h"

#include <gmock/gmock.h>

namespace bw::test {
namespace {

struct Touches : PlatformTest {
    Rectangle& box(Group& parent, const std::string& name, bool ends, Rect area = {0, 0, 100, 100}) {
        auto& made = parent.add<Rectangle>(area);
        made.onTouch = logTouches(log, name, ends);
        return made;
    }

    Words pressAt(Point at) {
        // Closes a press left over from an earlier call, which would otherwise be cancelled by the
        // new one. Clearing comes after it, so the result holds the new press alone.
        stage.touch(TouchPhase::ended, at);
        log.clear();
        stage.touch(TouchPhase::began, at);
        return log;
    }

    Words log;
};

TEST_F(Touches, GoFromFrontToBackWithEachGroupAfterItsChildrenUntilOneEndsThem) {
    box(view, "last", true);
    box(view, "back", true);
    auto& group = view.add<Group>();
    group.onTouch = logTouches(log, "group", false);
    box(group, "lower", false);
    box(group, "upper", false);
    box(group, "aside", true, {200, 0, 10, 10});
    // "aside" would end the touch but lies away from the point. "back" does end it, so "last",
    // added first and thus hindmost, hears nothing.
    EXPECT_EQ(pressAt({50, 50}), (Words{"upper began", "lower began", "group began", "back began"}));
}

TEST_F(Touches, PassHiddenNodesAndWhatAClipCutsOff) {
    auto& group = view.add<Group>();
    auto& node = box(group, "node", true);
    group.clip = {{0, 0, 40, 40}};
    EXPECT_EQ(pressAt({50, 50}), Words{});
    node.alpha = 0;
    EXPECT_EQ(pressAt({20, 20}), Words{});
    // Makes a fully transparent node take touches again, but does not help once its group is
    // invisible.
    node.isHitTestable = true;
    EXPECT_EQ(pressAt({20, 20}), Words{"node began"});
    group.isVisible = false;
    EXPECT_EQ(pressAt({20, 20}), Words{});
}

TEST_F(Touches, TheFocusKeepsOneTouchAndItsRemovalDropsTheRest) {
    box(view, "floor", true, stage.bounds());
    auto& node = box(view, "node", true);
    pressAt({50, 50});
    stage.setFocus(node);
    // Outside the node's 100 by 100 area, yet the focus still delivers it there.
    stage.touch(TouchPhase::moved, {200, 200});
    node.removeSelf();
    // With the focused node gone the rest of the touch is dropped, and must not fall through to
    // the floor. The next press is routed afresh.
    stage.touch(TouchPhase::ended, {200, 200});
    EXPECT_EQ(log, (Words{"node began", "node moved"}));
    EXPECT_EQ(pressAt({50, 50}), Words{"floor began"});
}

TEST_F(Touches, ASecondPressCancelsTheFirst) {
    box(view, "node", true);
    pressAt({50, 50});
    stage.touch(TouchPhase::began, {60, 60});
    EXPECT_EQ(log, (Words{"node began", "node cancelled", "node began"}));
}

TEST_F(Touches, ATapNeedsAStillFingerAndANodeThatWasThereAtThePress) {
    const auto tappable = [&](const std::string& name) {
        view.add<Rectangle>(stage.bounds()).onTap = logTouches(log, name);
    };
    tappable("old");
    platform.drag({50, 50}, {50, 70});
    EXPECT_EQ(log, Words{});

    stage.touch(TouchPhase::began, {50, 50});
    tappable("new");
    // Moving 3 units each way still counts as a tap, whereas the 20 of the drag above do not.
    // "new" lies in front at the release but missed the press, so "old" gets the tap.
    stage.touch(TouchPhase::ended, {53, 53});
    EXPECT_EQ(log, Words{"old ended"});
}

}  // namespace
}  // namespace bw::test
