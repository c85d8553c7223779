/*
 * A sensor body tied to the hero tells which monsters the weapon can reach: a contact that begins
 * puts a monster in reach and starts the attack, and one that ends takes it out. A new sensor
 * inherits the monsters already marked and drops those it has not touched itself by the time a
 * short delay is over.
 */
#include "battle/world/obj_body_joint.h"

#include "battle/world/gameengine.h"
#include "battle/world/obj_monster.h"
#include "battle/world/obj_player.h"

namespace bw {

AttackSensor::AttackSensor(Player& player, double range) : player_(player) {
    id = "body_joint";
    setPosition(player.position());
    PhysicsWorld& physics = player.ge.physics;
    // The box always starts 15 behind the hero and ends 5 short of the range: a range of 60 gives
    // a width of 70 around 20, from -15 to 55.
    body_ = physics.addBody(*this, {.size = {range + 10, 4 * Player::rectHeight},
                                    .centre = {range / 2 - 10, -Player::rectHeight / 2},
                                    .isSensor = true,
                                    .gravityScale = 0,
                                    .notices = {bodies::kMonster},
                                    .onContact = [this](const Contact& contact) {
                                        onContact(static_cast<Monster&>(contact.other), contact.phase);
                                    }});
    scope += physics.addDistanceJoint(body_, player.body, position(), position());
    takeOverCount();
}

void AttackSensor::takeOverCount() {
    for (Monster* monster : player_.ge.monsters()) {
        if (monster->alreadyCollision) unconfirmed_.emplace_back(*monster);
    }
    // A shorter weapon will never touch some of them, and the hero would strike at the air for good.
    scope += player_.ge.addDelayEvent(kFrameTime, [this] {
        // A reference is empty if its monster has gone during the delay.
        for (const Ref<Monster>& monster : std::exchange(unconfirmed_, {})) {
            if (monster) monster->leaveReach();
        }
    });
}

void AttackSensor::onContact(Monster& monster, ContactPhase phase) {
    // Tested before death, since a dead monster must be let go as well.
    if (phase == ContactPhase::ended) return monster.leaveReach();
    if (monster.isDead()) return;
    std::erase_if(unconfirmed_, [&](const Ref<Monster>& other) { return other.get() == &monster; });
    monster.enterReach();
    player_.stopWalk(player_.direction());
    player_.startAttack();
}

}  // namespace bw
