// Whole battles on the shipped tables, from the first step to the way out.
#include "play/battle_test.h"
#include "playtest/mid_game.h"

namespace bw {
namespace {

using namespace testing;
using test::BattleTest;
using test::VictoryStandIn;

StageFinishedParams* victory(test::Game& game) {
    auto* shown = dynamic_cast<VictoryStandIn*>(game.platform().scenes.current());
    return shown ? &shown->params : nullptr;
}

TEST_F(BattleTest, ANewHeroWinsTheFirstStageThroughWavesAndItsBoss) {
    enter({{"stageId", 1}});
    const StageRow& stage = game.game().tables().stageData.at(1);
    EXPECT_EQ(battle().stageId(), 1);
    EXPECT_EQ(game.text("lblStageEnemy"), "0/" + std::to_string(stage.total_enemy));

    // The same monster is met in many polls; a set of ids counts it once.
    std::set<std::int64_t> enemies;
    int mostKills = 0;
    bool bossCame = false;
    ASSERT_TRUE(until([&] {
        // battle() throws as soon as another scene is current, so the world may be looked at only
        // while the victory screen has not come.
        if (!victory(game)) {
            // The highest value is kept because the count is back at 0 after the win, as the end
            // of this test checks.
            mostKills = std::max(mostKills, game.player().progress.getStageKilled());
            for (const Monster* monster : world().monsters()) {
                const bool isBoss = monster->monsterData.id == stage.boss;
                bossCame |= isBoss;
                if (!isBoss) enemies.insert(monster->monsterId);
            }
        }
        return victory(game) != nullptr;
    })) << "the hero did not win";

    EXPECT_GE(std::ssize(enemies), stage.total_enemy) << "in waves of " << stage.min << " to " << stage.max;
    EXPECT_GE(mostKills, stage.total_enemy);
    EXPECT_TRUE(bossCame);
    EXPECT_THAT(game.takeToasts(), Contains("tip.boss"));
    EXPECT_THAT(game.sounds, Contains("victory"));
    const StageFinishedParams& finished = *victory(game);
    EXPECT_EQ(finished.monsterId, stage.boss);
    EXPECT_EQ(finished.stageId, 1);
    EXPECT_EQ(finished.reward, std::nullopt);
    EXPECT_EQ(game.player().progress.getStage(), 2);
    EXPECT_EQ(game.player().progress.getBestStage(), 2);
    EXPECT_EQ(game.player().progress.getStageKilled(), 0);
}

TEST_F(BattleTest, TheVictoryTimerDiesWithTheScene) {
    enter({{"stageId", 1}, {"noFinish", false}});
    ASSERT_TRUE(until([&] { return battle().isBossKilled(); }));
    EXPECT_FALSE(dynamic_cast<TuiButton&>(game.node("btnItem")).acceptsTouches());
    // The boss is dead but the victory screen has not come yet. A timer that outlived the battle
    // would pull the player out of the hall within the wait that follows.
    playtest::enterScene(game, "scn_hall", Json::object());
    game.wait(4s);
    EXPECT_EQ(game.scene(), "scn_hall");
}

TEST_F(BattleTest, AtSpeedOneAndAHalfTheHeroWalksOneAndAHalfUnitsAFrame) {
    game.player().career.setCareerIdx(2);  // the outrider, who is quick on her feet
    game.player().equipment.setEquipShoes("boots_1");
    // Career and shoes together must give exactly 1.5, or the distance below would measure
    // something else. Both are set before the battle is entered.
    ASSERT_DOUBLE_EQ(stats().getSpeed(), 1.5);
    enter({{"stageId", 1}});
    ASSERT_TRUE(until([&] { return hero().walkState() == WalkState::walk; }));
    // Measured over a single step, once he is walking: from x = 100 he must stand at 101.5, give
    // or take 0.0001.
    const double from = hero().x;
    game.platform().step();
    EXPECT_NEAR(hero().x - from, 1.5, 1e-4);
}

TEST_F(BattleTest, AnEndlessRunPlaysTheStageAfterTheOneGivenAndGoesOnAfterEachBoss) {
    playtest::playToMidGame(game.game());
    game.values().set("stage", 4);
    // The stage given, 1, replaces the 4 set above and counts as the last one done, so the fight
    // is on stage 2. After the first boss it moves to 3, while the saved stage stays at 1.
    enter({{"stageId", 1}, {"endless", true}});
    EXPECT_EQ(game.player().progress.getStage(), 1);
    EXPECT_EQ(battle().stageId(), 2);
    EXPECT_EQ(battle().stageData().total_enemy, 5);
    EXPECT_THAT(world().mapID(), StartsWith("dungeon"));
    EXPECT_TRUE(game.node("layerEndless").isShown());
    EXPECT_FALSE(game.node("layerLevel").isShown());
    EXPECT_TRUE(world().nodrop);

    ASSERT_TRUE(until([&] { return battle().bossesKilled() == 1; })) << "the first boss did not fall";
    EXPECT_EQ(battle().stageId(), 3);
    // bossesKilled counts on, but the flag that a finished stage raises must be down again for the
    // next boss.
    EXPECT_FALSE(battle().isBossKilled());
    EXPECT_EQ(game.values().getInt("endless_killed"), 1);
    EXPECT_EQ(game.player().progress.getStage(), 1);
    EXPECT_TRUE(world().items().empty());
    // Time enough for a victory screen to come if the boss's fall had started one.
    game.wait(4s);
    EXPECT_EQ(game.scene(), "scn_game");
}

TEST_F(BattleTest, ARewardRunFightsAtTheCraftLevelAndNeverMovesTheStage) {
    playtest::playToMidGame(game.game());
    game.player().level.setLevel(8);
    game.values().set("stage", 3);
    game.values().set("best_stage", 5);
    // The size of the table serves as the id of its last stage, which holds as long as the ids run
    // from 1 without gaps.
    const int last = game.game().tables().stageData.size();
    enter({{"stageId", last}, {"reward", "card_cloth_1"}, {"craftLevel", 1}});
    EXPECT_TRUE(battle().isRewardRun());
    EXPECT_EQ(game.text("lblStageLevel"), "BATTLE!");
    EXPECT_EQ(battle().stageData().level, 3);  // held to 3.5 by the craft level, and floored

    // Even on the last stage a reward run ends on the victory screen. The hero may rise a level on the way,
    // and the notice of it waits for a touch.
    const auto noticed = [&] { return game.app().mgr_popup.isSceneLoaded("pop_levelup"); };
    // A notice holds the world, so each must be closed before the hero can go on to win. Five
    // rounds bound the loop; if the win has not come by then, the assertion after it fails.
    for (int notices = 0; notices < 5; ++notices) {
        ASSERT_TRUE(until([&] { return victory(game) || noticed(); })) << game.scene();
        if (victory(game)) break;
        game.untilPopup("pop_levelup");
        game.press("pop_levelup/btnOK");
    }
    ASSERT_NE(victory(game), nullptr);
    const StageFinishedParams& finished = *victory(game);
    EXPECT_EQ(finished.reward, "card_cloth_1");
    EXPECT_EQ(finished.craftLevel, 1);
    EXPECT_EQ(finished.stageId, last);
    // The stage is still the one given on entry, with no step beyond it, and the best stage keeps
    // the 5 set above.
    EXPECT_EQ(game.player().progress.getStage(), last);
    EXPECT_EQ(game.player().progress.getBestStage(), 5);
}

}  // namespace
}  // namespace bw
