/// Timed jobs that count in periods, can be paused, and keep a clock that leaves their pauses out.
#pragma once

#include "platform/base/event_loop.h"

#include <optional>

namespace bw {

inline constexpr int kForever = -1;

struct TaskSpec {
    std::string name = "default";
    Millis spendTime{};             ///< One period. At 0 a period ends in every frame.
    int loop = 0;                   ///< How many periods; 0 is one as well, and `kForever` has no end.
    std::function<void()> onBegan;  ///< Before `addTask` returns.
    std::function<void(Millis elapsed, Millis spendTime)> onProgressing;  ///< Every frame.
    std::function<void()> onEnded;  ///< After every period; after the last the task is already finished.
    std::optional<Millis> beginTime, totalBeginTime;  ///< Now, unless given.
};

class Task : public Pending {
public:
    Task(const EventLoop& loop, TaskSpec spec, int id, Origin origin);

    const std::string& name() const { return spec_.name; }
    std::string id() const { return std::to_string(id_); }
    bool isFinished() const { return finished_ || !active(); }
    bool isPaused() const { return pausedAt_.has_value(); }
    int finishedCount() const { return finishedCount_; }

    /// Finishes it; the period that is cut short does not end.
    void close() { finished_ = true; }

    /// Drops a finished task from the engine. False, and nothing happens, for one that is not finished.
    bool remove();

    /// Both of the above.
    void end() { cancel(); }

    /// Pausing a paused task, and resuming a running one, change nothing.
    void pause();
    void resume();

    /// The time since it began, without its pauses. It stands still during one.
    Millis getTotalTime() const { return clock() - totalBeginTime_; }

    /// As if it had begun that long ago and never paused.
    void set(double seconds);

    /// Lets a finished task that was not removed begin again.
    void restart();

private:
    friend class TaskEngine;

    Millis clock() const { return pausedAt_.value_or(loop_.now()); }
    void advance();

    const EventLoop& loop_;
    TaskSpec spec_;
    int id_;
    Millis beginTime_, totalBeginTime_;  ///< Both move on by the length of each pause.
    std::optional<Millis> pausedAt_;
    int finishedCount_ = 0;
    bool finished_ = false;
};

using TaskPtr = std::shared_ptr<Task>;

class TaskEngine {
public:
    explicit TaskEngine(EventLoop& loop);

    /// The task ends with `owner` at the latest. Keep the result to pause, read or end it.
    TaskPtr addTask(Scope& owner, TaskSpec spec, Origin origin = Origin::here());

    /// Ends every task.
    void clear();

    /// Those that are neither finished nor paused.
    int getActualTaskCount() const;
    void inspect(const PendingVisitor& visit) const { tasks_.inspect(visit); }

private:
    EventLoop& loop_;
    PendingList<Task> tasks_;
    int taskCount_ = 0;
    Handle frame_;
};

}  // namespace bw
