#include "common/core/taskengine.h"

namespace bw {

Task::Task(const EventLoop& loop, TaskSpec spec, int id, Origin origin)
    : Pending(origin), loop_(loop), spec_(std::move(spec)), id_(id),
      beginTime_(spec_.beginTime.value_or(loop.now())),
      totalBeginTime_(spec_.totalBeginTime.value_or(beginTime_)) {}

bool Task::remove() {
    if (isFinished()) cancel();
    return isFinished();
}

void Task::pause() {
    pausedAt_ = clock();
}

void Task::resume() {
    const Millis pause = loop_.now() - clock();
    beginTime_ += pause;
    totalBeginTime_ += pause;
    pausedAt_.reset();
}

void Task::set(double seconds) {
    beginTime_ = totalBeginTime_ = clock() - Millis(seconds * 1000);
}

void Task::restart() {
    if (std::exchange(finished_, false)) set(0);
}

void Task::advance() {
    if (spec_.onProgressing)
        spec_.onProgressing(std::min(clock() - beginTime_, spec_.spendTime), spec_.spendTime);
    if (isFinished() || isPaused() || !passed(clock(), beginTime_ + spec_.spendTime)) return;

    // The next period begins now: what this frame overshot is dropped.
    beginTime_ = clock();
    if (spec_.loop > 0) ++finishedCount_;
    finished_ = spec_.loop >= 0 && finishedCount_ >= spec_.loop;
    if (spec_.onEnded) spec_.onEnded();
}

TaskEngine::TaskEngine(EventLoop& loop) : loop_(loop) {
    frame_ = loop.onFrame([this] {
        tasks_.run([this](Task& task) {
            // An event of its own, so that a task that fails does not hold up the others.
            if (!task.isFinished() && !task.isPaused()) loop_.dispatch([&] { task.advance(); });
        });
    });
}

TaskPtr TaskEngine::addTask(Scope& owner, TaskSpec spec, Origin origin) {
    auto task = std::make_shared<Task>(loop_, std::move(spec), taskCount_++, origin);
    owner += tasks_.add(task);
    if (task->spec_.onBegan) task->spec_.onBegan();
    return task;
}

void TaskEngine::clear() {
    tasks_.run([](Task& task) { task.end(); });
}

int TaskEngine::getActualTaskCount() const {
    int count = 0;
    tasks_.inspect([&](const Task& task) { count += !task.isFinished() && !task.isPaused(); });
    return count;
}

}  // namespace bw
