#include "support/test_core.h"

#include <gmock/gmock.h>

namespace bw {
namespace {

using testing::ElementsAre;

struct Tasks : testing::Test {
    test::TempDir dir;
    test::Started<> core{dir};
    Scope scope;
};

TEST_F(Tasks, APeriodEndsInTheFirstFrameAfterItsTimeAndTheOvershootIsDropped) {
    struct Case {
        Millis period;
        int loop;
        std::vector<int> endFrames;
    };
    for (const Case& c : {Case{100ms, 3, {7, 14, 21}},
                          {100ms, 0, {7}},
                          {100ms, 1, {7}},
                          {0ms, 3, {1, 2, 3}},
                          {160ms, kForever, {10, 20, 30}}}) {
        std::vector<int> ends;
        const auto start = core.platform.loop.frame();
        const auto note = [&] { ends.push_back(static_cast<int>(core.platform.loop.frame() - start)); };
        const TaskPtr task = core.te.addTask(scope, {.spendTime = c.period, .loop = c.loop, .onEnded = note});
        core.platform.frames(30);
        EXPECT_EQ(ends, c.endFrames);
        EXPECT_EQ(task->isFinished(), c.loop != kForever);
        scope.clear();
    }
}

TEST_F(Tasks, TheClockStandsStillFromTheFirstOfNestedPauses) {
    const TaskPtr task = core.te.addTask(scope, {.spendTime = 1s});
    core.platform.run(300ms);
    for (int i = 0; i < 2; ++i) {
        task->pause();
        core.platform.run(2s);
        EXPECT_NEAR(task->getTotalTime().count(), 300, 0.01);
    }
    EXPECT_EQ(core.te.getActualTaskCount(), 0);
    task->resume();
    core.platform.run(700ms);
    EXPECT_NEAR(task->getTotalTime().count(), 1000, 0.01);
    EXPECT_FALSE(task->isFinished());
    core.platform.step();
    EXPECT_TRUE(task->isFinished());
}

TEST_F(Tasks, OnlyAFinishedTaskIsRemovedOrRestarted) {
    int ends = 0;
    const TaskPtr task = core.te.addTask(scope, {.spendTime = 50ms, .onEnded = [&] { ++ends; }});
    EXPECT_FALSE(task->remove());
    core.platform.run(200ms);
    task->restart();
    task->set(1);
    core.platform.step();
    EXPECT_EQ(ends, 2);
    EXPECT_TRUE(task->remove());
    task->restart();
    core.platform.run(200ms);
    EXPECT_EQ(ends, 2);
}

TEST_F(Tasks, ATaskThatFailsOrEndsItselfDoesNotHoldUpTheOthers) {
    core.platform.failures = {};
    int failures = 0, calls = 0;
    scope += core.platform.loop.failed.listen([&](const std::string&) { ++failures; });
    Scope own;
    core.te.addTask(scope, {.loop = 2, .onEnded = [] { throw std::runtime_error("broken"); }});
    core.te.addTask(own, {.loop = kForever, .onEnded = [&] { own.clear(); }});
    core.te.addTask(scope, {.loop = kForever, .onEnded = [&] { ++calls; }});
    core.platform.frames(3);
    EXPECT_EQ(failures, 2);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(core.te.getActualTaskCount(), 1);
}

TEST_F(Tasks, ASequenceRunsItsStepsInTurnAndInstantOnesAtOnce) {
    auto& node = core.platform.stage.overlays().add<Group>();
    auto& other = core.platform.stage.overlays().add<Group>();
    std::vector<std::string> calls;
    scope +=
        core.transitionSP.to(node,
                             {{.time = 0ms, .x = 10},
                              {.time = 100ms, .x = 70, .onComplete = [&] { calls.emplace_back("step"); }},
                              {.time = 0ms, .y = 5, .target = other},
                              {.time = 100ms}},
                             [&] { calls.emplace_back("done"); });
    EXPECT_EQ(node.x, 10);
    core.platform.run(50ms);
    EXPECT_NEAR(node.x, 40, 1e-6);
    core.platform.run(50ms);
    EXPECT_EQ(other.y, 5);
    EXPECT_TRUE(calls.empty());
    core.platform.run(100ms);
    scope += core.transitionSP.to(node, {}, [&] { calls.emplace_back("empty"); });
    EXPECT_THAT(calls, ElementsAre("done", "empty"));
}

TEST_F(Tasks, ALoopingSequenceRunsUntilItIsStoppedOrItsNodeGoes) {
    auto& node = core.platform.stage.overlays().add<Group>();
    const Steps creep{{.time = 100ms, .x = 1, .delta = true}};
    TransRegistry registry(core.transitionSP);
    const int index = registry.newTrans(
        node, creep, [] { ADD_FAILURE(); }, true);
    core.platform.run(500ms);
    registry.stopTrans(index);
    core.platform.run(500ms);
    EXPECT_EQ(node.x, 5);

    registry.newTrans(node, creep, {}, true);
    node.removeSelf();
    core.platform.run(500ms);
    EXPECT_THROW(scope += core.transitionSP.forever(core.platform.stage.overlays(), {}),
                 std::invalid_argument);
}

}  // namespace
}  // namespace bw
