/*
 * Checks the reward for time away, worked out from a stamp, the calendar, the hero's level and the
 * best stage: minutes give kills, and kills give coins and experience.
 */
#include "support/record_test.h"

namespace bw {
namespace {

using IdleTest = test::RecordTest;

TEST_F(IdleTest, TheRewardCountsFromTheFirstStampForAsManyMinutesAsTheHeroHasLevels) {
    EXPECT_EQ(rec.idle.getIdleCoin(), 0);
    rec.idle.setStamp();
    // The second stamp does not move the first, and the 59 odd seconds are dropped: 180 minutes,
    // which level 200 leaves uncapped.
    calendar.skip(3 * 3600 + 59);
    rec.idle.setStamp();
    rec.level.setLevel(200);
    EXPECT_EQ(rec.idle.getIdleDuration(), 180);

    rec.level.setLevel(20);
    values.set("best_stage", 2);
    EXPECT_EQ(rec.idle.getIdleDuration(), 20);
    EXPECT_DOUBLE_EQ(rec.idle.getIdleKill(), 185.0 / 200 * 2.9);
    // 20 minutes at 2.6825 kills each make 53.65, counted as 54.
    EXPECT_EQ(rec.idle.getIdleKilled(), 54);
    EXPECT_EQ(rec.idle.getIdleCoin(), 54 * 6);
    EXPECT_EQ(rec.idle.getIdleExp(), 54 * 4);
}

TEST_F(IdleTest, AStampIsWorthOneKillAtLeastButNothingOnAClockSetBack) {
    rec.idle.setStamp();
    EXPECT_EQ(rec.idle.getIdleKilled(), 1);
    calendar.skip(-3600);
    EXPECT_EQ(rec.idle.getIdleDuration(), 0);
    EXPECT_EQ(rec.idle.getIdleCoin(), 0);
    EXPECT_EQ(rec.idle.getIdleExp(), 0);
}

}  // namespace
}  // namespace bw
