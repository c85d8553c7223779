/*
 * Callbacks write each phase and its arguments into `calls`, so one list shows both what the
 * machine did and in which order. The tests drive it by immediate switches, by switches put off to
 * the next `step`, and by steps alone. States appear as numbers: calm 0, cross 1, asleep 2, and -1
 * before the first switch.
 */
#include "battle/world/statemachine.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

namespace bw {
namespace {

using testing::ElementsAre;

enum class Mood { calm, cross, asleep };

struct StateMachineTest : testing::Test {
    template <class... Values>
    void note(std::string_view phase, Values... values) {
        // The phase opens a new entry, and the fold then appends the values to that entry from
        // left to right.
        calls.emplace_back(phase);
        ((calls.back() += fmt::format(" {}", static_cast<int>(values))), ...);
    }

    std::vector<std::string> calls;
    StateMachine<Mood, int> machine{
        {.leave = [this](Mood from, Mood to, int) { note("leave", from, to); },
         .change =
             [this](Mood from, Mood to, int params) {
                 note("change", from, to, params);
                 // This request comes from inside a switch, which is the case that the second test
                 // needs.
                 if (to == Mood::asleep) machine.nextSwitchState(Mood::calm, 0);
             },
         .update = [this](Mood mood, int params) { note("update", mood, params); }}};
};

TEST_F(StateMachineTest, ASwitchLeavesAndEntersEvenTheSameState) {
    machine.switchState(Mood::cross, 7);
    machine.switchState(Mood::cross, 8);
    // The leave callback runs before the change, even when both states are the same.
    EXPECT_THAT(calls, ElementsAre("leave -1 1", "change -1 1 7", "leave 1 1", "change 1 1 8"));
    EXPECT_TRUE(machine.inState(Mood::calm, Mood::cross));
    EXPECT_FALSE(machine.inState(Mood::calm, Mood::asleep));
}

TEST_F(StateMachineTest, TheLastSwitchPutOffComesBeforeTheUpdateAndWhatItPutsOffIsForgotten) {
    machine.nextSwitchState(Mood::cross, 1);
    machine.nextSwitchState(Mood::asleep, 2);
    machine.step(3);
    machine.step(4);
    // The second request replaces the first, so cross is never entered. The calm that the change
    // asks for is dropped, and step 4 still updates asleep. Updates receive the argument of
    // `step`, not that of the switch.
    EXPECT_THAT(calls, ElementsAre("leave -1 2", "change -1 2 2", "update 2 3", "update 2 4"));
}

TEST_F(StateMachineTest, AFinishedMachineOnlyUpdates) {
    machine.finished = true;
    machine.switchState(Mood::cross, 0);
    machine.nextSwitchState(Mood::cross, 0);
    machine.step(5);
    // Neither switch takes effect, so the state is still -1, but the update goes on.
    EXPECT_THAT(calls, ElementsAre("update -1 5"));
}

}  // namespace
}  // namespace bw
