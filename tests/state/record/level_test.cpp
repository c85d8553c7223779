/*
 * Checks how experience turns into levels. The fixture's gain helper passes a callback that notes
 * the hit points at the moment it runs, so the tests can tell how often a level-up was announced
 * and whether the refill came first.
 */
#include "support/record_test.h"

namespace bw {
namespace {

class LevelTest : public test::RecordTest {
protected:
    bool gain(double exp) {
        return rec.level.addExp(exp, [this] { hpAtLevelUps.push_back(rec.stats.getHP()); });
    }

    std::vector<double> hpAtLevelUps;
};

TEST_F(LevelTest, ExperienceBelowTheNeedIsOnlyStored) {
    // True means that the experience was merely stored. The fraction is cut off on reading, so
    // 99.9 shows as 99.
    EXPECT_TRUE(gain(99.9));
    EXPECT_EQ(rec.level.getExp(), 99);
    EXPECT_TRUE(hpAtLevelUps.empty());
    EXPECT_FALSE(gain(1));
    EXPECT_EQ(rec.level.getLevel(), 2);
}

TEST_F(LevelTest, SeveralLevelsAreOneSaveAndOneRefillToTheNewMaximum) {
    rec.stats.setHP(1);
    // Two levels cost 250 of the 300 and leave 50. The callback runs once, after the refill, and
    // so sees 120 rather than 1.
    EXPECT_EQ(savesDuring([&] { gain(300); }), 1);
    EXPECT_EQ(rec.level.getLevel(), 3);
    EXPECT_EQ(rec.level.getExp(), 50);
    EXPECT_EQ(rec.skills.getSkillPoint(), 2);
    EXPECT_EQ(rec.level.lastLevelsGained(), 2) << "for the notice";
    EXPECT_EQ(rec.stats.getMP(), 50);
    EXPECT_THAT(hpAtLevelUps, testing::ElementsAre(120));
}

TEST_F(LevelTest, ReachingTheCapIsALevelUpLikeAnyOtherAndTheLast) {
    rec.level.setLevel(198);
    gain(1e9);
    // At the cap further experience is dropped without a save.
    EXPECT_EQ(savesDuring([&] { EXPECT_FALSE(gain(1e9)); }), 0);
    EXPECT_EQ(rec.level.getLevel(), 200);
    EXPECT_EQ(rec.level.getExp(), 0);
    EXPECT_EQ(rec.skills.getSkillPoint(), 2);
    // Hit points fit 100 plus 10 for each level above the first: 100 + 199 * 10 = 2090.
    EXPECT_THAT(hpAtLevelUps, testing::ElementsAre(2090));
}

}  // namespace
}  // namespace bw
