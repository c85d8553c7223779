/// Turns real time into steps of the game: sixty a second, however often it is asked.
#pragma once

#include "platform/base/time.h"

#include <algorithm>

namespace bw {

class FramePacer {
public:
    /// After a longer stall the game goes on from where it was, and does not race to make up for it.
    static constexpr int kMostSteps = 8;

    /// The first step is due at once.
    explicit FramePacer(Millis now) : next_(now) {}

    /// The steps that have come due since the last call.
    int takeSteps(Millis now) {
        next_ = std::max(next_, now - (kMostSteps - 1) * kFrameTime);
        int steps = 0;
        for (; reached(now, next_); next_ += kFrameTime) ++steps;
        return steps;
    }

    Millis nextStep() const { return next_; }

private:
    Millis next_;
};

}  // namespace bw
