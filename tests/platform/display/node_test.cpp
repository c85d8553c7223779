/*
 * Builds small trees of nodes and checks their order, bounds and lifetime. The lifetime tests
 * remove nodes from within their own callbacks, then step the clock and touch again, so a timer or
 * handler that outlived its node would be noticed.
 */
#include "platform/display/node.h"

#include "support/platform_test.h"
#include "support/touch_log.h"

#include <gmock/gmock.h>

namespace bw::test {
namespace {

using NodeTree = PlatformTest;

Words idsOf(const Group& group) {
    Words ids;
    for (const auto& child : group.children()) ids.push_back(child->id);
    return ids;
}

// Reports its destruction through a flag owned by the test, which can still be read when the node
// is gone.
struct Mortal : Rectangle {
    explicit Mortal(bool& gone) : Rectangle({0, 0, 50, 50}), freed(gone) {}
    ~Mortal() override { freed = true; }
    bool& freed;
};

TEST_F(NodeTree, ChildrenAreReorderedAndMovedBetweenGroups) {
    Group &a = view.add<Group>(), &b = view.add<Group>(), &c = view.add<Group>();
    a.id = "a", b.id = "b", c.id = "c";
    a.toFront();
    c.toBack();
    EXPECT_EQ(idsOf(view), (Words{"c", "b", "a"}));

    b.insert(c);
    EXPECT_EQ(idsOf(view), (Words{"b", "a"}));
    EXPECT_EQ(c.parent(), &b);
    // The group already lies inside b, so taking b in would close a circle.
    EXPECT_THROW(c.insert(b), std::logic_error);
}

TEST_F(NodeTree, BoundsFollowAnchorsScaleRotationAndClip) {
    auto& group = view.add<Group>();
    group.setPosition({100, 50});
    EXPECT_EQ(group.contentBounds(), (Rect{100, 50, 0, 0}));

    auto& box = group.add<Rectangle>(Rect{0, 0, 20, 10});
    box.setAnchor(0, 0);
    box.setPosition({5, 0});
    group.setScale(2);
    group.rotation = 90;
    // Doubled and turned, a point (x, y) lands at (100 - 2y, 50 + 2x), so x from 5 to 25 becomes
    // heights 60 to 100.
    EXPECT_EQ(box.contentBounds(), (Rect{80, 60, 20, 40}));
    EXPECT_EQ(group.drawnSize(), (Size{20, 40}));
    EXPECT_EQ(box.contentToLocal(box.localToContent({3, 4})), (Point{3, 4}));

    group.clip = {{0, 0, 4, 4}};
    // The clip alone gives the bounds, even though the box, starting at x = 5, lies outside it.
    EXPECT_EQ(group.contentBounds(), (Rect{92, 50, 8, 8}));
}

TEST_F(NodeTree, ANodeRemovedFromItsOwnCallbackIsSilentAtOnceAndFreedAfterTheEvent) {
    bool freed = false;
    auto& parent = view.add<Group>();
    auto& node = parent.add<Mortal>(freed);
    const Ref<Node> ref(node);
    node.scope += platform.loop.after(1ms, [] { ADD_FAILURE() << "a removed node's timer ran"; });
    node.onTap = [](const TouchEvent&) -> bool { throw std::runtime_error("a removed node was tapped"); };
    node.onTouch = [&](const TouchEvent&) {
        // Removing the parent and then the node twice must do no harm. References are empty at
        // once, but the object lives until the event is over, since its handler is still running.
        parent.removeSelf();
        node.removeSelf();
        node.removeSelf();
        node.scope += platform.loop.after(1ms, [] { ADD_FAILURE() << "a late timer ran"; });
        EXPECT_FALSE(ref || Ref<Node>(node) || freed);
        return false;
    };
    stage.touch(TouchPhase::began, {10, 10});
    EXPECT_TRUE(freed);
    // Two frames last longer than 1 ms, so either timer would have run by now.
    platform.frames(2);
    stage.touch(TouchPhase::ended, {10, 10});
}

TEST_F(NodeTree, ATimerMayCancelItselfAndRemoveItsNode) {
    bool freed = false;
    int calls = 0;
    auto& node = view.add<Mortal>(freed);
    Ticket timer;
    timer = node.scope.keep(platform.loop.every(1ms, [&, kept = std::make_shared<int>(1)] {
        timer.cancel();
        node.removeSelf();
        // Reads a captured value after the timer was cancelled and its node removed, so the
        // running function must be kept alive until it returns.
        calls += *kept;
    }));
    platform.frames(5);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(freed);
}

TEST_F(NodeTree, ARefIsEmptyOnceItsNodeIsDestroyedOutsideTheStage) {
    auto loose = std::make_unique<Group>();
    const Ref<Group> child(loose->add<Group>());
    EXPECT_TRUE(child);
    // This group was never on a stage, so the destructor alone has to empty the reference.
    loose.reset();
    EXPECT_FALSE(child);
}

}  // namespace
}  // namespace bw::test
