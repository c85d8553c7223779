/// A platform for one test: virtual time, a data folder and an empty resource folder of its own, and a
/// finger. An exception that ends an event fails the test.
#pragma once

#include "platform/platform.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace bw::test {

/// 2026-01-15, 09:00 UTC.
inline constexpr TimeStamp kTestStart = 1768467600;

/// Resources lie in `dir / "res"`, data in `dir / "data"`.
inline PlatformOptions platformOptions(const TempDir& dir, DeviceKind device = DeviceKind::desktop) {
    return {.folders = Folders::under(dir / "data", dir / "res"),
            .device = device,
            .deviceId = "test-device",
            .seed = 1,
            .virtualStart = kTestStart};
}

class TestPlatform : public Platform {
public:
    explicit TestPlatform(const PlatformOptions& options) : Platform(options) {}
    explicit TestPlatform(const TempDir& dir, DeviceKind kind = DeviceKind::desktop)
        : Platform(platformOptions(dir, kind)) {}

    /// Reset it in a test that expects a failure.
    Handle failures = loop.failed.listen([](const std::string& what) { ADD_FAILURE() << what; });

    void frames(int count) {
        while (count-- > 0) step();
    }

    /// A press, `hold` of frames, and the release.
    void tap(Point at, Millis hold = kFrameTime) {
        stage.touch(TouchPhase::began, at);
        run(hold);
        stage.touch(TouchPhase::ended, at);
    }

    void tap(const Node& node) { tap(node.contentBounds().centre()); }

    /// A press, one move a frame, and the release.
    void drag(Point from, Point to, int moves = 10) {
        stage.touch(TouchPhase::began, from);
        for (int i = 1; i <= moves; ++i) {
            step();
            stage.touch(TouchPhase::moved, from + (to - from) * (static_cast<double>(i) / moves));
        }
        stage.touch(TouchPhase::ended, to);
    }
};

}  // namespace bw::test
