/// The one event thread: the millisecond timer, the per-frame event, timers, and the rule that nothing is
/// destroyed in the middle of an event.
#pragma once

#include "platform/base/signal.h"
#include "platform/base/time.h"

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>

namespace bw {

/// The order of the work within a frame, after its timers.
enum class FramePhase { physics, tweens, game, effects };

class EventLoop {
public:
    using Action = std::function<void()>;

    /// Time since the start. It moves by exactly one frame a step and stands still in between.
    Millis now() const { return Millis(static_cast<double>(frame_) * 1000 / kFramesPerSecond); }
    std::int64_t frame() const { return frame_; }

    Handle onFrame(Action action, FramePhase phase = FramePhase::game, Origin origin = Origin::here());

    /// Runs once, in the first later frame that has reached the delay.
    Handle after(Millis delay, Action action, Origin origin = Origin::here());

    /// Runs until cancelled, at most once a frame.
    Handle every(Millis period, Action action, Origin origin = Origin::here());

    /// Runs when the outermost event under way has ended, or else at the end of the next one.
    Handle defer(Action action, Origin origin = Origin::here());

    /// Runs one event. An exception ends that event alone and is reported through `failed`.
    void dispatch(const Action& event);

    /// Runs one frame.
    void step();

    void inspect(const PendingVisitor& visit) const;

    /// The text of an exception that ended an event. Without a listener it goes to standard error.
    Signal<const std::string&> failed;

    /// The outermost event and all that it deferred have ended: what was removed may now be freed.
    Signal<> settled;

private:
    struct Call : Pending {
        Call(Action callback, Origin origin) : Pending(origin), action(std::move(callback)) {}
        Action action;
    };

    struct Timer : Call {
        using Call::Call;
        Millis due{};
        Millis period{};
        bool repeats = false;
    };

    Handle addTimer(Millis delay, bool repeats, Action action, Origin origin);
    void guard(const Action& event);

    std::int64_t frame_ = 0;
    int depth_ = 0;
    PendingList<Timer> timers_;
    std::array<PendingList<Call>, static_cast<int>(FramePhase::effects) + 1> frameCalls_;
    std::deque<std::shared_ptr<Call>> deferred_;
};

}  // namespace bw
