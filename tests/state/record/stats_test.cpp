/*
 * Checks the hero's derived stats: bounds and rounding, what gear, buffs and passives add, damage
 * per second, the score and the chance rolls. Stats are worked out and then kept, so a change to a
 * career row, a buff or a skill goes together with restoreProperties before the next reading. The
 * fixture's helpers do both steps at once.
 */
#include "support/record_test.h"

namespace bw {
namespace {

class StatsTest : public test::RecordTest {
protected:
    void buff(const char* buffId) {
        stats.setCurrentBuff(buffId, true);
        stats.restoreProperties();
    }

    // Learns the skill in slot 3 of a page and leaves that page open.
    void learnPassive(int page) {
        rec.skills.setSkillPage(page);
        rec.skills.setSkillLevel(3, 1);
        stats.restoreProperties();
    }

    CareerRow& career = tables.characterData.at(1);
    Stats& stats = rec.stats;
};

TEST_F(StatsTest, HitPointsStayWithinBoundsKeepTheirFractionAndAreSavedWhenTheyChange) {
    stats.setHP(10.5);
    EXPECT_EQ(stats.getHP(), 10);
    // The fraction survives in the save although getHP shows 10, and getInt hands it back despite
    // its name.
    EXPECT_EQ(values.getInt("last_hp"), 10.5);
    stats.setHP(-5);
    EXPECT_EQ(values.getInt("last_hp"), 0);
    stats.setMP(999);
    EXPECT_EQ(values.getInt("last_mp"), 50);
    // 51 is held to the maximum of 50, which is the value already there, so nothing is written.
    EXPECT_EQ(savesDuring([&] { stats.setMP(51); }), 0);
}

TEST_F(StatsTest, MeleeAttackSumsItsPercentagesAndIsQuarteredWithAnEmptyHand) {
    learnPassive(1);
    // The bare 40 is quartered to 10, and the passive adds nothing without a sword. With one the
    // attack is 60, and 10 per cent more makes 66.
    EXPECT_EQ(stats.getAtk(), 10);
    rec.equipment.equip("bow");
    EXPECT_EQ(stats.getAtk(), 40) << "the passive is for swords";
    rec.equipment.equip("sword");
    EXPECT_EQ(stats.getAtk(), 66);
    buff("buff_1");
    buff("buff_14");
    // The percentages are added before they are applied once: 60 * 1.45 = 87, where multiplying
    // them one by one would give more.
    EXPECT_EQ(stats.getAtk(), 87) << "60, and 10 + 10 + 25 per cent";
    stats.clearCurrentBuff();
    EXPECT_FALSE(stats.hasBuffed());
}

TEST_F(StatsTest, BuffsAndPassivesRaiseTheirStats) {
    career.dodge = career.block = career.critical = 0.05;
    rec.equipment.equip("sword");
    for (const char* buffId : {"buff_2", "buff_4", "buff_8", "buff_20", "buff_21"}) buff(buffId);
    EXPECT_DOUBLE_EQ(stats.getAtkSpeed(), 1.65);
    EXPECT_DOUBLE_EQ(stats.getDodge(), 0.4);
    EXPECT_DOUBLE_EQ(stats.getCritical(), 0.3);
    EXPECT_EQ(stats.getBlock(), 1);
    EXPECT_EQ(stats.getSpellAtk(), 50);
    learnPassive(2);
    EXPECT_EQ(stats.getSpellAtk(), 55);
}

TEST_F(StatsTest, EveryStatTakesItsShareOfTheEquipment) {
    ItemRow& ring = tables.itemsData.at("ring");
    // The odd values probe the rounding. 1.5 hit points on 100 give 101 and 7.5 stolen gives 7, a
    // negative recovery stops at 0, and the rates keep their fractions, which are exact in binary
    // and can be compared as they are.
    ring.hp = 1.5, ring.mp = 2, ring.long_atk = 3, ring.spell_atk = 4;
    ring.hp_recover = 5, ring.mp_recover = -6, ring.hp_stolen = 7.5, ring.mp_stolen = 8;
    ring.block = 0.125, ring.critical = 0.25, ring.dodge = 0.375, ring.speed = 0.5, ring.jump = 0.75;
    rec.equipment.equip("ring");
    EXPECT_THAT((std::array{stats.getMaxHP(), stats.getMaxMP(), stats.getLongAtk(), stats.getSpellAtk(),
                            stats.getHPRecover(), stats.getMPRecover(), stats.getHPStolen(),
                            stats.getMPStolen(), stats.getBlock(), stats.getCritical(), stats.getDodge(),
                            stats.getSpeed(), stats.getJump()}),
                testing::ElementsAre(101, 52, 9, 54, 5, 0, 7, 8, 0.125, 0.25, 0.375, 1.5, 1.75));
}

TEST_F(StatsTest, TheLastStandIsJudgedWhenTheStatIsWorkedOut) {
    // 49 of 100 is below half and 50 is not, but the bonus outlives the change of hit points until
    // the stats are worked out again.
    stats.setHP(49);
    learnPassive(3);
    EXPECT_DOUBLE_EQ(stats.getCritical(), 0.1);
    stats.setHP(50);
    EXPECT_DOUBLE_EQ(stats.getCritical(), 0.1);
    stats.restoreProperties();
    EXPECT_EQ(stats.getCritical(), 0);
}

TEST_F(StatsTest, DamagePerSecondFollowsTheKindOfBullet) {
    rec.equipment.equip("dagger");
    // The attack of 44 is quartered to 11 because the hand is empty.
    EXPECT_EQ(stats.getDPS(), 11 * 2 + 11 * 2) << "the off-hand counts twice beside an empty hand";
    rec.equipment.equip("sword");
    // Both hands strike with the full 64, each at its own speed.
    EXPECT_EQ(stats.getDPS(), 64 * 1.5 + 64 * 2);
    rec.equipment.equip("bow");
    EXPECT_EQ(stats.getDPS(), 16 * 2);
    tables.bulletData.at("arrow").damage = DamageKind::spell;
    EXPECT_EQ(stats.getDPS(), 50 * 2);
}

TEST_F(StatsTest, TheScoreWeighsAllStats) {
    career.critical = career.dodge = 0.1;
    career.hp_recover = 2;
    career.mp_recover = 1;
    EXPECT_EQ(stats.getScore(), 94);
    career.hp_stolen = 10;
    career.speed = 2;
    stats.restoreProperties();
    EXPECT_EQ(stats.getScore(), 194);
}

TEST_F(StatsTest, ARollSucceedsStrictlyBelowItsChance) {
    career.critical = 0.01;
    career.dodge = 0.05;
    buff("buff_8");
    int criticals = 0, dodges = 0, blocks = 0;
    // The counts fit whole draws from 1 to 100 that must lie below the chance. A chance of 1 per
    // cent never succeeds, 5 per cent succeeds on 1 to 4, and even a certain block misses on 100.
    // The margins are about four standard deviations or more.
    for (int roll = 0; roll < 100'000; ++roll) {
        criticals += stats.mathCritical();
        dodges += stats.mathDodge();
        blocks += stats.mathBlock();
    }
    EXPECT_EQ(criticals, 0);
    EXPECT_NEAR(dodges, 4000, 250);
    EXPECT_NEAR(blocks, 99'000, 150);

    career.critical = 0.02;
    stats.restoreProperties();
    for (int roll = criticals = 0; roll < 100'000; ++roll) criticals += stats.mathCritical();
    EXPECT_NEAR(criticals, 1000, 150) << "only the draw 1";
}

}  // namespace
}  // namespace bw
