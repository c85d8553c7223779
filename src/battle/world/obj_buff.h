/// An effect that lasts on the hero or on a monster, and ticks meanwhile. It runs on the game clock.
#pragma once

#include "platform/display/node.h"

namespace bw {

class GameEngine;
struct BuffRow;
struct SkillRow;

class Buff {
public:
    using Callback = std::function<void(const BuffRow&)>;

    struct Spec {
        std::string_view buffId;
        Ref<Node> caster, target;
        Millis durationAdd{};  ///< May be negative.
        Callback onBegan;
        std::function<void(const BuffRow&, const SkillRow* skill)> onInterval;
        Callback onUpdate, onClosed;
    };

    /// Throws `TableError` for an unknown id.
    Buff(const GameEngine& ge, Spec spec);

    const BuffRow& buffData;
    const std::string& id;
    const Ref<Node> casterobj, targetObj;

    /// That of the buff's skill if it has one, and else its own.
    Millis maxDuration() const;
    Millis duration() const { return duration_; }
    Millis getStartTime() const { return startTime_; }
    Millis getBuffTime() const;
    Millis getLeftTime() const { return duration_ - getBuffTime(); }
    bool isExpired() const { return reached(getBuffTime(), duration_); }

    /// Once a frame.
    void update();
    void close();

    /// Starts again, at `maxDuration`.
    void reset();

private:
    const GameEngine& ge_;
    const SkillRow* skill_;
    Spec spec_;
    Millis duration_, startTime_;
    int lastTick_ = 0;  ///< In tenths of a second from the start.
};

}  // namespace bw
