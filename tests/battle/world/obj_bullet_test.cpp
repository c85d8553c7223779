/*
 * Fires bullets between a standing hero and a dummy, and checks damage, piercing, bursts,
 * following, defence and the buffs they carry. The tests fill their rows first and then call
 * face(), which starts the battle. A hit in reach is settled within shoot(), so life can be read
 * straight afterwards, while flight, pushes and bleeding need time to run. The dummy normally has
 * 1000 life and the hero 100, so the life left tells which hits got through.
 */
#include "battle/world/world_test.h"

namespace bw::test {
namespace {

using testing::ElementsAre;
using testing::IsSupersetOf;

class BulletTest : public WorldTest {
protected:
    /// A hero who stands still, before a dummy that is just out of its reach.
    Monster& face() {
        start();
        hero().stopWalk(1);
        return spawn("dummy", 45);
    }

    CareerRow& career() { return tables.characterData.at(1); }
};

TEST_F(BulletTest, DamageComesFromTheAttackThatTheRowNames) {
    career().long_atk_const = 20;
    teach(1, {.id = "skill_1", .param1 = 151});
    addBullet({.id = "melee"});
    addBullet({.id = "long", .damage = DamageKind::long_});
    addBullet({.id = "spell", .damage = DamageKind::spell});
    addBullet({.id = "boosted", .damage = DamageKind::spell, .skill_param1 = "skill_1"});
    // 40 shots of each bullet cost at most 40 x (11 + 22 + 50 + 75) = 6320, more than the dummy's
    // usual 1000.
    tables.monsterData.at("dummy").hp = 100000;
    const Monster& dummy = face();
    using Dealt = std::set<double>;
    // Melee and long attacks scatter by a tenth around 10 and 20, spells do not. Boosted is 50 x
    // 151 / 100 = 75.5, cut to 75.
    for (const auto& [bullet, expected] : {std::pair{"melee", Dealt{9, 10, 11}},
                                           {"long", {18, 19, 20, 21, 22}},
                                           {"spell", {50}},
                                           {"boosted", {75}}}) {
        Dealt dealt;
        // The sets must match in full, so there have to be enough shots for every value of the
        // scatter to turn up.
        for (int shot = 0; shot < 40; ++shot) {
            const double before = dummy.hp();
            shoot(hero(), bullet);
            dealt.insert(before - dummy.hp());
        }
        EXPECT_EQ(dealt, expected) << bullet;
    }
}

TEST_F(BulletTest, OnlyAMultiHitBulletGoesOnAfterAHitAndNoneIsStoppedByTheDying) {
    addBullet({.id = "dart", .fixed_damage = 1, .hit_rect = {0, -10, 4, 4}, .x_force = 300});
    addBullet({.id = "lance",
               .fixed_damage = 10,
               .hit_rect = {0, -10, 4, 4},
               .x_force = 300,
               .is_multi_hit = true});
    // The dying dummy at 45 lies in the way of both bullets; the dart, which ends at its first
    // hit, must still reach the second.
    face().die();
    const Monster& second = spawn("dummy", 80);
    const Monster& third = spawn("dummy", 120);
    shoot(hero(), "dart");
    shoot(hero(), "lance");
    platform.run(1s);
    // The dart takes 1 from the second and ends there; the lance takes 10 from both: 1000 - 1 - 10
    // = 989 and 1000 - 10 = 990.
    EXPECT_EQ(std::pair(second.hp(), third.hp()), std::pair(989.0, 990.0));
    // A force of 300 is 5 pixels a frame, so 480 pixels last 96 frames, of which the second before
    // has used 60.
    EXPECT_NEAR(framesUntil([&] { return ge->bullets().empty(); }), 480 / 5 - 60, 2) << "two screens far";
}

TEST_F(BulletTest, AStealingHitFeedsTheHero) {
    career().hp_stolen = 2;
    career().mp_stolen = 3;
    addBullet({.id = "leech", .fixed_damage = 10, .stolen_attack = true});
    face();
    // Set to 0 so that the 3 gained can be seen. Life is already full: the label says +2HP, but
    // 100 is not passed.
    stats.setMP(0);
    shoot(hero(), "leech");
    EXPECT_EQ(std::pair(stats.getHP(), stats.getMP()), std::pair(100.0, 3.0));
    EXPECT_THAT(labels(), IsSupersetOf({"+2HP", "+3MP", "10"}));
}

TEST_F(BulletTest, ItBurstsOnceOnTouchOrElseWhenPlayedOut) {
    addBullet({.id = "blast", .fixed_damage = 100, .hit_rect = {0, -10, 200, 10}});
    addBullet({.id = "bomb",
               .fixed_damage = 1,
               .x_offset = 7,
               .y_offset = -3,
               .is_multi_hit = true,
               .is_explode = true,
               .explode_bullets = {"blast"},
               .explode_trigger = {"monster"}});
    Monster& dummy = face();
    shoot(hero(), "bomb");
    platform.run(1s);
    // 1 from the bomb and 100 from one blast. The bomb goes on after its hit, so a second burst
    // when it is played out would show here.
    EXPECT_EQ(dummy.hp(), 899);

    dummy.x += 500;
    shoot(hero(), "bomb");
    framesUntil([&] { return ge->bullets().at(0)->bulletData.id == "blast"; });
    // The blast lies at the hero's own position: the bomb's offset of 7 and -3 is not handed on.
    EXPECT_NEAR(ge->bullets()[0]->x, hero().x, 0.01);
    EXPECT_NEAR(ge->bullets()[0]->y, hero().y, 0.01);
}

TEST_F(BulletTest, AThrownBulletEndsOnTheGroundAndTakesItsTrailAlong) {
    addBullet({.id = "stone",
               .hit_rect = {0, 0, 4, 4},
               .y_offset = -30,
               .x_force = 20,
               .g_scale = 1,
               .trigger_collision = {"terrain"},
               .emitter = "trail",
               .emitter_mirror = "trail_left"});
    shoot(face(), "stone");
    // The stone and its trail are two nodes, and both must be gone at the end. The force of 20
    // points left because the dummy faces left.
    EXPECT_EQ(ge->bulletLayer.children().size(), 2U);
    EXPECT_LT(ge->bullets().at(0)->body.velocity().x, 0);
    EXPECT_LT(framesUntil([&] { return ge->bulletLayer.children().empty(); }), 20);
}

TEST_F(BulletTest, ItFollowsItsOwnerAndOutlivesItButIsNotMadeForOneThatHasGone) {
    addBullet({.id = "aura",
               .x_offset = 5,
               .x_follow = true,
               .trigger_collision = {"player"},
               .hit_sprite = "spark"})
        .hit_rect = {0, -10, 4, 4};
    Monster& dummy = face();
    shoot(dummy, "aura");
    Bullet& aura = *ge->bullets().at(0);
    // Due after six frames. By then the dummy, put 200 behind the hero, has been removed, so the
    // aura stays the one bullet.
    ge->addBullet({.owner = dummy, .bulletId = "bite", .delay = 100ms});
    dummy.x = hero().x - 200;
    frames(10);
    EXPECT_EQ(ge->getMonsterCount(), 0);
    EXPECT_EQ(ge->bullets().size(), 1U);
    // 200 behind, and the offset of 5 turned to the left like its owner: -205.
    EXPECT_NEAR(aura.x, hero().x - 205, 0.01);

    aura.x = hero().x;
    frames(1);
    EXPECT_EQ(stats.getHP(), 88);
}

TEST_F(BulletTest, ADodgedOrBlockedBulletDoesNothingAndGoesOn) {
    // Chances of 2 are beyond certainty, so luck plays no part. The shield stays on when the ring
    // joins it, and the second label shows that a dodge comes before a block.
    tables.itemsData.at("ring").dodge = 2;
    tables.itemsData.at("shield").block = 2;
    tables.bulletData.at("bite").buff = "buff_14";
    Monster& dummy = face();
    rec.equipment.setEquipOffhand("shield");
    shoot(dummy, "bite");
    rec.equipment.setEquipRing("ring");
    shoot(dummy, "bite");
    EXPECT_THAT(labels(), ElementsAre("BLOCK!", "DODGE!"));
    EXPECT_EQ(std::tuple(stats.getHP(), ge->bullets().size(), hero().buffArray().size()),
              std::tuple(100.0, 2U, 0U));
}

TEST_F(BulletTest, AMonstersBulletHurtsPoisonsAndPushesAllButAnAnvil) {
    tables.bulletData.at("bite").buff = "buff_14";
    tables.bulletData.at("bite").force_x = 30;
    tables.skillData.add({.id = "skill_25"});
    tables.buffData.add({.id = "buff_11", .duration = 200ms});
    Monster& dummy = face();
    const double before = hero().x;
    // Lasts 200 ms, so it is over when the 30 frames after the first bite have passed. While it
    // holds, the push fails but damage and poison get through; the second bite pushes.
    hero().addBuff("buff_11", hero());
    shoot(dummy, "bite");
    frames(30);
    EXPECT_EQ(stats.getHP(), 88);
    EXPECT_TRUE(rec.buffs.isStoredBuff("buff_14"));
    EXPECT_NEAR(hero().x, before, 0.01);
    shoot(dummy, "bite");
    frames(30);
    EXPECT_LT(hero().x, before - 3);
}

TEST_F(BulletTest, AWeakenedMonsterBitesSofter) {
    tables.buffData.add({.id = "buff_9", .duration = 5s, .param1 = 30});
    addBullet({.id = "curse", .buff = "buff_9"});
    Monster& dummy = face();
    shoot(hero(), "curse");
    shoot(dummy, "bite");
    // A bite of 12 less 30 percent is 8.4, of which 8 is taken.
    EXPECT_EQ(stats.getHP(), 92);
}

TEST_F(BulletTest, TwinBladesMakeAMonsterBleedTheHerosAttackOverTheirDuration) {
    teach(3, {.id = "skill_9",
              .duration = 2s,
              .buff = "buff_3",
              .hand_equip = {"sword"},
              .offhand_equip = {"sword"}});
    tables.buffData.add({.id = "buff_3", .skill = "skill_9", .interval = 0.5});
    Monster& dummy = face();
    rec.equipment.setEquipHand("sword");
    shoot(hero(), "slash");
    EXPECT_FALSE(dummy.isBuffed("buff_3"));
    // A sword in one hand did not set off the skill; the dagger completes the pair, as it counts
    // as a sword here.
    rec.equipment.setEquipOffhand("dagger");
    shoot(hero(), "slash");
    platform.run(3s);
    // Two slashes of 10 leave 980. Over the skill's 2 seconds a tick every 0.5 makes four, each a
    // quarter of the attack rounded down.
    EXPECT_EQ(dummy.hp(), 980 - 4 * std::floor(stats.getAtk() / 4));
}

}  // namespace
}  // namespace bw::test
