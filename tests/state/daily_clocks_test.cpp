/*
 * Checks when the bonus day, the shop and the free sweeps start afresh, by writing the server's
 * time into svr_time. useUpTheDay() spends all three, and expectNewDay() then tells from their
 * values whether a new day has begun. The helpers depend on each other, since the figures that
 * mean "no new day" are those that useUpTheDay() leaves behind.
 */
#include "state/daily_clocks.h"

#include "common/core/tinyutils.h"
#include "support/record_test.h"

namespace bw {
namespace {

class DailyClocksTest : public test::RecordTest {
protected:
    void serverTells(TimeStamp time) { core.mgr_settings.set("svr_time", time); }

    void useUpTheDay() {
        daily.incBonusDay();
        daily.shopRefresh();
        rec.shop.incShopItemSoldCount("herb");
        for (int sweep = 0; sweep < 7; ++sweep) daily.incFreeSweepTimes();
    }

    void expectNewDay(bool isNew) {
        daily.shopRefresh();
        EXPECT_EQ(daily.isDailyBonus(), isNew);
        EXPECT_EQ(rec.shop.getShopItemSoldCount("herb"), isNew ? 0 : 1);
        // A new day gives 5 sweeps; the seven used up before leave 5 - 7 = -2, so the count may go
        // below zero.
        EXPECT_EQ(daily.getFreeSweepTimes(), isNew ? 5 : -2);
    }

    const TimeStamp noon = tinyutils::fixDayTime(test::kTestStart);
    const TimeStamp nextNoon = noon + tinyutils::kSecondsPerDay;
    DailyClocks daily{core.mgr_settings, values, tables};
};

TEST_F(DailyClocksTest, ADayEndsAtTheNextDaysNoon) {
    serverTells(noon - 3 * 3600);
    EXPECT_TRUE(daily.isDailyBonus());
    useUpTheDay();
    serverTells(nextNoon - 1);
    expectNewDay(false);
    serverTells(nextNoon);
    expectNewDay(true);
}

TEST_F(DailyClocksTest, WithoutTheServerNoDayPassesAndNoneIsGainedOnItsReturn) {
    serverTells(noon);
    useUpTheDay();
    core.mgr_settings.set("svr_time", std::nullopt);
    calendar.skip(10 * tinyutils::kSecondsPerDay);
    expectNewDay(false);

    // This sweep is counted with no server time at hand, and still belongs to noon's day: -2
    // becomes -3.
    daily.incFreeSweepTimes();
    serverTells(noon + 60);
    EXPECT_EQ(daily.getFreeSweepTimes(), -3);
}

TEST_F(DailyClocksTest, TheBonusEndsWithItsTable) {
    values.set("bonus_day", 0);
    for (int day = 1; day <= 3; ++day) {
        serverTells(noon + day * tinyutils::kSecondsPerDay);
        EXPECT_EQ(daily.getBonusDay(), day);
        EXPECT_EQ(daily.isDailyBonus(), day <= 2);
        daily.incBonusDay();
    }
}

}  // namespace
}  // namespace bw
