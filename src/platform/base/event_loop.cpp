/*
 * Counts frames as its clock and runs callbacks as events. A step first finishes deferred work,
 * then advances the clock, runs due timers and last the frame callbacks, phase by phase. They all
 * pass through dispatch, whose outermost call empties the deferred queue and then emits `settled`.
 */
#include "platform/base/event_loop.h"

#include <fmt/core.h>

#include <exception>

namespace bw {

Handle EventLoop::onFrame(Action action, FramePhase phase, Origin origin) {
    return frameCalls_.at(static_cast<std::size_t>(phase))
        .add(std::make_shared<Call>(std::move(action), origin));
}

Handle EventLoop::after(Millis delay, Action action, Origin origin) {
    return addTimer(delay, false, std::move(action), origin);
}

Handle EventLoop::every(Millis period, Action action, Origin origin) {
    return addTimer(period, true, std::move(action), origin);
}

Handle EventLoop::addTimer(Millis delay, bool repeats, Action action, Origin origin) {
    auto timer = std::make_shared<Timer>(std::move(action), origin);
    timer->due = now() + delay;
    timer->period = delay;
    timer->repeats = repeats;
    return timers_.add(std::move(timer));
}

Handle EventLoop::defer(Action action, Origin origin) {
    // The queue owns the call and the handle only watches it: a caller that lets the handle die
    // cancels the call, and dispatch skips it.
    return Handle(deferred_.emplace_back(std::make_shared<Call>(std::move(action), origin)));
}

void EventLoop::guard(const Action& event) {
    try {
        event();
    } catch (const std::exception& error) {
        if (failed.listenerCount() == 0) fmt::print(stderr, "error: {}\n", error.what());
        failed.emit(error.what());
    }
}

void EventLoop::dispatch(const Action& event) {
    ++depth_;
    guard(event);
    // A nested event leaves the queue to the outermost one. Calls deferred while the queue is
    // being emptied still run in this same loop.
    if (depth_ == 1) {
        while (!deferred_.empty()) {
            const auto call = std::move(deferred_.front());
            deferred_.pop_front();
            if (!call->active()) continue;
            call->cancel();
            guard(call->action);
        }
        settled.emit();
    }
    --depth_;
}

void EventLoop::step() {
    // Finishes what was asked for between events, at the time at which it was asked for.
    dispatch([] {});
    ++frame_;
    timers_.run([this](Timer& timer) {
        if (!reached(now(), timer.due)) return;
        // Counted from the old due time, so lateness does not add up: due at 110 with a period of
        // 25, a timer that fires at about 116.7 is next due at 135. A one-shot timer is already
        // over when its action runs.
        timer.due += timer.period;
        if (!timer.repeats) timer.cancel();
        dispatch(timer.action);
    });
    for (auto& calls : frameCalls_) calls.run([this](Call& call) { dispatch(call.action); });
}

void EventLoop::inspect(const PendingVisitor& visit) const {
    timers_.inspect(visit);
    for (const auto& calls : frameCalls_) calls.inspect(visit);
}

}  // namespace bw
