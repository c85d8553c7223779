/*
 * Couples nodes of the view to bodies in a physics world and steps both through the platform's
 * loop. Movement goes both ways: the simulation moves nodes, and a node moved by hand takes its
 * body along. Ninety units make a metre and y grows downwards, so expected values are written as
 * formulas with 9.8 and 90. Contacts are logged from the listener's side as "self meets other",
 * and their order is part of what is checked. Bodies, nodes, joints and the world may each go
 * first, even during a contact.
 */
#include "platform/physics/physics_world.h"

#include "support/platform_test.h"
#include "support/touch_log.h"

#include <gmock/gmock.h>

namespace bw::test {
namespace {

// Keeps the body with its node, so that removing the node also takes the body out of the world.
struct Actor : Group {
    Body body;
};

struct Physics : PlatformTest {
    Physics() { world->start(); }

    Actor& add(std::string id, Point at, BodyDef def) {
        auto& actor = view.add<Actor>();
        actor.id = std::move(id);
        actor.setPosition(at);
        actor.body = world->addBody(actor, std::move(def));
        return actor;
    }

    /// A weightless sensor, 10 units each way.
    Actor& addSensor(std::string id, Point at, std::function<void(const Contact&)> onContact = {},
                     BodyType type = BodyType::dynamic) {
        return add(std::move(id), at,
                   {.type = type,
                    .size = {10, 10},
                    .isSensor = true,
                    .gravityScale = 0,
                    .onContact = std::move(onContact)});
    }

    /// Its top is y = 0.
    Actor& addFloor(double x, double width) {
        return add("terrain", {x, 20},
                   {.type = BodyType::fixed, .size = {width, 40}, .density = 10, .friction = 1});
    }

    Actor& addHero(Point at) {
        // The centre lies half the height above the node, which puts the node's position at the
        // hero's feet.
        return add("hero", at,
                   {.size = {14, 25}, .centre = {0, -12.5}, .density = 10, .friction = 1, .onContact = note});
    }

    // Moves the node, not the body, by one unit a frame; the body has to follow it.
    void walk(Node& node, int frames) {
        while (frames-- > 0) {
            node.x += 1;
            platform.step();
        }
    }

    Words log;
    const std::function<void(const Contact&)> note = [this](const Contact& contact) {
        log.push_back(contact.self.id + (contact.phase == ContactPhase::began ? " meets " : " leaves ") +
                      contact.other.id);
    };
    // Optional, so that a test can end the world early. As a member of the derived fixture it is
    // also destroyed before the platform and its view, so in every test the remaining bodies
    // outlive their world.
    std::optional<PhysicsWorld> world{std::in_place, platform.loop};
};

TEST_F(Physics, ABodyFallsRestsExactlyAndHoldsStillInAPause) {
    addFloor(0, 400);
    Actor& hero = addHero({0, -200});
    platform.frames(30);
    // Thirty frames are half a second, hence half of 9.8 * 90, or 441 units a second.
    EXPECT_NEAR(hero.body.velocity().y, 9.8 * 90 / 2, 0.1);

    world->pause();
    const Point held = hero.position();
    platform.frames(30);
    EXPECT_EQ(hero.position(), held);

    world->start();
    platform.frames(60);
    // A resting body keeps a small gap of about 1.35 units to the floor, but its velocity must be
    // exactly zero.
    EXPECT_NEAR(hero.y, -1.35, 0.1);
    EXPECT_EQ(hero.body.velocity(), Point{});
    EXPECT_EQ(log, Words{"hero meets terrain"});
}

TEST_F(Physics, AWalkerWithAJointedSensorCoversItsWayOverFloorSeamsNearAndFar) {
    // The second round repeats the course far from the origin, where the same distances must still
    // come out.
    for (const double start : {0.0, 500'000.0}) {
        view.removeChildren();
        log.clear();
        // Floors are placed by their centres, so the four join at 100, 300 and 500 from the start;
        // the walk of 600 crosses all three seams.
        for (int i = 0; i < 4; ++i) addFloor(start + i * 200, 200);
        Actor& hero = addHero({start, -20});
        Actor& reach = add("reach", {},
                           {.size = {50, 100},
                            .centre = {start + 10, -32.5},
                            .isSensor = true,
                            .gravityScale = 0,
                            .notices = {"monster"},
                            .onContact = note});
        const Handle joint = world->addDistanceJoint(reach.body, hero.body);
        addSensor("monster", {start + 638, -10});
        // The sensor's right edge is 10 + 25 = 35 ahead of the hero, and the monster's left edge
        // is at 633. After 590 steps the edge is at 625, too short; after 600 it is at 635 and
        // they meet.
        walk(hero, 590);
        EXPECT_THAT(log, testing::Not(testing::Contains("reach meets monster")));
        walk(hero, 10);
        platform.frames(1);
        EXPECT_NEAR(hero.x - start, 600, 0.5);
        EXPECT_NEAR(reach.x, 600, 1);
        EXPECT_EQ(log.back(), "reach meets monster");
        // One meeting for each floor; a hop at a seam would add more.
        EXPECT_EQ(std::ranges::count(log, "hero meets terrain"), 4);
    }
}

TEST_F(Physics, ADynamicBodyMeetsEveryKindMovedByItsNodeHoweverLongItStoodStill) {
    using enum BodyType;
    addSensor("probe", {}, note);
    for (const BodyType type : {dynamic, kinematic, fixed}) {
        for (const bool sensor : {true, false}) {
            log.clear();
            Actor& other = addSensor("other", {100, 0}, note, type);
            other.body.setSensor(sensor);
            // Two seconds without movement give the bodies time to come to rest, and a move of the
            // node must still be noticed.
            platform.run(2s);
            other.x = 5;
            platform.step();
            other.x = 100;
            platform.step();
            // Both sides hear of each change, the older probe first, whether the other body is a
            // sensor or solid.
            EXPECT_EQ(log, (Words{"probe meets other", "other meets probe", "probe leaves other",
                                  "other leaves probe"}));
            other.removeSelf();
        }
    }
}

TEST_F(Physics, AListenerOfEveryKindHearsASensorThatOnlyItsNodeMoves) {
    using enum BodyType;
    Actor& coin = addSensor("coin", {100, 0});
    for (const BodyType type : {dynamic, kinematic, fixed}) {
        log.clear();
        Actor& ear = addSensor("ear", {}, note, type);
        // Boxes of 10 units overlap when their centres are less than 10 apart, so of these places
        // only 9 touches.
        for (const double x : {100, 13, 9, 13}) {
            coin.x = x;
            platform.run(1s);
        }
        EXPECT_EQ(log, (Words{"ear meets coin", "ear leaves coin"}));
        ear.removeSelf();
    }
    platform.step();
    // A tiny push must still set the coin going after its long rest, and the change must reach the
    // node.
    coin.body.applyForce({1e-6, 0});
    platform.step();
    EXPECT_GT(coin.x, 13);
}

TEST_F(Physics, AMasslessSensorFliesAndFallsByItsGravityScale) {
    Actor& bullet = addSensor("bullet", {});
    bullet.body.setVelocity({120, 0});
    bullet.body.setGravityScale(0.5);
    platform.frames(60);
    EXPECT_NEAR(bullet.x, 120, 0.01);
    // Half gravity over one second gives 220.5. Adding up the speed in sixty steps instead of
    // smoothly shifts that by about 441 / 120 = 3.7, which the tolerance of 4 covers.
    EXPECT_NEAR(bullet.y, 0.5 * 9.8 * 90 / 2, 4);
}

TEST_F(Physics, AForceActsForOneStepAndAFixedBodyIgnoresEverything) {
    world->setGravity({});
    Actor& hero = addHero({});
    hero.body.applyForce({30, 0});
    platform.frames(5);
    // Density counts per square metre, and a square metre has 90 * 90 = 8100 square units.
    EXPECT_NEAR(hero.body.mass(), 10 * 14 * 25 / 8100.0, 1e-4);
    // Five frames later the speed is still that of one step, about 104: force / mass / 60, times
    // 90 for units. A force that stayed on would give five times as much.
    EXPECT_NEAR(hero.body.velocity().x, 30 / hero.body.mass() / 60 * 90, 0.01);

    hero.body.setType(BodyType::fixed);
    const Point held = hero.position();
    hero.body.applyForce({30, 0});
    platform.frames(5);
    EXPECT_EQ(hero.position(), held);
}

TEST_F(Physics, ASensorMadeSolidPushesWhatItAlreadyOverlaps) {
    Actor& boss = addSensor("boss", {}, {}, BodyType::kinematic);
    // The centres are 8 apart and the boxes 10 wide, so they overlap by 2 from the start. Nothing
    // happens while the boss is a sensor; once solid it must push the crate clear without a new
    // contact beginning.
    Actor& crate = add("crate", {8, 0}, {.size = {10, 10}, .density = 1, .gravityScale = 0});
    platform.frames(30);
    EXPECT_EQ(crate.x, 8);
    boss.body.setSensor(false);
    platform.frames(30);
    EXPECT_GT(crate.x, 10);
}

TEST_F(Physics, ContactsComeByAgeAndNeverToOrAboutARemovedNode) {
    std::vector<Actor*> monsters;
    for (const char* id : {"first", "second", "third", "fourth"}) {
        // Places them at 8, 4, 0 and -4, all touching the bullet. The oldest is the farthest away,
        // so an order by distance would give a different log.
        monsters.push_back(&addSensor(id, {8.0 - 4.0 * static_cast<double>(monsters.size()), 0}));
    }
    Actor& bullet = addSensor("bullet", {}, [&](const Contact& contact) {
        note(contact);
        // Removes "second" before its turn, so its contact must be skipped. At "third" the bullet
        // removes itself, which drops "fourth" too.
        if (contact.other.id == "first") monsters[1]->removeSelf();
        if (contact.other.id == "third") contact.self.removeSelf();
    });
    const Handle joint = world->addDistanceJoint(bullet.body, addSensor("tail", {100, 0}).body);
    platform.frames(3);
    EXPECT_EQ(log, (Words{"bullet meets first", "bullet meets third"}));
    // Four monsters, the bullet and the tail make six bodies, less the removed "second" and the
    // bullet. The joint ends with the bullet it was tied to.
    EXPECT_EQ(world->bodyCount(), 4U);
    EXPECT_FALSE(joint.active());
}

TEST_F(Physics, ABodyOutlivesItsWorldHarmlesslyEvenWhenAContactEndsThatWorld) {
    // Destroys the world while it is still reporting contacts. The listener of "two" must not be
    // called any more, hence the empty log.
    Actor& one = addSensor("one", {}, [&](const Contact&) { world.reset(); });
    addSensor("two", {}, note);
    platform.frames(3);
    // Without a world the body ignores commands, tests false and reports zero velocity.
    one.body.setVelocity({1, 1});
    EXPECT_FALSE(one.body);
    EXPECT_EQ(one.body.velocity(), Point{});
    EXPECT_EQ(log, Words{});
}

TEST_F(Physics, OddBoxesAreMendedOrRefused) {
    addFloor(0, 400);
    Actor& speck = add("speck", {0, -10}, {.size = {0, -4}, .density = 1});
    platform.frames(60);
    // A height of -4 is taken as 4, so the centre rests 2 above the usual gap of 1.35. A position
    // that is not a number cannot be mended and is refused.
    EXPECT_NEAR(speck.y, -3.35, 0.5);
    EXPECT_THROW(add("lost", {NAN, 0}, {}), std::invalid_argument);
}

}  // namespace
}  // namespace bw::test
