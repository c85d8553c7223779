/*
 * Follows monsters through their states, from noticing the hero to walking, attacking and resting,
 * and on through hits, stuns, throws, splitting and death. Rows are changed first; meet() then
 * starts the battle and spawns a monster near a standing hero. Distances and frame counts lie
 * close to the limits they test, so a small change in speed, reach or timing shows up here. A
 * deadly hurt() kills in the next frame, while die() acts at once, and several tests build on that
 * difference.
 */
#include "battle/world/pickups.h"
#include "battle/world/world_test.h"

namespace bw::test {
namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

class MonsterTest : public WorldTest {
protected:
    using enum MonsterState;

    /// The hero stands, and reaches nothing that keeps its distance.
    Monster& meet(std::string_view kind, double gap, int level = 1) {
        start();
        hero().stopWalk(1);
        return spawn(kind, gap, level);
    }

    int framesUntilIs(const Monster& monster, MonsterState state) {
        return framesUntil([&] { return monster.state() == state; });
    }

    /// The next so many states.
    std::vector<MonsterState> course(const Monster& monster, int count) {
        std::vector<MonsterState> states;
        while (std::ssize(states) < count) {
            // The state to leave is taken anew each round, so the list starts with the next state,
            // not the present one. A state that came and went within one frame would be missed.
            framesUntil([&, last = monster.state()] { return monster.state() != last; });
            states.push_back(monster.state());
        }
        return states;
    }

    MonsterRow& row(std::string_view kind = "slime") { return tables.monsterData.at(kind); }
};

TEST_F(MonsterTest, ItWaitsNoticesTheHeroWalksUpAttacksAndRests) {
    Monster& slime = meet("slime", 151);
    frames(30);
    EXPECT_EQ(slime.state(), stand);
    // Takes the gap from 151 to 149; the distance at which the hero is noticed lies between.
    slime.x -= 2;
    EXPECT_THAT(course(slime, 4), ElementsAre(alert, walk, attackPrepare, attackFire));
    EXPECT_NEAR(slime.x - hero().x, 40, 0.5);
    EXPECT_EQ(slime.sprite.currentFrame(), 4);
    EXPECT_THAT(course(slime, 3), ElementsAre(attackRecover, attackEnd, attackCooldown));
    EXPECT_EQ(stats.getHP(), 88);
    // The rest may take 6 to 11 frames. After it the slime goes through stand and walk again
    // before it strikes, though it is still in reach.
    EXPECT_NEAR(framesUntilIs(slime, stand), 8.5, 2.5);
    EXPECT_THAT(course(slime, 2), ElementsAre(walk, attackPrepare));
}

TEST_F(MonsterTest, ADollIsDressedAndAttacksWithItsBulletsAnimations) {
    row().sprite = "";
    row().body_model = {.body = 4, .weapon = 2};
    // 39 is inside the 40 at which a slime stops to bite, so it has no way to cover first.
    Monster& bandit = meet("slime", 39);
    EXPECT_EQ(bandit.sprite.getReplacedModuleId("weapon1"), "WEAPON2");
    framesUntilIs(bandit, attackPrepare);
    EXPECT_EQ(bandit.sprite.currentAniName(), "windup");
    EXPECT_NEAR(framesUntilIs(bandit, attackFire), 24, 2);
    EXPECT_EQ(bandit.sprite.currentAniName(), "strike");
    frames(2);
    EXPECT_EQ(stats.getHP(), 88);
}

// A cactus's volley, or a bite and a thrown stone: it stops where the longest reaches, and looses them all.
TEST_F(MonsterTest, ItAttacksFromTheReachOfItsLongestBulletAndFiresThemAllAtOnce) {
    addBullet({.id = "spit", .attack_range = 100, .x_force = 120, .trigger_collision = {"player"}});
    row().bullets = {"bite", "spit"};
    Monster& slime = meet("slime", 149);
    framesUntilIs(slime, attackFire);
    // The bite alone would have brought it on to 40.
    EXPECT_NEAR(slime.x - hero().x, 100, 1);
    frames(2);
    EXPECT_EQ(ge->bullets().size(), 2U);
    EXPECT_EQ(stats.getHP(), 100);                                    // the bite falls short
    // The spit covers 2 pixels a frame, so it needs far more than 10 frames for the gap of 100.
    EXPECT_GT(framesUntil([&] { return stats.getHP() < 100; }), 10);  // the spit flies
    EXPECT_EQ(stats.getHP(), 88);
}

TEST_F(MonsterTest, OneThatRetreatsTurnsRunsItsDistanceAndComesBack) {
    row().retreat_after_attack = true;
    row().retreat_distance = 30;
    Monster& bat = meet("slime", 39);
    framesUntilIs(bat, retreat);
    // Scale 1 faces right, away from the hero, and -1 back towards him; the node of the life bar
    // has to turn in step.
    EXPECT_EQ(std::pair(bat.xScale, bat.hpBar().node().xScale), std::pair(1.0, 1.0));
    framesUntilIs(bat, stand);
    // The 39 where it bit and the 30 of its retreat.
    EXPECT_NEAR(bat.x - hero().x, 69, 0.6);
    EXPECT_EQ(std::pair(bat.xScale, bat.hpBar().node().xScale), std::pair(-1.0, -1.0));
    framesUntilIs(bat, attackPrepare);
}

TEST_F(MonsterTest, ItStandsIdleOverADeadHero) {
    Monster& slime = meet("slime", 140);
    framesUntilIs(slime, walk);
    // 100 is the hero's whole life. The slime is already walking, so it has to break off its
    // approach.
    hero().effectDamage(100);
    platform.run(3s);
    EXPECT_EQ(slime.state(), stand);
}

TEST_F(MonsterTest, BehindTheHeroAWalkerComesAgainAnIdlerIsLostAndABossIsNot) {
    Monster& slime = meet("slime", 140);
    framesUntilIs(slime, walk);
    // All three are now behind the hero. The walker and the boss are put back 200 in front of him,
    // while the idle dummy is removed without counting as a kill; the Refs show who is still
    // there.
    slime.x = hero().x - 50;
    const Ref<Monster> dummy = spawn("dummy", -101);
    const Ref<Monster> king = spawn("king", -101);
    frames(2);
    EXPECT_NEAR(slime.x - hero().x, 200, 1.5);
    EXPECT_FALSE(dummy);
    EXPECT_EQ(heard<event::MonsterKilled>(), 0);
    ASSERT_TRUE(king);
    EXPECT_NEAR(king->x - hero().x, 200, 1);
}

TEST_F(MonsterTest, LevelsShiftAHitACriticalOneIsDoubledAndNoneHeals) {
    Monster& weak = meet("dummy", 100, 5);
    Monster& strong = spawn("dummy", 100, 40);
    // Set after the spawn, so levels are compared when the hit falls. Ten levels above turn 10
    // into 11, doubled to 22; twenty-five below bring the 1 down to 0 and no further, for less
    // would heal.
    rec.level.setLevel(15);
    weak.hurt({.damage = 10, .critical = true});
    strong.hurt({.damage = 1});
    strong.hurt({.damage = 0});
    EXPECT_EQ(weak.hpBar().current(), 1040 - 22);
    EXPECT_EQ(strong.hp(), strong.maxhp());
    // The two hits on the strong one leave a single "0" between them.
    EXPECT_THAT(labels(), UnorderedElementsAre("CRITICAL!", "22", "0"));
}

TEST_F(MonsterTest, AHitFlashesSoundsAndShakesAndTheFlashFades) {
    row().snd_hit = "hurt";
    Monster& slime = meet("slime", 140);
    ctx.sounds.clear();
    slime.hurt({.damage = 5, .at = slime.position()});
    hero().hurt({.damage = 5});
    // Read before a frame has run: the flash sets in with the hit itself.
    for (const Node* figure : {static_cast<Node*>(&slime.sprite), static_cast<Node*>(&hero().sprite)})
        EXPECT_LT(figure->tint.g, 0.5);
    EXPECT_THAT(ctx.sounds, ElementsAre("click", "click"));
    // 200 ms are 12 frames, past the ten of a shake. Two hits in the same instant end in one
    // shake.
    platform.run(200ms);
    EXPECT_EQ(std::pair(slime.sprite.tint.g, hero().sprite.tint.b), std::pair(1.0, 1.0));
    EXPECT_EQ(std::pair(heard<event::Shaking>(), heard<event::Shaked>()), std::pair(10, 1));
}

TEST_F(MonsterTest, ItFlinchesOnlyIfItCanAndNotInMidAttack) {
    row().can_hurt_stop = true;
    Monster& slime = meet("slime", 39);
    Monster& dummy = spawn("dummy", 100);
    slime.hurt({.damage = 1});
    dummy.hurt({.damage = 1});
    EXPECT_TRUE(slime.isHurt());
    EXPECT_FALSE(dummy.isHurt());
    framesUntilIs(slime, attackPrepare);
    slime.hurt({.damage = 1});
    EXPECT_EQ(slime.state(), attackPrepare);
}

TEST_F(MonsterTest, AStunBreaksOffAnAttackAndRootsStopOnlyTheFeet) {
    for (const char* id : {"buff_5", "buff_13", "buff_12"})
        tables.buffData.add({.id = id, .duration = 1s, .head_sprite = "glow"});
    Monster& slime = meet("slime", 39);
    for (const char* stun : {"buff_5", "buff_13"}) {
        // Both stuns fall into the windup; the hero's full life after the loop shows that neither
        // attack went through.
        framesUntilIs(slime, attackPrepare);
        slime.addBuff(stun, slime);
        EXPECT_FALSE(slime.isBuffed(stun)) << "only the hero can give it";
        slime.addBuff(stun, hero());
        frames(30);
        EXPECT_EQ(slime.state(), stunned);
        EXPECT_EQ(slime.headSprite()->y, -24 - 5 - 4);
        // Half of the buff's second has gone. Restarted, it lasts another 60 frames, where the old
        // one had 30 left.
        slime.addBuff(stun, slime);
        EXPECT_EQ(framesUntilIs(slime, walk), 60) << "but anyone can restart it";
        EXPECT_EQ(slime.headSprite(), nullptr);
    }
    EXPECT_EQ(stats.getHP(), 100);

    // Out of reach again, the slime wants to walk and its state says so, but its place does not
    // change. The 59 frames stop one short of the buff's end.
    const double rooted = slime.x += 50;
    slime.addBuff("buff_12", hero());
    frames(59);
    EXPECT_EQ(std::pair(slime.state(), slime.x), std::pair(walk, rooted));
}

TEST_F(MonsterTest, AKnockUpThrowsThoseThatCanFlyBackOntoTheirOwnLine) {
    row().can_traject = true;
    addBullet({.id = "uppercut",
               .fixed_damage = 1,
               .is_multi_hit = true,
               .target_traj_time = 500ms,
               .target_traj_x = 14,
               .target_traj_height = 40});
    const Monster& dummy = meet("dummy", 45);
    Monster& slime = spawn("slime", 0);
    // Gives the slime a floor line of its own at -6, to which it has to return.
    slime.setInitPos({dummy.x, -6});
    shoot(hero(), "uppercut");
    // 15 frames are half of the 500 ms, the top of the flight: -6 - 40 = -46. The shadow hangs 40
    // below the body and so stays on the floor line.
    frames(15);
    EXPECT_EQ(std::pair(slime.state(), dummy.state()), std::pair(airborne, stand));
    EXPECT_NEAR(slime.y, -46, 1);
    EXPECT_NEAR(slime.shadowSprite().y, 40, 1);
    frames(15);
    EXPECT_NEAR(slime.x - dummy.x, 14, 1);
    EXPECT_EQ(slime.y, -6);
    EXPECT_NE(slime.state(), airborne);
}

TEST_F(MonsterTest, ItDiesInItsNextFramePaysLiesAndFades) {
    row().coin_model = "coins";
    tables.stageData.at(1).dropitems = parseItemList("herb:100");
    Monster& slime = meet("slime", 140, 2);
    rec.quests.addQuestToAccepted(1);
    slime.hurt({.damage = 100});
    // A second deadly hit before the death is carried out must not make a second kill or pay
    // twice.
    slime.hurt({.damage = 100});
    EXPECT_FALSE(slime.isDead());
    frames(1);
    EXPECT_EQ(heard<event::MonsterKilled>(), 1);
    EXPECT_EQ(rec.level.getExp(), 4);
    EXPECT_EQ(rec.quests.getQuestAccepted().at(0).monsters.at(0), 1);
    EXPECT_EQ(ge->items().at(0)->itemId(), "herb");
    // One frame has passed since the death, so the body lies for 60 in all, a second, and then
    // fades for 21.
    EXPECT_EQ(framesUntilIs(slime, fade), 59);
    EXPECT_EQ(framesUntil([&] { return ge->getMonsterCount() == 0; }), 21);
    framesUntil([&] { return rec.purse.getCoins() == 6; });

    ge->nodrop = true;
    // The herb has to leave the field first, or it would be taken for a drop of the next slime.
    framesUntil([&] { return ge->items().empty(); });
    spawn("slime", 140).die();
    EXPECT_TRUE(ge->items().empty());
}

TEST_F(MonsterTest, ABossIsSolidPaysDoubleAndDropsNoItem) {
    tables.stageData.at(1).dropitems = parseItemList("herb:100");
    Monster& king = meet("king", 140, 30);
    EXPECT_EQ(heard<event::BossHP>(), 1);
    EXPECT_FALSE(king.body.isSensor());
    // Works without a frame in between: the body no longer blocks, and the experience is already
    // paid.
    king.die();
    EXPECT_TRUE(king.body.isSensor());
    EXPECT_EQ(std::tuple(rec.level.getLevel(), rec.level.getExp(), heard<event::Levelup>()),
              std::tuple(2, 20.0, 1));
    // The herb is set to drop at 100, so its absence is no matter of luck.
    EXPECT_TRUE(ge->items().empty());
}

TEST_F(MonsterTest, TheBossesDeathKillsEachOtherMonsterOnceWhateverItsState) {
    // Five monsters in five conditions: one fading 70 frames after its death, one just dead, the
    // boss with a deadly hit, a dummy with a deadly hit still to be carried out, and one unhurt.
    // clearMonster() runs from within the boss's death and meets them all.
    meet("dummy", 100).die();
    frames(70);
    spawn("dummy", 100).die();
    spawn("king", 200).hurt({.damage = 5000});
    spawn("dummy", 100).hurt({.damage = 5000});
    spawn("dummy", 100);
    onEvent = [this](const BattleEvent& event) {
        const auto* killed = std::get_if<event::MonsterKilled>(&event);
        if (killed && killed->monster.monsterData.is_boss) ge->clearMonster();
    };
    frames(1);
    // Nobody has left yet: a body goes some 80 frames after its death, and the oldest is at 71.
    EXPECT_EQ(ge->getMonsterCount(), 5);
    platform.run(2s);
    EXPECT_EQ(
        std::tuple(heard<event::MonsterKilled>(), game.values.getInt("summary_killed"), rec.level.getExp()),
        std::tuple(5, 5.0, 12.0));
}

TEST_F(MonsterTest, ASplitterSweptAwayWithTheBossLeavesNoChildrenOnTheWonField) {
    row().can_split = true;
    row().split_monsters = {"dummy", "dummy"};
    // Alive and unhurt when the boss falls, the splitter dies by clearMonster(). Its two dummies
    // would stand in the list as living monsters.
    meet("slime", 100);
    spawn("king", 200).hurt({.damage = 5000});
    onEvent = [this](const BattleEvent& event) {
        const auto* killed = std::get_if<event::MonsterKilled>(&event);
        if (killed && killed->monster.monsterData.is_boss) ge->clearMonster();
    };
    frames(3);
    EXPECT_EQ(heard<event::MonsterKilled>(), 2) << "the splitter still counts as killed";
    for (const Monster* left : ge->monsters()) EXPECT_TRUE(left->isDead()) << left->monsterData.id;
}

TEST_F(MonsterTest, OneThatSplitsInTheAirLeavesItsChildrenOnItsFloorLine) {
    row().can_split = row().can_traject = true;
    row().split_monsters = {"dummy", "dummy"};
    Monster& slime = meet("slime", 0, 3);
    slime.setInitPos({hero().x + 140, 7});
    // A flight of one second, so the hit after 30 frames finds it in mid-air, away from its line
    // at 7.
    slime.traject(1s, 0, 50, 1);
    frames(30);
    slime.hurt({.damage = 100});
    frames(2);
    // The two children alone: the splitter leaves no body to lie and fade.
    ASSERT_EQ(ge->getMonsterCount(), 2);
    for (const Monster* child : ge->monsters()) {
        // The children take over the line and the level of their parent and start at rest, up to
        // 30 to either side of it.
        EXPECT_EQ(std::tuple(child->y, child->level(), child->state()), std::tuple(7.0, 3, stand));
        EXPECT_NEAR(child->x - hero().x, 140, 30.01);
    }
}

}  // namespace
}  // namespace bw::test
