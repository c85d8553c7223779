/// What comes back once a day: the bonus, the shop's stock and the free sweeps. Days are counted on the
/// server's clock from noon to noon, and without that clock no day passes.
#pragma once

#include "platform/device/calendar.h"

#include <string_view>

namespace bw {

class MgrSettings;
class ValueStore;
struct Tables;

class DailyClocks {
public:
    DailyClocks(const MgrSettings& store, ValueStore& values, const Tables& tables)
        : store_(store), values_(values), tables_(tables) {}

    /// The row of the bonus table that is next; past its end when all have been claimed.
    int getBonusDay() const;
    bool isDailyBonus() const;

    /// Notes that today's bonus has been handed over.
    void incBonusDay();

    /// Restocks the shop if a day has passed.
    void shopRefresh();

    /// What is left today; may be below 0.
    int getFreeSweepTimes();
    void incFreeSweepTimes();

private:
    TimeStamp serverTime() const;
    bool hasDayPassed(std::string_view mark) const;
    void markToday(std::string_view mark);

    const MgrSettings& store_;
    ValueStore& values_;
    const Tables& tables_;
};

}  // namespace bw
