/// The millisecond timer's unit, and the one fixed step that drives it.
#pragma once

#include <chrono>

namespace bw {

using Millis = std::chrono::duration<double, std::milli>;
using namespace std::chrono_literals;

inline constexpr int kFramesPerSecond = 60;
inline constexpr Millis kFrameTime{1000.0 / kFramesPerSecond};

/// A frame is no whole number of milliseconds. Without this slack, whether 100 ms are six frames or
/// seven would depend on the frame in which they began.
inline constexpr Millis kTimeSlack{1e-4};

constexpr bool reached(Millis now, Millis deadline) {
    return now > deadline - kTimeSlack;
}

constexpr bool passed(Millis now, Millis deadline) {
    return now > deadline + kTimeSlack;
}

}  // namespace bw
