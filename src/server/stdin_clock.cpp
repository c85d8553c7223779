/*
 * Keeps the last time told on a descriptor, read without blocking. Both now and waitForEnd call
 * drain, which takes in what is waiting, so whichever runs first updates the time and the end for
 * the other; the mutex guards that shared state.
 */
#include "server/stdin_clock.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>

namespace bw {
namespace {

/// A line longer than this is no time, and is dropped.
constexpr std::size_t kMaxLine = 64;

}  // namespace

StdinClock::StdinClock(int fd) : fd_(fd) {
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
}

TimeStamp StdinClock::now() {
    const std::lock_guard lock(mutex_);
    drain();
    return told_ ? *told_ : Calendar().now();
}

void StdinClock::waitForEnd() {
    for (;;) {
        // Waits outside the mutex, or now would be held up until input came.
        pollfd waiting{fd_, POLLIN, 0};
        if (::poll(&waiting, 1, -1) < 0 && errno != EINTR) return;
        const std::lock_guard lock(mutex_);
        drain();
        if (ended_) return;
    }
}

void StdinClock::drain() {
    std::array<char, 4096> bytes{};
    for (;;) {
        const ssize_t got = ::read(fd_, bytes.data(), bytes.size());
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            ended_ = ended_ || got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
            return;
        }
        for (const char c : std::string_view(bytes.data(), got)) {
            if (c != '\n') {
                // Stops at 65 characters, one past the limit, which marks the line as too long
                // when its end comes.
                if (partial_.size() <= kMaxLine) partial_ += c;
                continue;
            }
            TimeStamp seconds = 0;
            const char* const end = partial_.data() + partial_.size();
            // A line such as "17x" is dropped, and the time told before it stays.
            if (partial_.size() <= kMaxLine && std::from_chars(partial_.data(), end, seconds).ptr == end &&
                !partial_.empty()) {
                told_ = seconds;
            }
            partial_.clear();
        }
    }
}

}  // namespace bw
