/*
 * Checks the hero's stage, the score it reports, and the look-ups that lead from an item or a
 * monster to a stage.
 */
#include "support/record_test.h"

namespace bw {
namespace {

using ProgressTest = test::RecordTest;

TEST_F(ProgressTest, SettingTheStageClearsItsKillsAndScoresTheBestStageSoFar) {
    // A stored 0 is no stage and reads as 1.
    values.set("stage", 0);
    values.set("best_stage", 0);
    EXPECT_EQ(rec.progress.getStage(), 1);
    EXPECT_EQ(rec.progress.getBestStage(), 1);

    int score = 0;
    const Handle listening = rec.progress.scored.listen([&](int best) { score = best; });
    values.set("best_stage", 2);
    rec.progress.setStageKilled(4);
    EXPECT_EQ(savesDuring([&] { rec.progress.setStage(3); }), 1);
    EXPECT_EQ(rec.progress.getStage(), 3);
    EXPECT_EQ(rec.progress.getStageKilled(), 0);
    // Entering stage 3 reports the best stage held until then, which is 2.
    EXPECT_EQ(score, 2);
}

TEST_F(ProgressTest, AnItemsStageDependsOnTheInstallationAloneAndLeavesTheGamesDiceAlone) {
    // A copy of the game's generator, taken before the look-ups. If one of them had drawn from the
    // original, the two would give different numbers at the end.
    Random untouched = core.platform.random;
    std::set<std::optional<int>> answers;
    for (int seed = 1; seed <= 30; ++seed) {
        values.set("random_seed", seed);
        const auto stage = rec.progress.getLowestStageByItem("herb");
        EXPECT_EQ(rec.progress.getLowestStageByItem("herb"), stage);
        answers.insert(stage);
    }
    // Thirty seeds have to turn up both stages, or the seed would have no say in the answer.
    EXPECT_THAT(answers, testing::ElementsAre(2, 3));
    EXPECT_EQ(core.platform.random.real(), untouched.real());
}

TEST_F(ProgressTest, LookUpsFindBossesTheirLootAndEnemies) {
    EXPECT_EQ(rec.progress.getLowestStageByItem("ore"), std::nullopt);
    EXPECT_EQ(rec.progress.getLowestStageByItem("card_metal_1"), 1);
    tables.monsterData.add({.id = "queen", .items = parseItemList("ore:50")});
    // The queen's loot counts for a stage once she is its boss; a row among the monsters leads to
    // no stage by itself.
    tables.stageData.at(3).boss = "queen";
    EXPECT_EQ(rec.progress.getLowestStageByItem("ore"), 3);
    EXPECT_EQ(rec.progress.getStageByMonsterId("queen"), 3);
    EXPECT_EQ(rec.progress.getStageByMonsterId("bat"), 2);
    EXPECT_EQ(rec.progress.getStageByMonsterId("ghost"), std::nullopt);
}

}  // namespace
}  // namespace bw
