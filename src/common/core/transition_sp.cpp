#include "common/core/transition_sp.h"

#include <stdexcept>

namespace bw {

struct TransitionSP::Sequence : Pending, std::enable_shared_from_this<Sequence> {
    using Pending::Pending;

    Ref<Node> target;
    Steps steps;
    std::function<void()> onComplete;
    bool loop = false;
    Handle tween;

    void onCancelled() override { tween.cancel(); }
};

TransitionSP::TransitionSP(Tweens& tweens) : tweens_(tweens) {}

TransitionSP::~TransitionSP() {
    running_.run([](Sequence& sequence) { sequence.cancel(); });
}

Handle TransitionSP::to(Node& target, Steps steps, std::function<void()> onComplete, bool loop,
                        Origin origin) {
    if (loop && std::ranges::all_of(steps, [](const Tween& step) { return step.time == 0ms; })) {
        throw std::invalid_argument("a looping sequence needs a step that takes time");
    }
    const auto sequence = std::make_shared<Sequence>(origin);
    sequence->target = target;
    sequence->steps = std::move(steps);
    sequence->onComplete = std::move(onComplete);
    sequence->loop = loop;
    Handle handle = running_.add(sequence);
    callTo(*sequence, 0);
    return handle;
}

void TransitionSP::callTo(Sequence& sequence, std::size_t index) {
    for (;; ++index) {
        if (!sequence.target) return sequence.cancel();
        if (index == sequence.steps.size()) {
            if (!sequence.loop) break;
            index = 0;
        }
        Tween step = sequence.steps[index];
        Node* node = step.target.value_or(sequence.target).get();
        if (!node) return sequence.cancel();
        if (step.time == 0ms) {
            applyValues(*node, step);
            continue;
        }
        step.onComplete = [this, held = sequence.shared_from_this(), index] { callTo(*held, index + 1); };
        sequence.tween = tweens_.to(*node, std::move(step), sequence.origin());
        return;
    }
    sequence.cancel();
    if (sequence.onComplete) sequence.onComplete();
}

int TransRegistry::newTrans(Node& target, Steps steps, std::function<void()> onComplete, bool loop,
                            Origin origin) {
    sequences_.push_back(transitionSP_.to(target, std::move(steps), std::move(onComplete), loop, origin));
    return static_cast<int>(sequences_.size());
}

void TransRegistry::stopTrans(int index) {
    if (index >= 1 && index <= std::ssize(sequences_)) sequences_[index - 1].cancel();
}

}  // namespace bw
