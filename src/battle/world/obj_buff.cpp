/*
 * Times one effect against the game clock and reports its life through the spec's callbacks:
 * `onBegan` during construction, `onInterval` and `onUpdate` from `update`, `onClosed` from
 * `close`. Expiry is only measured, so whoever holds the buff must ask `isExpired` and call
 * `close`.
 */
#include "battle/world/obj_buff.h"

#include "battle/world/gameengine.h"
#include "state/context.h"

namespace bw {

Buff::Buff(const GameEngine& ge, Spec spec)
    : buffData(ge.ctx.mgr_game.tables().buffData.at(spec.buffId)), id(buffData.id), casterobj(spec.caster),
      targetObj(spec.target), ge_(ge), skill_(ge.ctx.mgr_game.tables().skillData.find(buffData.skill)),
      spec_(std::move(spec)), duration_(maxDuration() + spec_.durationAdd), startTime_(ge.clock()) {
    if (spec_.onBegan) spec_.onBegan(buffData);
}

Millis Buff::maxDuration() const {
    return skill_ ? skill_->duration : buffData.duration;
}

Millis Buff::getBuffTime() const {
    return ge_.clock() - startTime_;
}

void Buff::update() {
    const int tenths = floorToInt((getBuffTime() + kTimeSlack) / 100ms);
    const int period = floorToInt(roundHalfUp(buffData.interval * 10));
    // An interval of 0.5 gives period 5, so it ticks at tenths 5, 10 and 15. `lastTick_` stops
    // several frames within one tenth from ticking twice, and its initial 0 keeps the start
    // silent.
    if (period > 0 && tenths % period == 0 && tenths != lastTick_) {
        lastTick_ = tenths;
        if (spec_.onInterval) spec_.onInterval(buffData, skill_);
    }
    if (spec_.onUpdate) spec_.onUpdate(buffData);
}

void Buff::close() {
    if (spec_.onClosed) spec_.onClosed(buffData);
}

void Buff::reset() {
    startTime_ = ge_.clock();
    duration_ = maxDuration();
}

}  // namespace bw
