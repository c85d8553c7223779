/*
 * Checks the figures that skills yield and how the two skill pages keep their slots apart. Slots
 * and buttons are numbers within the current page, while the parameters are asked for by skill or
 * buff id.
 */
#include "support/record_test.h"

namespace bw {
namespace {

using SkillsTest = test::RecordTest;

TEST_F(SkillsTest, ParametersGrowWithEachLevelAboveTheFirst) {
    Skills& skills = rec.skills;
    // A skill not yet learned gives the same 10 as at level 1; each level above adds 2, so level 3
    // gives 14. The extra argument looks one level ahead, to 16.
    EXPECT_EQ(skills.getSkillParam1("skill_1"), 10);
    skills.setSkillLevel(1, 1);
    EXPECT_EQ(skills.getSkillParam1("skill_1"), 10);
    skills.setSkillLevel(1, 3);
    EXPECT_EQ(skills.getSkillParam1("skill_1"), 14);
    EXPECT_EQ(skills.getSkillParam1("skill_1", 1), 16);
    EXPECT_EQ(skills.getSkillParam1ByBuff("buff_1"), 14);
    EXPECT_EQ(skills.getSkillParam2ByBuff("buff_1"), 200);
    EXPECT_EQ(skills.getSkillParam1ByBuff("buff_14"), 25);
    EXPECT_EQ(skills.getSkillParam2ByBuff("buff_14"), 7);

    rec.level.setLevel(3);
    EXPECT_EQ(skills.getSkillMana("skill_1"), 35);
}

TEST_F(SkillsTest, EachPageHasItsOwnSlotsAndASkillKeepsItsLevelOffItsPage) {
    Skills& skills = rec.skills;
    skills.setSkillLevel(1, 3);
    skills.setSkillButton(2, 1);
    EXPECT_EQ(skills.getSkillId(skills.getSkillButton(2)), "skill_1");

    skills.setSkillPage(2);
    // The same slot number now means another skill, and page 1's button is not carried over. Asked
    // for by id, skill_1 still answers with level 3.
    EXPECT_EQ(skills.getSkillLevel(1), 0);
    EXPECT_EQ(skills.getSkillId(skills.getSkillButton(2)), "");
    EXPECT_EQ(skills.getSkillIdx("skill_15"), 3);
    EXPECT_EQ(skills.getSkillIdx("skill_1"), std::nullopt);
    EXPECT_EQ(skills.getSkillParam1("skill_1"), 14);
    EXPECT_EQ(skills.getSkillParam1("skill_30"), 10) << "on no page";
}

}  // namespace
}  // namespace bw
