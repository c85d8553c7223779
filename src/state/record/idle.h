/// What the hero earns while the game is closed. It is counted from a stamp of the time of leaving.
#pragma once

#include <string_view>

namespace bw {

class Calendar;
class Level;
class Progress;
class Stats;
class ValueStore;
struct Tables;

class Idle {
public:
    Idle(ValueStore& values, const Tables& tables, const Calendar& calendar, const Progress& progress,
         const Level& level, const Stats& stats)
        : values_(values), tables_(tables), calendar_(calendar), progress_(progress), level_(level),
          stats_(stats) {}

    bool hasStamp() const;

    /// A stamp that is still pending is kept.
    void setStamp();
    void clearStamp();

    /// Kills a minute.
    double getIdleKill() const;

    /// Whole minutes since the stamp, and no more than the hero has levels. Ask `hasStamp` first.
    int getIdleDuration() const;

    /// At least one kill for a stamp; nothing without one, or when the clock has been set back behind it.
    double getIdleKilled() const;
    double getIdleCoin() const;
    double getIdleExp() const;

private:
    double secondsAway() const;
    double rewardBy(std::string_view column) const;

    ValueStore& values_;
    const Tables& tables_;
    const Calendar& calendar_;
    const Progress& progress_;
    const Level& level_;
    const Stats& stats_;
};

}  // namespace bw
