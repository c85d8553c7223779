/*
 * Steps an event loop by hand and checks when its timers, frame callbacks and deferred work run. A
 * callback lives as long as its Handle, or the Scope that took the Handle, so the tests end
 * callbacks by clearing, cancelling or closing one of these.
 */
#include "platform/base/event_loop.h"

#include <gmock/gmock.h>

#include <stdexcept>

namespace bw {
namespace {

using testing::ElementsAre;

void frames(EventLoop& loop, int count) {
    while (count-- > 0) loop.step();
}

TEST(EventLoop, ATimerTakesTheSameFramesWheneverItStarts) {
    EventLoop loop;
    for (int round = 0; round < 500; ++round) {
        const auto started = loop.frame();
        const Handle timer = loop.after(100ms, [] {});
        while (timer.active()) loop.step();
        // 100ms is six frames of a sixtieth of a second. With the extra step below, rounds start
        // seven frames apart, so a rounding error at some start time would show as five or seven.
        ASSERT_EQ(loop.frame() - started, 6);
        loop.step();
    }
}

TEST(EventLoop, ACallbackMayCancelItselfAndOthersAndAddMore) {
    EventLoop loop;
    std::vector<std::string> calls;
    Handle first, second, third;
    first = loop.every(10ms, [&, name = std::string(40, 'a')] {
        first = {};
        // Due in the same step as the running callback, yet it must not fire once its handle is
        // cleared.
        second = {};
        third = loop.after(0ms, [&] { calls.emplace_back("third"); });
        calls.push_back(name.substr(0, 1));  // what it captured is still there
    });
    second = loop.after(10ms, [&] { calls.emplace_back("second"); });

    loop.step();
    EXPECT_THAT(calls, ElementsAre("a"));
    frames(loop, 5);
    // A timer of 0ms added during a step waits for a later one.
    EXPECT_THAT(calls, ElementsAre("a", "third"));
}

TEST(EventLoop, AScopeEndsItsCallbacksAndOnceClosedTakesNoMore) {
    EventLoop loop;
    int calls = 0;
    {
        Scope scope;
        for (int i = 0; i < 100; ++i) scope += loop.onFrame([&] { ++calls; });
        // Cancelled through what keep returns, so the 1000 is never added and the total stays at
        // 100.
        scope.keep(loop.onFrame([&] { calls += 1000; })).cancel();
        loop.step();
    }
    Scope closed;
    closed.close();
    closed += loop.onFrame([&] { ++calls; });
    loop.step();
    EXPECT_EQ(calls, 100);
}

TEST(EventLoop, DeferredWorkWaitsForTheOutermostEventEvenOneThatFails) {
    EventLoop loop;
    std::vector<std::string> calls;
    Scope scope;
    scope += loop.failed.listen([&](const std::string& what) { calls.push_back(what); });
    scope += loop.settled.listen([&] { calls.emplace_back("settled"); });
    loop.dispatch([&] {
        // The end of the inner dispatch must not run this, as the outer one is still open.
        loop.dispatch([&] { scope += loop.defer([&] { calls.emplace_back("deferred"); }); });
        throw std::runtime_error("broken");
    });
    EXPECT_THAT(calls, ElementsAre("broken", "deferred", "settled"));
}

}  // namespace
}  // namespace bw
