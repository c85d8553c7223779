/*
 * Follows a crafting task from its start to its finish, and checks the odds of qualities, the
 * levels of a discipline and the learned recipes. Time passes only by skipping the calendar. The
 * odds are measured by rolling many times and comparing each quality's share with its expected
 * percentage, within half a point.
 */
#include "support/record_test.h"

namespace bw {
namespace {

class CraftingTest : public test::RecordTest {
protected:
    /// How often each quality comes up, in per cent.
    static std::array<double, 6> shares(const std::function<std::string()>& roll) {
        constexpr int kRolls = 100'000;
        std::array<double, 6> found{};
        for (int i = 0; i < kRolls; ++i) found.at(*splitItemId(roll()).quality) += 100.0 / kRolls;
        return found;
    }

    static auto near(std::array<double, 6> percent) {
        return testing::Pointwise(testing::DoubleNear(0.5), percent);
    }

    Crafting& crafting = rec.crafting;
};

TEST_F(CraftingTest, TasksFillTheUsableSlotsAndMoveUpWhenOneIsFinished) {
    EXPECT_TRUE(crafting.newTask(1));
    EXPECT_THAT(values.getString("craft_task_list"), testing::MatchesRegex("1:1768467600:[0-5]sword:0"));
    EXPECT_TRUE(crafting.newTask(2));
    // Two slots are usable at first, so a third task is refused.
    EXPECT_FALSE(crafting.newTask(1));

    auto tasks = crafting.getTaskList();
    tasks[1].rebuilded = true;
    crafting.writeTask(tasks);
    crafting.finishTask(1);
    EXPECT_THAT(crafting.getTaskList(), testing::ElementsAre(tasks[1]));
}

TEST_F(CraftingTest, ATaskIsFinishedByTheClockOrAtOnce) {
    crafting.newTask(1);
    crafting.newTask(2);
    calendar.skip(59);
    // The task takes 60 seconds, and after 59 one is left.
    EXPECT_EQ(crafting.timeLeft(crafting.getTaskList()[0]), 1);
    EXPECT_EQ(crafting.getFinishedTaskCount(), 0);
    calendar.skip(1);
    EXPECT_EQ(crafting.getFinishedTaskCount(), 1);
    crafting.setTaskComplete(2);
    EXPECT_EQ(crafting.getFinishedTaskCount(), 2);

    crafting.writeTask(std::vector(10, crafting.getTaskList()[0]));
    // All ten are finished, but only those in usable slots count; asking for 20 slots gives no
    // more than 8.
    EXPECT_EQ(crafting.getFinishedTaskCount(), 2);
    crafting.setAvailabledTask(20);
    EXPECT_EQ(crafting.getFinishedTaskCount(), 8);
}

TEST_F(CraftingTest, QualitiesFollowTheirChances) {
    // The shares fit tries from the best quality down, at 3, 7, 15, 20 and 40 per cent: 7 per cent
    // of the remaining 97 is 6.79. What fails them all is quality 0. The second set fits the same
    // tries with doubled chances.
    EXPECT_THAT(shares([&] { return crafting.getBuildItem(1); }),
                near({36.81, 24.54, 15.34, 13.53, 6.79, 3}));
    EXPECT_THAT(shares([&] { return crafting.getBuildItem(1, 1); }),
                near({6.79, 27.16, 22.64, 24.25, 13.16, 6}));
}

TEST_F(CraftingTest, ASecondRollHasOneTryForEachQualityThatIsMissing) {
    // One missing quality is gained in 19 per cent of rolls. From 3 there are two such tries: both
    // fail in 0.81 * 0.81 = 65.61 per cent, and both succeed in 3.61.
    EXPECT_THAT(shares([&] { return crafting.rebuildItem("4sword"); }), near({0, 0, 0, 0, 81, 19}));
    EXPECT_THAT(shares([&] { return crafting.rebuildItem("3sword"); }), near({0, 0, 0, 65.61, 30.78, 3.61}));
    EXPECT_EQ(crafting.rebuildItem("5sword"), "5sword");
}

TEST_F(CraftingTest, ADisciplineGainsLevelsUpToItsLast) {
    int levelUps = 0;
    std::string road;
    for (int craft = 0; craft < 5; ++craft) {
        crafting.incCraftExp(CraftType::bow, [&] { ++levelUps; });
        road += fmt::format("{}.{} ", crafting.getCraftLevel(CraftType::bow),
                            crafting.getCraftExp(CraftType::bow));
    }
    // Two crafts make a level. At level 3, the last, experience stays at 0 and the fifth craft
    // reports no level-up.
    EXPECT_EQ(road, "1.1 2.0 2.1 3.0 3.0 ");
    EXPECT_EQ(levelUps, 2);
    EXPECT_EQ(crafting.getCraftLevel(CraftType::swd), 1);
}

TEST_F(CraftingTest, ARecipeIsLearnedOnceBehindALeadingBar) {
    EXPECT_TRUE(crafting.learnCraft(2));
    EXPECT_TRUE(crafting.learnCraft(1));
    EXPECT_FALSE(crafting.learnCraft(2));
    // Recipes stand in the order they were learned, and the refused repeat adds nothing.
    EXPECT_EQ(values.getString("craft_misc_scroll"), "|2|1");
    EXPECT_THAT(crafting.learnedRecipes(), testing::ElementsAre(2, 1));
}

}  // namespace
}  // namespace bw
