/// The time as a game that runs on a clock of its own tells it: whole seconds since 1970, a line at a time,
/// on a file descriptor. The lines are read when the time is asked for, so a line that was written before
/// a request is in force for it.
#pragma once

#include "platform/device/calendar.h"

#include <mutex>
#include <string>

namespace bw {

class StdinClock {
public:
    /// Until the first line comes, the time is the system's. Makes `fd` non-blocking.
    explicit StdinClock(int fd);

    TimeStamp now();

    /// Returns once the other end has closed, as it does when the game ends in any way.
    void waitForEnd();

private:
    void drain();  ///< Under the mutex.

    const int fd_;
    std::mutex mutex_;
    std::string partial_;
    std::optional<TimeStamp> told_;
    bool ended_ = false;
};

}  // namespace bw
