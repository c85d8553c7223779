/*
 * Drives the hero frame by frame through a running world and checks how it walks, attacks, casts,
 * jumps and meets what lies on its road. Rows are changed or taught before start(), after which
 * frames(), framesUntil() or platform.run() let time pass. The helpers of HeroTest turn what
 * happens into frame numbers, and the tests compare these with figures reckoned at 60 frames to
 * the second. Weapons are changed through rec while the world runs, and outcomes are read from the
 * hero, the stats or the events heard.
 */
#include "battle/world/interactables.h"
#include "battle/world/world_test.h"

namespace bw::test {
namespace {

using testing::ElementsAre;

class HeroTest : public WorldTest {
protected:
    // Gives back the number of frames that passed, so a test can either check the wait or use the
    // call merely to reach a state before it starts to count.
    int framesUntilHeroIs(ActionState state) {
        return framesUntil([&] { return hero().actionState() == state; });
    }

    /// The ids of the bullets made in that time, each with its frame.
    std::vector<std::pair<std::string, int>> bulletsDuring(int count) {
        std::vector<std::pair<std::string, int>> made;
        // Bullets are told apart by object and not by id, so two strikes with one weapon count as
        // two. The list starts empty, so a bullet already in flight at the call is reported in
        // frame 1.
        std::vector<Ref<Bullet>> seen;
        for (int frame = 1; frame <= count; ++frame) {
            frames(1);
            for (Bullet* bullet : ge->bullets()) {
                if (std::ranges::count(seen, bullet, &Ref<Bullet>::get) > 0) continue;
                seen.emplace_back(*bullet);
                made.emplace_back(bullet->bulletData.id, frame);
            }
        }
        return made;
    }

    // Looks at the sound channels as a whole, so a sound other than a step would count as well.
    // Tests that use it must not cause other sounds. A channel has to be playing to count.
    bool stepsSound() const {
        for (int channel = MgrAudio::FIRST_SOUND_CHANNEL; channel <= MgrAudio::LAST_SOUND_CHANNEL;
             ++channel) {
            if (platform.mixer.state(channel) == ChannelState::playing) return true;
        }
        return false;
    }

    /// With a body that the hero meets so far ahead.
    template <class Kind>
    Kind& put(double gap) {
        Kind& thing = ge->groundLayer.add<Kind>();
        thing.setPosition({hero().x + gap, -10});
        // As a sensor the body reports the contact without blocking the hero's way. The gap is
        // taken from where the hero stands at the call, so things put down with no frame between
        // them share one origin.
        thing.body =
            ge->physics.addBody(thing, {.type = BodyType::kinematic, .size = {10, 10}, .isSensor = true});
        return thing;
    }
};

using testing::Pair;

TEST_F(HeroTest, AtSpeedOneAndAHalfItWalksThatFarInEveryFrameWithoutStumbling) {
    start();
    for (int frame = 0; frame < 1000; ++frame) {
        const double before = hero().x;
        frames(1);
        ASSERT_NEAR(hero().x - before, 1.5, 0.001) << frame;
        ASSERT_EQ(hero().jumpState(), JumpState::onGround) << frame;
        // The distance comes from the place before the frame, rounded down: a frame that leads
        // from 31.5 to 33 still has to report 31.
        ASSERT_EQ(ge->distance(), floorToInt(before));
    }
    EXPECT_EQ(hero().sprite.currentAniName(), "walk");
    // The expected 2/3 is one divided by the walking speed of 1.5.
    EXPECT_DOUBLE_EQ(hero().sprite.timescale, 2.0 / 3);
}

TEST_F(HeroTest, ItRaisesAPuffOfDustInEveryTwentyFirstFrameOfItsWalk) {
    start();
    std::vector<int> puffs;
    std::vector<Ref<Node>> seen;
    // Effects that are there already are marked as seen, so that only what appears from frame 1 on
    // is recorded.
    for (const auto& earlier : ge->effectLayer.children()) seen.emplace_back(*earlier);
    for (int frame = 1; frame <= 120; ++frame) {
        frames(1);
        for (const auto& effect : ge->effectLayer.children()) {
            if (std::ranges::count(seen, effect.get(), &Ref<Node>::get) > 0) continue;
            seen.emplace_back(*effect);
            if (static_cast<AnimatedSprite&>(*effect).currentAniName() == "dust_fore") puffs.push_back(frame);
        }
    }
    // At one puff in 21 frames, 120 frames hold five or six, depending on where the first one
    // falls. Its frame is therefore left open and only the gaps are checked.
    ASSERT_GE(puffs.size(), 5U);
    for (std::size_t i = 1; i < puffs.size(); ++i) EXPECT_EQ(puffs[i] - puffs[i - 1], 21);
}

TEST_F(HeroTest, ItsStepsSoundOnlyWhileItWalks) {
    start();
    EXPECT_TRUE(stepsSound());
    ge->pause();
    EXPECT_FALSE(stepsSound());
    ge->resume();
    EXPECT_TRUE(stepsSound());
    // These 100 points are all the health the hero has, so it dies here. The resume after it shows
    // that the steps do not start again for a dead hero, as they did for the living one above.
    hero().effectDamage(100);
    ge->resume();
    EXPECT_FALSE(stepsSound());
}

TEST_F(HeroTest, ItStopsAtItsWeaponsReachAndAttacksInTheRhythmOfItsAttackSpeed) {
    tables.bulletData.at("slash").atk_speed = 2.5;
    tables.bulletData.at("slash").delay = 100ms;
    start();
    const Monster& dummy = spawn("dummy", 100);
    framesUntilHeroIs(ActionState::attackPrepare);
    EXPECT_NEAR(dummy.x - 10 - hero().x, 30 - 5, 3);
    // The fist strikes once in 60 frames. Half of that is preparation, so the first bullet comes
    // in frame 31 and the next in frame 91.
    EXPECT_THAT(bulletsDuring(120), ElementsAre(Pair("fist", 31), Pair("fist", 91)));
    EXPECT_EQ(dummy.hp(), 980);

    rec.equipment.setEquipHand("sword");
    // Waits until the next attack has begun and given way to a new preparation, so that the count
    // below starts at the beginning of a full cycle with the sword.
    framesUntilHeroIs(ActionState::attackBegin);
    framesUntilHeroIs(ActionState::attackPrepare);
    // At 2.5 attacks a second a cycle takes 60 / 2.5 = 24 frames, 12 of them preparation. The
    // strike begins in frame 13, which is already the first of the 6 frames of delay, so the
    // bullet comes in frame 18 and the next in 18 + 24 = 42.
    EXPECT_THAT(bulletsDuring(48), ElementsAre(Pair("slash", 18), Pair("slash", 42)));
}

TEST_F(HeroTest, AnOffhandWeaponFollowsLateAndStandsInForAnEmptyHand) {
    start();
    rec.equipment.setEquipOffhand("dagger");
    spawn("dummy", 20);
    framesUntilHeroIs(ActionState::attackBegin);
    // The hand is empty, so the dagger supplies the first stab in place of a fist. The second is
    // the offhand's own, 11 frames later.
    EXPECT_THAT(bulletsDuring(30), ElementsAre(Pair("stab", 1), Pair("stab", 12)));
}

TEST_F(HeroTest, AStrikeWithoutAnAnimationEndsInTheNextFrame) {
    tables.bulletData.at("fist").player_ani = "";
    start();
    spawn("dummy", 20);
    framesUntilHeroIs(ActionState::attackBegin);
    EXPECT_EQ(framesUntilHeroIs(ActionState::attackPrepare), 1);
}

// Each parameter pairs a passive skill with the bullet that it puts in place of the weapon's own.
class WeaponSwapTest : public HeroTest,
                       public testing::WithParamInterface<std::pair<std::string, std::string>> {};

TEST_P(WeaponSwapTest, APassiveSwapsTheBulletOfTheRightWeaponOnly) {
    const auto [skill, bullet] = GetParam();
    teach(3, {.id = skill, .param1 = 101, .hand_equip = {"bow"}});
    addBullet({.id = bullet});
    start();
    spawn("dummy", 20);
    rec.equipment.setEquipHand("sword");
    // The sword is not in the skill's hand_equip, so it must keep its own bullet. This has to be
    // seen before the bow is taken up, or a swap that ignores the weapon would pass.
    EXPECT_THAT(bulletsDuring(60), ElementsAre(testing::Key("slash")));
    rec.equipment.setEquipHand("bow");
    EXPECT_THAT(bulletsDuring(60), ElementsAre(testing::Key(bullet)));
}

INSTANTIATE_TEST_SUITE_P(Skills, WeaponSwapTest,
                         testing::Values(std::pair("skill_6", "arrow_2"),
                                         std::pair("skill_18", "spear_raise")));

TEST_F(HeroTest, ItWalksOnOnlyWhenEveryMonsterHasDiedOrLeftItsReach) {
    start();
    Monster& first = spawn("dummy", 20);
    frames(10);
    Monster& second = spawn("dummy", 25);
    // Ten frames have gone by already, and 10 + 21 = 31 is the frame in which a lone monster would
    // have been struck.
    EXPECT_EQ(framesUntilHeroIs(ActionState::attackBegin), 21) << "the second does not restart the attack";
    EXPECT_EQ(hero().collisionMonsterCount(), 2);

    first.die();
    first.x += 500;
    frames(2);
    EXPECT_EQ(hero().collisionMonsterCount(), 1);
    EXPECT_EQ(hero().walkState(), WalkState::stand);
    // The second monster is alive but now out of reach, so the hero walks up to it and the count
    // returns to 1.
    second.x += 60;
    framesUntil([&] { return hero().walkState() == WalkState::walk; });
    framesUntil([&] { return hero().collisionMonsterCount() == 1; });
}

TEST_F(HeroTest, AShorterWeaponTakenUpInAPauseForgetsWhatItCannotReach) {
    start();
    rec.equipment.setEquipHand("bow");
    // The world is not paused at this point. Both changes of weapon in this test are followed by a
    // resume before the reach is checked.
    ge->resume();
    const Monster& far = spawn("dummy", 110);
    const Monster& near = spawn("dummy", 20);
    frames(5);
    EXPECT_EQ(hero().collisionMonsterCount(), 2);
    ge->pause();
    rec.equipment.setEquipHand("sword");
    ge->resume();
    frames(5);
    // The count and the flags have to agree: the near monster stays known, while the far one loses
    // its flag as well as its place in the count.
    EXPECT_EQ(std::tuple(hero().collisionMonsterCount(), near.alreadyCollision, far.alreadyCollision),
              std::tuple(1, true, false));
}

TEST_F(HeroTest, ACastBreaksOffTheAttackPreparesAndReleasesItsBullets) {
    addBullet({.id = "early", .fixed_damage = 1});
    addBullet({.id = "late", .fixed_damage = 1, .delay = 100ms});
    teach(1, {.id = "skill_1",
              .type = SkillType::bullets,
              .bullets = {"early", "late"},
              .prepare_time = 0.5,
              .player_prepare_ani = "windup",
              .player_ani = "strike"});
    start();
    const SkillRow& skill = game.tables().skillData.at("skill_1");
    spawn("dummy", 20);
    frames(20);
    EXPECT_TRUE(hero().cast(skill));
    EXPECT_FALSE(hero().cast(skill));
    // The fist was due 11 frames from here, since 20 of its 31 had passed, so its absence shows
    // that the attack was broken off. Half a second of preparation takes 30 frames, "early"
    // follows in frame 31, and "late" comes in 36 because frame 31 counts towards its 6 frames of
    // delay.
    EXPECT_THAT(bulletsDuring(50), ElementsAre(Pair("early", 31), Pair("late", 36)));
    EXPECT_NEAR(framesUntilHeroIs(ActionState::attackPrepare), 5, 1);
}

TEST_F(HeroTest, APreparationRunsOnThroughAPauseAndItsEffectEndsInAPush) {
    start();
    const SkillRow lunge{
        .id = "skill_1", .prepare_time = 1, .player_ani = "strike", .prepare_eff = "glow", .x_force = 40};
    const double before = hero().x;
    hero().cast(lunge);
    ge->pause();
    // Two seconds outlast the one second of preparation, so a single frame is left to wait after
    // the resume. Had the preparation stood still, it would be about 60.
    platform.run(2s);
    ge->resume();
    EXPECT_EQ(framesUntilHeroIs(ActionState::castBegin), 1);
    frames(15);
    EXPECT_GT(hero().x, before + 5);
}

TEST_F(HeroTest, ASkillWaitsItsWholePreparationWhetherOrNotAnEffectShowsIt) {
    teach(1, {.id = "skill_1", .prepare_time = 0, .player_ani = "strike"});
    teach(2, {.id = "skill_2", .prepare_time = 0.5, .player_ani = "strike"});
    teach(4, {.id = "skill_4", .prepare_time = 0.5, .player_ani = "strike", .prepare_eff = "glow"});
    start();
    for (const auto& [skill, wait] : {std::pair{"skill_1", 1}, {"skill_2", 30}, {"skill_4", 30}}) {
        ASSERT_TRUE(hero().cast(game.tables().skillData.at(skill)));
        EXPECT_NEAR(framesUntilHeroIs(ActionState::castBegin), wait, 1) << skill;
        // A cast is refused while another is under way, so each skill must be over before the next
        // one is tried.
        framesUntilHeroIs(ActionState::idle);
    }
}

TEST_F(HeroTest, AResetAmongMonstersAttacksRatherThanWalks) {
    start();
    spawn("dummy", 20);
    framesUntilHeroIs(ActionState::attackBegin);
    hero().reset();
    EXPECT_EQ(std::pair(hero().actionState(), hero().walkState()),
              std::pair(ActionState::attackPrepare, WalkState::stand));
}

TEST_F(HeroTest, AfterItsVictoryNothingChangesItsState) {
    start();
    hero().victory();
    const double before = hero().x;
    const SkillRow skill{.id = "skill_1"};
    // The cast reports success although nothing comes of it, so the return value does not show
    // that a skill is under way.
    EXPECT_TRUE(hero().cast(skill));
    hero().hurt({.damage = 1000});
    hero().walk(1);
    frames(60);
    EXPECT_TRUE(hero().isVictory());
    EXPECT_NEAR(hero().x, before, 0.001);
    // The distance is announced in each of the 60 frames even though the hero stands still.
    EXPECT_EQ(heard<event::UpdateDistance>(), 60);
}

TEST_F(HeroTest, AMonsterThatHurtsByTouchDealsItsAttackAndDoesNotSendTheHeroBackHome) {
    tables.monsterData.at("dummy").can_hit = true;
    start();
    Monster& dummy = spawn("dummy", -10);
    frames(1);
    EXPECT_EQ(stats.getHP(), 88);
    // The monster touches from behind, so the hero has turned round. It must turn forward again
    // once the monster is dead, which the distance gained below proves.
    EXPECT_EQ(hero().direction(), -1);
    dummy.die();
    const double before = hero().x;
    platform.run(2s);
    EXPECT_GT(hero().x, before + 50);
}

TEST_F(HeroTest, ItJumpsOnceAndAnAttackInTheAirSkipsItsPreparation) {
    start();
    hero().jump();
    EXPECT_NEAR(hero().body.velocity().y, -320, 0.01);
    frames(5);
    hero().jump();
    // Upward speed is negative. A second jump that took effect would set it back to -320, while
    // five frames of falling off have already brought it above -300.
    EXPECT_GT(hero().body.velocity().y, -300);
    hero().attack();
    EXPECT_EQ(hero().actionState(), ActionState::attackBegin);
    EXPECT_EQ(hero().y, -2);
    framesUntil([&] { return hero().jumpState() == JumpState::onGround; });
}

TEST_F(HeroTest, ItAnswersToTheThingsOnItsRoad) {
    // Gate and Guard record the calls that the hero makes on them, so the test can check their
    // order and not just the last state.
    struct Gate : Door {
        void setActive(bool active) override { changes.push_back(active); }
        std::vector<bool> changes;
    };
    struct Guard : Talker {
        void changeTalk() override { talks = true; }
        void changeStand() override { talks = false; }
        bool talks = false;
    };
    start();
    put<Trigger>(20).triggerId = "ambush";
    put<Trap>(40).damage = 7;
    const Gate& gate = put<Gate>(80);
    const Guard& guard = put<Guard>(140);

    framesUntil([&] { return hero().currentDoor() == &gate; });
    EXPECT_EQ(heard<event::PlayerTriggered>(), 1);
    EXPECT_EQ(stats.getHP(), 93);
    hero().attack();
    // In front of a door the attack is not carried out and the hero stays idle.
    EXPECT_EQ(hero().actionState(), ActionState::idle);
    framesUntil([&] { return guard.talks; });
    EXPECT_THAT(gate.changes, ElementsAre(true, false));
    framesUntil([&] { return !guard.talks; });
    EXPECT_EQ(heard<event::SimPadChanged>(), 2);
}

TEST_F(HeroTest, BuffEffectsLieBehindOrBeforeItWaitInAPauseAndGoByName) {
    start();
    hero().addBGAni("glow", Depth::back);
    hero().addBGAni("glow", Depth::front);
    hero().addBGAni("levelup", Depth::front);
    hero().addBGAni("", Depth::front);
    // Each with whether it lies in front of the figure.
    const auto shown = [&] {
        // Goes through the hero's children in order. Whatever comes ahead of the figure's own
        // sprite lies behind it, and what comes after lies in front. Children that are not groups
        // are passed over.
        std::vector<std::pair<const AnimatedSprite*, bool>> effects;
        bool before = false;
        for (const auto& part : hero().children()) {
            before = before || part.get() == &hero().sprite;
            if (part.get() == &hero().sprite || !part->asGroup()) continue;
            for (const auto& ani : part->asGroup()->children())
                effects.emplace_back(static_cast<const AnimatedSprite*>(ani.get()), before);
        }
        return effects;
    };
    const auto named = [](const std::string& name, bool before) {
        return Pair(testing::Property(&AnimatedSprite::currentAniName, name), before);
    };
    // Four were added but three are shown, since an empty name adds nothing.
    EXPECT_THAT(shown(), ElementsAre(named("glow", false), named("glow", true), named("levelup", true)));

    hero().removeBGAni("glow");
    ASSERT_THAT(shown(), ElementsAre(named("levelup", true)));
    // A plain reference into the hero's children, so it may not be used after the clear() below.
    const AnimatedSprite& left = *shown().front().first;
    ge->pause();
    const int frame = left.currentFrame();
    platform.run(200ms);
    EXPECT_EQ(left.currentFrame(), frame);
    ge->resume();
    platform.run(200ms);
    EXPECT_NE(left.currentFrame(), frame);

    hero().clear();
    EXPECT_THAT(shown(), testing::IsEmpty());
    EXPECT_EQ(hero().walkState(), WalkState::stand);
}

TEST_F(HeroTest, DelegatesAreCalledWithTheirPositionsUntilRemoved) {
    start();
    std::vector<int> called;
    const auto once = [&](const Player::DelegateEvent& event) {
        called.push_back(event.id);
        // The first delegate removes itself while the calls are still going round. The second is
        // called all the same and keeps its position 2, which gives 1, 2 and then 2 alone.
        if (event.id == 1) hero().removeDelegate(event.id);
    };
    hero().addDelegate(once);
    EXPECT_EQ(hero().addDelegate(once), 2);
    hero().triggerDelegate({});
    hero().triggerDelegate({});
    EXPECT_THAT(called, ElementsAre(1, 2, 2));
}

}  // namespace
}  // namespace bw::test
