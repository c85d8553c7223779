/*
 * Keeps running tweens in a list that one frame callback goes through. `to` records the goal and
 * the start time, and `advance` reads the node's own values on the first frame after the delay.
 * `from` is `to` with start and goal exchanged. Since callbacks may cancel the tween or remove the
 * node, `advance` checks for both after running them.
 */
#include "platform/display/tweens.h"

#include <array>

namespace bw {
namespace {

struct Property {
    std::optional<double> Tween::*value;
    double Node::*field;
};

// The order here is also the index into Running::from.
constexpr std::array<Property, 6> kProperties{{{&Tween::x, &Node::x},
                                               {&Tween::y, &Node::y},
                                               {&Tween::xScale, &Node::xScale},
                                               {&Tween::yScale, &Node::yScale},
                                               {&Tween::rotation, &Node::rotation},
                                               {&Tween::alpha, &Node::alpha}}};

}  // namespace

void applyValues(Node& node, const Tween& tween) {
    for (const auto& [value, field] : kProperties) node.*field = (tween.*value).value_or(node.*field);
}

struct Tweens::Running : Pending {
    using Pending::Pending;

    Ref<Node> node;
    Tween tween;
    Millis begins{};
    bool started = false;
    std::array<double, kProperties.size()> from{};
};

Tweens::Tweens(EventLoop& loop) : loop_(loop) {
    const auto advanceAll = [this] {
        running_.run([this](Running& running) { loop_.dispatch([&] { advanceOrEnd(running); }); });
    };
    frame_ = loop.onFrame(advanceAll, FramePhase::tweens);
}

Tweens::~Tweens() = default;

Handle Tweens::to(Node& node, Tween tween, Origin origin) {
    auto running = std::make_shared<Running>(origin);
    running->node = node;
    running->begins = loop_.now() + tween.delay;
    running->tween = std::move(tween);
    return running_.add(std::move(running));
}

Handle Tweens::from(Node& node, Tween tween, Origin origin) {
    for (const auto& [value, field] : kProperties) {
        auto& given = tween.*value;
        // The node jumps to the start value and its old value becomes the goal. With delta, x at
        // 100 and 20 given, the node goes to 120 and the goal is 100; delta left on would later
        // make that 220.
        if (given) given = std::exchange(node.*field, tween.delta ? node.*field + *given : *given);
    }
    tween.delta = false;
    return to(node, std::move(tween), origin);
}

void Tweens::advanceOrEnd(Running& running) {
    try {
        advance(running);
    } catch (...) {
        running.cancel();  // or it would fail again in every frame
        throw;
    }
}

void Tweens::advance(Running& running) {
    Node* node = running.node.get();
    if (!node) return running.cancel();
    if (!reached(loop_.now(), running.begins)) return;

    Tween& tween = running.tween;
    const auto stopped = [&] { return !running.active() || !running.node; };
    if (!std::exchange(running.started, true)) {
        // Called before the node's values are read, so the tween starts from whatever this sets.
        if (tween.onStart) tween.onStart();
        if (stopped()) return;
        for (std::size_t i = 0; const auto& [value, field] : kProperties) {
            running.from[i++] = node->*field;
            // Turns an offset into a goal, once; repeated, the goal would run away.
            if (tween.delta && tween.*value) *(tween.*value) += node->*field;
        }
    }

    const bool over = reached(loop_.now(), running.begins + tween.time);
    // At the end progress is exactly 1, whatever the transition would give, and lerp then returns
    // the goal itself. A time of 0 never gets to the division.
    const double progress = over ? 1 : tween.transition((loop_.now() - running.begins) / tween.time);
    for (std::size_t i = 0; const auto& [value, field] : kProperties) {
        // Properties without a value are left alone, so another tween may move them meanwhile.
        if (tween.*value) node->*field = std::lerp(running.from[i], *(tween.*value), progress);
        ++i;
    }
    if (tween.onUpdate) tween.onUpdate(progress);
    if (!over || stopped()) return;
    // Comes first, so that the tween is no longer active when onComplete runs.
    running.cancel();
    if (tween.onComplete) tween.onComplete();
}

void Tweens::inspect(const PendingVisitor& visit) const {
    running_.inspect(visit);
}

}  // namespace bw
