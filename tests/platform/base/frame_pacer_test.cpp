/*
 * Feeds made-up clock times to a pacer that turns elapsed time into sixtieth-of-a-second steps.
 */
#include "platform/base/frame_pacer.h"

#include <gtest/gtest.h>

namespace bw::test {
namespace {

TEST(FramePacer, TenSecondsAreSixHundredStepsAtAnyDisplayRate) {
    for (const int rate : {24, 50, 60, 75, 144}) {
        FramePacer pacer(1h);
        pacer.takeSteps(1h);
        int steps = 0;
        // At 24 refreshes a second a call yields 2.5 steps on average; at 144 many yield none.
        for (int refresh = 1; refresh <= 10 * rate; ++refresh)
            steps += pacer.takeSteps(1h + 1000.0ms * refresh / rate);
        EXPECT_EQ(steps, 600) << rate;
    }
}

TEST(FramePacer, AStallIsNotMadeUpFor) {
    FramePacer pacer(0s);
    EXPECT_EQ(pacer.takeSteps(1min), FramePacer::kMostSteps);
    // The rest of the minute is dropped, not owed.
    EXPECT_EQ(pacer.takeSteps(1min + 1ms), 0);
    EXPECT_EQ(pacer.takeSteps(1min + 17ms), 1);
}

}  // namespace
}  // namespace bw::test
