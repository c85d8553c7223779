/// The device's clock. The game tells it to its built-in server before each request for the time, so a
/// virtual clock holds there too; a server in the same process, as in tests, may read it from its own thread.
#pragma once

#include "platform/base/time.h"

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

namespace bw {

/// Whole seconds since 1970.
using TimeStamp = std::int64_t;

class Calendar {
public:
    /// With a start, the clock is virtual: it moves only by frames and by `skip`.
    explicit Calendar(std::optional<TimeStamp> start = std::nullopt) : start_(start) {}

    bool isVirtual() const { return start_.has_value(); }

    TimeStamp now() const {
        using namespace std::chrono;
        if (start_) return *start_ + frames_ / kFramesPerSecond + skipped_;
        return duration_cast<seconds>(system_clock::now().time_since_epoch()).count() + skipped_;
    }

    /// The local date and time in full.
    std::string dateText() const;

    void countFrame() { ++frames_; }

    /// Sets the clock forward, or back.
    void skip(std::int64_t seconds) { skipped_ += seconds; }

private:
    const std::optional<TimeStamp> start_;
    std::atomic<std::int64_t> frames_ = 0;
    std::atomic<std::int64_t> skipped_ = 0;
};

}  // namespace bw
