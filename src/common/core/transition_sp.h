/// Tweens one after another.
#pragma once

#include "platform/display/tweens.h"

namespace bw {

/// A step of time 0 is applied at once; one with only a time is a pause. A step's own `onComplete` is not
/// called.
using Steps = std::vector<Tween>;

class TransitionSP {
public:
    explicit TransitionSP(Tweens& tweens);
    ~TransitionSP();

    /// A sequence that loops never completes, and needs a step that takes time. One whose target is
    /// removed ends without a word.
    Handle to(Node& target, Steps steps, std::function<void()> onComplete = {}, bool loop = false,
              Origin origin = Origin::here());

    Handle forever(Node& target, Steps steps, Origin origin = Origin::here()) {
        return to(target, std::move(steps), {}, true, origin);
    }

    static void cancel(Handle& sequence) { sequence.cancel(); }

private:
    struct Sequence;

    void callTo(Sequence& sequence, std::size_t index);

    Tweens& tweens_;
    PendingList<Sequence> running_;
};

/// Sequences kept by number, to be stopped one by one or all at once.
class TransRegistry {
public:
    explicit TransRegistry(TransitionSP& transitionSP) : transitionSP_(transitionSP) {}

    /// Counted from 1.
    int newTrans(Node& target, Steps steps, std::function<void()> onComplete = {}, bool loop = false,
                 Origin origin = Origin::here());
    void stopTrans(int index);
    void clearTrans() { sequences_.clear(); }

private:
    TransitionSP& transitionSP_;
    std::vector<Handle> sequences_;
};

}  // namespace bw
