/*
 * Turns the time since a saved stamp into kills, and the kills into coins and experience. A stamp
 * of 0 means that there is none. The rewards are worked out anew at each call, so they have to be
 * read before `clearStamp`.
 */
#include "state/record/idle.h"

#include "platform/device/calendar.h"
#include "state/record/level.h"
#include "state/record/progress.h"
#include "state/record/stats.h"
#include "state/tables/tables.h"
#include "state/value_store.h"

#include <algorithm>

namespace bw {
namespace {

constexpr std::string_view kStamp = "last_suspend_time";

}  // namespace

bool Idle::hasStamp() const {
    return values_.getInt(kStamp) != 0;
}

void Idle::setStamp() {
    if (!hasStamp()) values_.set(kStamp, calendar_.now());
}

void Idle::clearStamp() {
    values_.set(kStamp, 0);
}

double Idle::secondsAway() const {
    return static_cast<double>(calendar_.now()) - values_.getInt(kStamp);
}

double Idle::getIdleKill() const {
    const int lead = level_.getLevel() - progress_.getStage();
    // A score of 500 with best stage 5 gives 1 kill, and a level 2 above the current stage raises
    // it to 1.2. At 10 or more below the stage, nothing is left.
    return std::max(0.0, stats_.getScore() / (100 * progress_.getBestStage()) * (1 + lead * 0.1));
}

int Idle::getIdleDuration() const {
    return std::clamp(floorToInt(secondsAway() / 60), 0, level_.getLevel());
}

double Idle::getIdleKilled() const {
    if (!hasStamp() || secondsAway() < 0) return 0;
    return std::max(1.0, roundHalfUp(getIdleDuration() * getIdleKill()));
}

double Idle::rewardBy(std::string_view column) const {
    return getIdleKilled() * tables_.dataModelData.at(progress_.getBestStage()).at(column);
}

double Idle::getIdleCoin() const {
    return rewardBy(values_.getColumnName("suspend_coins_model"));
}

double Idle::getIdleExp() const {
    return rewardBy("monster_exp");
}

}  // namespace bw
