/*
 * Moves a node along an arc and checks its path on each of the 54 frames that 900 ms take, then
 * its landing.
 */
#include "platform/display/arc.h"

#include "support/platform_test.h"
#include "support/touch_log.h"

#include <gmock/gmock.h>

namespace bw::test {
namespace {

using Arcs = PlatformTest;

TEST_F(Arcs, PeakAboveTheHigherEndAndLandExactly) {
    // Heights grow downwards, so the higher end is the smaller y: from -30 to 0.1 the peak is at
    // -30 - 50 = -80. Frames may just miss it, hence the tolerance.
    for (const auto& [fromY, toY] : {std::pair(0.0, 0.0), {-30.0, 0.1}, {0.0, -30.0}}) {
        int landings = 0;
        view.setPosition({10, fromY});
        const Handle arc =
            moveAlongArc(platform.tweens, view,
                         {.time = 900ms, .to = {100, toY}, .height = 50, .onComplete = [&] { ++landings; }});
        double top = fromY;
        for (int frame = 1; frame <= 54; ++frame) {
            EXPECT_EQ(landings, 0);
            platform.step();
            EXPECT_NEAR(view.x, 10 + 90.0 * frame / 54, 1e-6);
            top = std::min(top, view.y);
        }
        EXPECT_NEAR(top, std::min(fromY, toY) - 50, 0.1);
        EXPECT_EQ(view.position(), (Point{100, toY}));
        EXPECT_EQ(landings, 1);
    }
}

}  // namespace
}  // namespace bw::test
