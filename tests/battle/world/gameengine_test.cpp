/*
 * Checks the engine's own clockwork: delayed events, nested pauses and popups, shake, labels,
 * camera and tear-down. Time is driven by hand, sixty frames to the second, so waits can be
 * checked to the frame, and tables are changed before start() builds the battle. The last tests
 * use a crowded battle in which an event handler keeps spawning monsters at random distances.
 * There the save, the events heard and the count of running tasks show whether a run repeats
 * itself and ends without leftovers.
 */
#include "battle/world/pickups.h"
#include "battle/world/world_test.h"
#include "support/save_count.h"

namespace bw::test {
namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;
using EngineTest = WorldTest;

TEST_F(EngineTest, DelayedEventsWaitForALaterFrameAndTheNewerRunsFirst) {
    start();
    Scope scope;
    std::string order;
    // A delay of 0 ms still waits for the next frame. That frame runs b before a, and c, added
    // while b runs, is left for the frame after: "ba", then "bac".
    scope += ge->addDelayEvent(0ms, [&] { order += "a"; });
    scope += ge->addDelayEvent(0ms, [&] {
        order += "b";
        scope += ge->addDelayEvent(0ms, [&] { order += "c"; });
    });
    ge->addDelayEvent(0ms, [&] { order += "x"; }).cancel();
    frames(1);
    EXPECT_EQ(order, "ba");
    frames(1);
    EXPECT_EQ(order, "bac");
}

TEST_F(EngineTest, APauseStopsTheClockTheActorsAndTheDelays) {
    start();
    const Monster& slime = spawn("slime", 140);
    bool fired = false;
    const Handle delay = ge->addDelayEvent(1s, [&] { fired = true; });
    platform.run(400ms);
    ge->pause();
    // The monster and the coin arrive while the world is paused and have to take over its pause,
    // or they would move alone. The monster is made before the picture is taken, so the comparison
    // covers it.
    const Monster& late = spawn("slime", 160);  // as the boss comes, by a timer
    ge->addCoin(hero().position(), 5);
    const auto picture = [&] {
        return std::tuple(ge->clock(), hero().x, hero().sprite.currentFrame(), slime.x,
                          slime.sprite.currentFrame(), late.sprite.currentFrame());
    };
    const auto before = picture();
    platform.run(5100ms);
    EXPECT_EQ(picture(), before);
    EXPECT_TRUE(late.isPaused() && ge->coins().at(0)->isPaused());
    ge->resume();
    EXPECT_FALSE(late.isPaused() || ge->coins().at(0)->isPaused());
    // The delay had run for 400 of its 1000 ms; the 600 left are 36 frames. The 5.1 seconds of
    // pause count for nothing.
    EXPECT_EQ(framesUntil([&] { return fired; }), 36);
}

TEST_F(EngineTest, TwoPausesNeedTwoResumesAndTheLastDressesTheHero) {
    tables.itemsData.at("sword").model = 3;
    start();
    ge->pause();
    ge->pause();
    // Changed during a pause, the weapon is not yet seen on the figure; the resume that sets the
    // world going puts it on, and model 3 shows as WEAPON3.
    rec.equipment.setEquipHand("sword");
    EXPECT_FALSE(ge->resume());
    EXPECT_EQ(std::pair(heard<event::Paused>(), heard<event::Resumed>()), std::pair(2, 0));
    EXPECT_EQ(hero().sprite.getReplacedModuleId("weapon1"), kNoModule);
    EXPECT_TRUE(ge->resume());
    EXPECT_EQ(heard<event::Resumed>(), 1);
    EXPECT_EQ(hero().sprite.getReplacedModuleId("weapon1"), "WEAPON3");
}

TEST_F(EngineTest, NoOrderOfPausesRunsTheWorldUnderAPopupOrLeavesItStanding) {
    start();
    // p and r are the tutorial's pause and resume; o opens a popup, and c closes the last.
    for (const auto& [moves, runs] : {std::pair{"r", true},
                                      {"rp", false},
                                      {"rppr", false},
                                      {"ooc", true},
                                      {"or", false},
                                      {"poc", false},
                                      {"pocr", true},
                                      {"oprc", true},
                                      {"c", true}}) {
        // Pauses are counted, popups are not: "rppr" leaves one pause of two, while "ooc" closes
        // two popups with one call. Neither side lifts the other, so "poc" stands still until r. A
        // resume too many is not saved up, or "rp" would run.
        for (const char move : std::string(moves)) {
            if (move == 'p') ge->pause();
            if (move == 'r') ge->resume();
            if (move == 'o') ge->pauseForPopup();
            if (move == 'c') ge->resumeAfterPopups();
        }
        const double before = hero().x;
        frames(2);
        EXPECT_EQ(hero().x > before, runs) << moves;
        // The rows share one engine. None of them leaves more than one pause, so one resume and
        // one closing of popups clear it for the next row.
        ge->resume();
        ASSERT_TRUE(ge->resumeAfterPopups());
    }
}

TEST_F(EngineTest, APauseTakenBehindTheCurtainHoldsTheNewStage) {
    create();
    ge->loadMap("field");
    // Paused straight after the call, before a frame has passed. Three seconds later the hero has
    // still not left 0.
    ge->pause();
    platform.run(3s);
    EXPECT_EQ(hero().x, 0);
    ge->resume();
    frames(10);
    EXPECT_GT(hero().x, 0);
}

TEST_F(EngineTest, AShakeReplacesWhatIsLeftOfTheLast) {
    start();
    ge->shake(10);
    frames(6);
    ge->shake(10);
    frames(9);
    EXPECT_EQ(heard<event::Shaked>(), 0);
    frames(5);
    // Six steps of the first shake and ten of the second make 16; run to the end one after the
    // other they would make 20. The end is told once.
    EXPECT_EQ(std::pair(heard<event::Shaking>(), heard<event::Shaked>()), std::pair(16, 1));
}

TEST_F(EngineTest, AFourthLabelTakesTheFirstOnesPlaceAndGetsItsWholeFlight) {
    start();
    for (const char* text : {"1", "2", "3"}) ge->throwLabel(LabelColor::white, text, {}, 1);
    // The first three are still up at 700 ms, so the fourth has to take a place. After 300 ms more
    // the second and third are gone, but the new one is timed from its own throw.
    platform.run(700ms);
    ge->throwLabel(LabelColor::white, "4", {100, -10}, -1);
    EXPECT_THAT(labels(), UnorderedElementsAre("2", "3", "4"));
    platform.run(300ms);
    EXPECT_THAT(labels(), ElementsAre("4"));
    const Node& label = *ge->labelLayer.children().back();
    // Thrown left from {100, -10}, it has risen 50 and drifted about 25. The layer keeps three
    // nodes though one text shows.
    EXPECT_EQ(label.y, -60);
    EXPECT_NEAR(label.x, 75, 5);
    EXPECT_EQ(ge->labelLayer.children().size(), 3U);
}

TEST_F(EngineTest, TheCameraKeepsTheHeroLeftOfTheCentreAndTheLowerFighterInFront) {
    start();
    hero().stopWalk(1);
    // The nearer one is added first and yet must end up last in the layer, in front of the other:
    // the order follows y, not arrival.
    const Monster* near = ge->addMonster("dummy", 1, 500, 8);
    const Monster* far = ge->addMonster("dummy", 1, 500, -8);
    frames(30);
    const Point drawn = hero().localToContent() - platform.stage.centre();
    EXPECT_NEAR(drawn.x, -50, 0.01);
    EXPECT_NEAR(drawn.y, 36, 0.01);
    EXPECT_EQ(ge->fighterLayer.children().front().get(), far);
    EXPECT_EQ(ge->fighterLayer.children().back().get(), near);
    EXPECT_TRUE(ge->effectLayer.children().empty()) << "the dust has settled";

    ge->forceCamera({0, 0});
    // From 0, one call covers 5 of the 100 asked for in x, and the whole of the 1 in y.
    ge->setCamera({100, 1});
    EXPECT_EQ(ge->position(), (Point{5, 1}));
}

TEST_F(EngineTest, TheCameraZoomsOnlyWhenThatIsSwitchedOn) {
    start();
    for (const bool on : {false, true}) {
        ge->skillFocus = on;
        ge->focusScale(100ms, {1.5, 1.5}, {50, 40});
        // 100 ms are six frames, so after seven the zoom is over. The 75 is the focus at 50 times
        // the scale of 1.5.
        frames(7);
        EXPECT_EQ(layerGame.x, on ? -120 + 75 : 0);
    }
    ge->restoreScale(100ms);
    frames(7);
    EXPECT_EQ(std::pair(layerGame.x, layerGame.xScale), std::pair(0.0, 1.0));
}

/// Waves of slimes that split, bleed coins and items, and shoot trailing bullets.
class CrowdTest : public WorldTest {
public:
    CrowdTest() {
        // The huge life keeps the hero going through long runs, while the chances of 0.3 bring
        // random numbers into the fight, which two runs with the same seed must repeat.
        tables.characterData.at(1).hp_const = 100000;
        tables.characterData.at(1).critical = tables.characterData.at(1).dodge = 0.3;
        tables.stageData.at(1).dropitems = parseItemList("herb:50");
        tables.monsterData.at("slime").coin = 3;
        tables.monsterData.at("slime").can_traject = true;
        tables.bulletData.at("bite").emitter = "trail";
        BulletRow& fist = tables.bulletData.at("fist");
        fist.is_multi_hit = true;
        fist.target_traj_time = 300ms;
        fist.target_traj_height = 20;
        fist.buff = "buff_18";
        start();
        onEvent = [this](const BattleEvent& event) {
            // Refills the field one monster at a time, up to five. The distance is drawn from the
            // platform's random numbers, so it repeats with the seed.
            if (std::holds_alternative<event::UpdateDistance>(event) && ge->getMonsterCount() < 5)
                spawn("slime", platform.random.between(100, 200));
        };
    }

    SaveTable saveAfter(Millis time) {
        platform.run(time);
        return ctx.mgr_settings.all();
    }

    // testing::Test leaves TestBody pure virtual; with this empty one the fixture can be built as
    // a plain object, as a second battle beside the running one. The TEST_F classes override it
    // again.
    void TestBody() override {}
};

TEST_F(CrowdTest, TheSameSeedGivesTheSameSave) {
    EXPECT_TRUE(saveAfter(30s) == CrowdTest().saveAfter(30s));
    // Two idle runs would be equal too, so this one must have seen kills and coins.
    EXPECT_GT(game.values.getInt("summary_killed"), 10);
    EXPECT_GT(rec.purse.getCoins(), 0);
}

TEST_F(CrowdTest, AllTheDeathsOfOneFrameAreOneSave) {
    frames(5);
    // hurt() takes the life, but the death waits for the next frame, the one that savesDuring()
    // watches.
    for (Monster* monster : ge->monsters()) monster->hurt({.damage = 1000});
    EXPECT_EQ(savesDuring(dir, [&] { frames(1); }), 1);
    EXPECT_EQ(game.values.getInt("summary_killed"), 5);
}

TEST_F(CrowdTest, ItCanBeTakenDownInMidBattle) {
    // Waits until bullets, coins and items are there together, so that the tear-down has to deal
    // with all three.
    framesUntil([&] { return !ge->bullets().empty() && !ge->coins().empty() && !ge->items().empty(); });
    ge->unloadMap(true);
    ge->uninit();
    // What was heard so far is dropped; a single event from here on would mean that something
    // still runs.
    events.clear();
    platform.run(2s);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(ge->physics.bodyCount(), 3U) << "only the floor";
    EXPECT_EQ(layerGame.children().size(), 1U);
    EXPECT_EQ(ctx.te.getActualTaskCount(), 0);
}

TEST_F(CrowdTest, LeavingTheSceneFromWithinAnEventEndsEverything) {
    // The capture copies the fixture's handler before onEvent is overwritten, so spawner does not
    // call itself.
    onEvent = [this, spawner = onEvent](const BattleEvent& event) {
        spawner(event);
        if (std::holds_alternative<event::MonsterKilled>(event)) layerGame.removeSelf();
    };
    // Turns false when the engine is gone, so the loop can watch for that without touching the
    // engine.
    const Ref<Node> engine(*ge);
    framesUntil([&] { return !engine; });
    platform.run(3s);
    EXPECT_EQ(heard<event::MonsterKilled>(), 1);
    EXPECT_EQ(ctx.te.getActualTaskCount(), 0);
}

}  // namespace
}  // namespace bw::test
