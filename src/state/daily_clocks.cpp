#include "state/daily_clocks.h"

#include "common/core/tinyutils.h"
#include "state/cst.h"
#include "state/tables/tables.h"
#include "state/value_store.h"

namespace bw {
namespace {

/// In the year 5138, which the calendar functions still take.
constexpr TimeStamp kLatestTime = 100'000'000'000;

}  // namespace

int DailyClocks::getBonusDay() const {
    return values_.getWhole("bonus_day", 1);
}

bool DailyClocks::isDailyBonus() const {
    return tables_.dailybonusData.contains(getBonusDay()) && hasDayPassed("bonus_last_day");
}

void DailyClocks::incBonusDay() {
    const auto together = values_.batch();
    values_.set("bonus_day", getBonusDay() + 1);
    markToday("bonus_last_day");
}

void DailyClocks::shopRefresh() {
    if (!hasDayPassed("shop_refresh_day")) return;
    const auto together = values_.batch();
    markToday("shop_refresh_day");
    values_.set("shop_record", "");
}

int DailyClocks::getFreeSweepTimes() {
    if (hasDayPassed("sweep_last_day") && values_.getInt("sweep_count") != 0) values_.set("sweep_count", 0);
    return cst::FREE_SWEEP_TIMES - values_.getWhole("sweep_count");
}

void DailyClocks::incFreeSweepTimes() {
    const auto together = values_.batch();
    // Noon may have come since the count was last asked for.
    const int used = cst::FREE_SWEEP_TIMES - getFreeSweepTimes();
    // Without a server time the mark would go back to 1970, and the next answer would make a new day.
    if (serverTime() > 0) markToday("sweep_last_day");
    values_.set("sweep_count", used + 1);
}

TimeStamp DailyClocks::serverTime() const {
    return std::clamp<TimeStamp>(floorToInt64(store_.getInt("svr_time")), 0, kLatestTime);
}

bool DailyClocks::hasDayPassed(std::string_view mark) const {
    const TimeStamp now = serverTime();
    return now > 0 && static_cast<double>(now) - values_.getInt(mark) >= tinyutils::kSecondsPerDay;
}

void DailyClocks::markToday(std::string_view mark) {
    values_.set(mark, tinyutils::fixDayTime(serverTime()));
}

}  // namespace bw
