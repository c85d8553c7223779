/*
 * Checks what changes the hero's health: hits, shields, heals, buffs, regeneration, death and
 * rebirth. Skills and buffs are tied together by id in the tables, and these rows are added before
 * start(). A test then hurts the hero, casts or adds a buff, lets frames pass and reads the stats,
 * the labels that rise from the hero and the events heard. Many of the expected figures are
 * rounded down, so the order of the sums matters.
 */
#include "battle/world/world_test.h"

namespace bw::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::UnorderedElementsAre;

class HeroHealthTest : public WorldTest {
protected:
    // Health is refilled before the hit, so each loss is measured from the full amount and earlier
    // hits do not add to it. A loss greater than the maximum cannot be seen this way.
    double lossFrom(const Hit& hit) {
        stats.refill();
        hero().hurt(hit);
        return stats.getMaxHP() - stats.getHP();
    }

    void castAndRelease(std::string_view skillId) {
        ASSERT_TRUE(hero().cast(game.tables().skillData.at(skillId)));
        frames(1);
    }

    // The skill and the buff name each other. The duration of one second stands in the skill, the
    // interval and the whirl in the buff.
    void teachWhirl() {
        teach(1, {.id = "skill_5", .type = SkillType::buff, .duration = 1s, .buff = "buff_8"});
        tables.buffData.add({.id = "buff_8", .skill = "skill_5", .interval = 0.3, .player_whirl = true});
        addBullet({.id = "whirl_blade", .fixed_damage = 5});
    }
};

TEST_F(HeroHealthTest, EachLevelOfDifferenceIsATenthOfAPointAndAHitDoesAtLeastOne) {
    start();
    rec.level.setLevel(40);
    stats.restoreProperties();
    for (const auto& [damage, level, loss] :
         {std::tuple{10, 43, 10}, {10, 39, 9}, {10, 10, 7}, {10, 50, 11}, {1, 1, 1}})
        EXPECT_EQ(lossFrom({.damage = 1.0 * damage, .fromLevel = level}), loss) << level;
    EXPECT_EQ(game.values.getInt("total_hurt"), 38);
}

TEST_F(HeroHealthTest, ThePassiveAndTheBuffThatCutDamageAddUp) {
    teach(3, {.id = "skill_12", .param1 = 30});
    teach(1, {.id = "skill_25", .param1 = 20, .duration = 5s});
    tables.buffData.add({.id = "buff_11", .skill = "skill_25"});
    start();
    EXPECT_EQ(lossFrom({.damage = 15}), 10);
    hero().addBuff("buff_11", hero());
    // The cuts of 30 and 20 percent make 50, and half of 15 is 7.5, so 7 are lost. Applied one
    // after the other they would leave 8.4 and cost 8.
    EXPECT_EQ(lossFrom({.damage = 15}), 7);
}

TEST_F(HeroHealthTest, AHitSoundsAndShakesUnlessTheHeroIsInvulnerable) {
    tables.buffData.add({.id = "buff_7", .duration = 100ms});
    start();
    ctx.sounds.clear();
    hero().addBuff("buff_7", hero());
    EXPECT_EQ(lossFrom({.damage = 12}), 0);
    // Ten frames outlast the 100 ms of the buff, so the next hit finds the hero vulnerable.
    frames(10);
    EXPECT_EQ(heard<event::Shaking>(), 0);
    EXPECT_EQ(lossFrom({.damage = 12}), 12);
    frames(10);
    EXPECT_EQ(heard<event::Shaking>(), 10);
    EXPECT_THAT(labels(), ElementsAre("-0", "-12"));
    EXPECT_THAT(ctx.sounds, ElementsAre("click"));
}

TEST_F(HeroHealthTest, AShieldAbsorbsHealsAndBurstsWhenItBreaks) {
    teach(1, {.id = "skill_22", .type = SkillType::buff, .param1 = 34, .duration = 9s, .buff = "buff_10"});
    teach(3, {.id = "skill_24", .param1 = 25});
    tables.buffData.add({.id = "buff_10", .skill = "skill_22"});
    addBullet({.id = "holy_explosion"});
    start();
    castAndRelease("skill_22");
    EXPECT_EQ(hero().shield, 17);

    stats.setHP(50);
    hero().hurt({.damage = 12});
    // The shield takes all 12 and drops from 17 to 5, while a quarter of the hit, 3, is healed.
    EXPECT_EQ(std::pair(stats.getHP(), hero().shield), std::pair(53.0, 5.0));
    EXPECT_EQ(std::get<event::Hurt>(events.back()).damage, 0);
    EXPECT_THAT(labels(), UnorderedElementsAre("-12", "+3HP", "shield"));

    hero().hurt({.damage = 12});
    // The 5 left in the shield let 7 through. The heal is again 3, so it is reckoned from the
    // whole hit and not from the part absorbed.
    EXPECT_EQ(stats.getHP(), 53 + 3 - 7);
    EXPECT_THAT(labels(), Contains("Shield broken!"));
    EXPECT_FALSE(stats.isBuffed("buff_10"));
    frames(1);
    EXPECT_EQ(ge->bullets().at(0)->bulletData.id, "holy_explosion");
}

TEST_F(HeroHealthTest, TheHealIsAShareOfTheMaximumPlusTheSpellAttack) {
    teach(1, {.id = "skill_10", .type = SkillType::heal, .param1 = 15});
    start();
    stats.setHP(10);
    castAndRelease("skill_10");
    // The heal is 15 percent of 100 plus 50 of spell attack, so 10 + 65 = 75.
    EXPECT_EQ(stats.getHP(), 75);
    EXPECT_THAT(labels(), ElementsAre("+65HP"));
}

TEST_F(HeroHealthTest, ACastBuffOutlastsItsBaseIsStoredAndRestartsAtItsBase) {
    teach(1, {.id = "skill_4", .type = SkillType::buff, .param2 = 2500, .duration = 5s, .buff = "buff_1"});
    tables.buffData.add({.id = "buff_1", .skill = "skill_4", .head_sprite = "glow"});
    start();
    castAndRelease("skill_4");
    // The 2500 in param2 are milliseconds on top of the base of 5 s. The record keeps whole
    // seconds, hence 7.
    EXPECT_EQ(hero().findBuff("buff_1")->getLeftTime(), 7500ms);
    EXPECT_EQ(rec.buffs.timeLeft("buff_1"), 7);
    EXPECT_EQ(hero().headSprite()->y, -25);

    platform.run(1s);
    EXPECT_TRUE(hero().addBuff("buff_1", hero(), 9s));
    EXPECT_EQ(rec.buffs.timeLeft("buff_1"), 6);
    // Added again, the buff runs for its base of 5 s, which is 300 frames, and not for the 9 s
    // passed in. The stored time above stays with the first run, 6.5 s rounded down, and no second
    // BuffAdded is sent.
    EXPECT_EQ(framesUntil([&] { return heard<event::BuffRemoved>() > 0; }), 300);
    EXPECT_EQ(heard<event::BuffAdded>(), 1);
    EXPECT_EQ(hero().headSprite(), nullptr);

    hero().addBuff("buff_14", hero(), -60s, true);
    EXPECT_FALSE(rec.buffs.isStoredBuff("buff_14"));
    EXPECT_EQ(framesUntil([&] { return hero().buffArray().empty(); }), 30);
}

TEST_F(HeroHealthTest, BuffsTickOnceAnIntervalUpToTheirLastFrame) {
    tables.buffData.add({.id = "buff_6", .duration = 5s, .interval = 1, .param1 = 16});
    tables.buffData.add({.id = "buff_15", .duration = 5s, .interval = 1, .param1 = -5});
    tables.buffData.add({.id = "buff_17", .duration = 1s, .interval = 0.5, .param1 = -7});
    tables.buffData.add({.id = "buff_16", .duration = 9s});
    start();
    stats.setMP(0);
    hero().addBuff("buff_6", hero());
    hero().addBuff("buff_15", {});
    frames(59);
    EXPECT_EQ(stats.getHP(), 100);
    frames(1);
    EXPECT_THAT(labels(), UnorderedElementsAre("+8MP", "-5 POISON"));
    platform.run(6s);
    // Five ticks each, the last one in the final frame: 5 times 8 MP makes 40, and 5 times 5 of
    // poison takes 100 down to 75.
    EXPECT_EQ(std::pair(stats.getHP(), stats.getMP()), std::pair(75.0, 40.0));

    hero().addBuff("buff_16", hero());
    hero().addBuff("buff_17", {});
    platform.run(2s);
    EXPECT_EQ(stats.getHP(), 71) << "the antidote leaves two of seven";
}

TEST_F(HeroHealthTest, AWhirlWalksThrowsBladesAndEndsWithItsBuff) {
    teachWhirl();
    start();
    const Monster& dummy = spawn("dummy", 50);
    castAndRelease("skill_5");
    EXPECT_EQ(hero().actionState(), ActionState::whirl);
    EXPECT_FALSE(hero().cast(game.tables().skillData.at("skill_5")));
    hero().walk(1);
    frames(61);
    // The interval of 0.3 s fits three times into the one second, and three blades of 5 take 15.
    EXPECT_EQ(dummy.hp(), 985);
    EXPECT_EQ(hero().actionState(), ActionState::attackPrepare);
}

TEST_F(HeroHealthTest, NeitherTheStartNorTheEndOfAWhirlRaisesADeadHero) {
    teachWhirl();
    start();
    castAndRelease("skill_5");
    hero().effectDamage(100);
    // The buff runs out during these two seconds, so the end of the whirl meets a dead hero. The
    // call after it tries the start.
    platform.run(2s);
    hero().whirl();
    EXPECT_TRUE(hero().isDead());
    EXPECT_FALSE(hero().cast(game.tables().skillData.at("skill_5")));
}

TEST_F(HeroHealthTest, ItRegeneratesOnceInEveryFifthSecondOfTheGameClock) {
    tables.characterData.at(1).hp_recover = 3;
    tables.characterData.at(1).mp_recover = 2;
    start();
    stats.setHP(10);
    stats.setMP(10);
    ge->pause();
    platform.run(3s);
    ge->resume();
    framesUntil([&] { return stats.getHP() > 10; });
    // The three seconds of pause do not count on this clock. A further 4.9 s stop short of the
    // next regeneration at 10 s, so a second one would betray a repeat within the same second.
    EXPECT_NEAR(ge->clock().count(), 5000, 0.001);
    platform.run(4900ms);
    EXPECT_EQ(std::pair(stats.getHP(), stats.getMP()), std::pair(13.0, 12.0));
}

TEST_F(HeroHealthTest, ItDiesOnceLiesStillAndRisesWithThreeQuarters) {
    tables.characterData.at(1).hp_const = 91;
    tables.characterData.at(1).hp_recover = 3;
    start();
    const double before = hero().x;
    hero().hurt({.damage = 500});
    hero().hurt({.damage = 500});
    EXPECT_THAT(labels(), ElementsAre("-500", "-0"));
    EXPECT_NEAR(framesUntil([&] { return heard<event::GameOver>() > 0; }), 24, 1);
    // Long enough to pass the fifth second, in which a living hero would regain 3 points.
    platform.run(6s);
    EXPECT_EQ(std::tuple(stats.getHP(), heard<event::GameOver>(), game.values.getInt("summary_dead")),
              std::tuple(0.0, 1, 1.0));
    EXPECT_NEAR(hero().x, before, 0.001);
    EXPECT_TRUE(ge->effectLayer.children().empty()) << "no dust from the dead";

    ge->reborn();
    EXPECT_EQ(std::tuple(stats.getHP(), stats.getMP(), heard<event::Reborn>()), std::tuple(75.0, 37.0, 1));
    frames(2);
    EXPECT_NEAR(hero().x, before + 3, 0.001);
}

}  // namespace
}  // namespace bw::test
