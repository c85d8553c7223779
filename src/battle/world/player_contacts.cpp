// What the hero's own body touches.
#include "battle/world/obj_player.h"

#include "battle/world/floor_ring.h"
#include "battle/world/gameengine.h"
#include "battle/world/interactables.h"
#include "battle/world/obj_monster.h"
#include "battle/world/pickups.h"

namespace bw {

// Both phases of a contact come here. Monsters and most interactables need the end as well, to
// clear what the beginning set; floor segments and pickups act on the beginning alone.
void Player::onContact(const Contact& contact) {
    const bool began = contact.phase == ContactPhase::began;
    if (auto* monster = dynamic_cast<Monster*>(&contact.other)) {
        touchMonster(*monster, began);
    } else if (auto* segment = dynamic_cast<FloorRing::Segment*>(&contact.other)) {
        if (began) ge.floorRing()->advance(*segment);
    } else if (auto* pickup = dynamic_cast<Pickup*>(&contact.other)) {
        if (began) pickup->get();
    } else {
        touchInteractable(contact.other, began);
    }
}

void Player::touchMonster(Monster& monster, bool began) {
    if (monster.isDead()) return;
    // Stops him at both the beginning and the end of the contact, even for a monster that can't
    // hit.
    body.setVelocity({});
    if (!began || !monster.monsterData.can_hit) return;
    // He turns to the monster and the label flies the other way: with him at 100 and the monster
    // at 120, the direction is 1 and the hit's is -1. `decCollision` later turns him back.
    direction_ = monster.x > x ? 1 : -1;
    hurt({.damage = std::floor(monster.getAtk()),
          .fromLevel = monster.level(),
          .at = middle(),
          .direction = -direction_});
}

void Player::touchInteractable(Node& other, bool began) {
    if (const auto* trigger = dynamic_cast<Trigger*>(&other); trigger && began) {
        // Put off by a zero delay, so that listeners don't run inside the contact callback.
        scope += ge.addDelayEvent(
            0ms, [this, told = event::PlayerTriggered{trigger->triggerId}] { ge.onEvent(told); });
    } else if (auto* npc = dynamic_cast<Talker*>(&other); npc && npc->isEnabled) {
        touchNpc(*npc, began);
    } else if (const auto* trap = dynamic_cast<Trap*>(&other)) {
        inTrap_ = began;
        // Hurts on entry, not on leaving. The hero's own level is given, so no level difference
        // alters the damage, and without a direction `hurt` uses the one he faces.
        if (began) hurt({.damage = trap->damage, .fromLevel = level(), .at = middle()});
    } else if (auto* prop = dynamic_cast<Prop*>(&other); prop && began) {
        prop->get();
    } else if (auto* door = dynamic_cast<Door*>(&other); door && door->isVisible) {
        // Held while he touches the door; `attack` starts no blow until it is empty again.
        door_ = began ? Ref(*door) : Ref<Door>();
        door->setActive(began);
    } else if (auto* platform = dynamic_cast<MovingStep*>(&other)) {
        ridden_ = began ? Ref(*platform) : Ref<MovingStep>();
    } else if (other.id == bodies::kBox) {
        // Sent at the beginning and at the end of the contact alike.
        ge.onEvent(event::HideHint{});
    }
}

void Player::touchNpc(Talker& npc, bool began) {
    // Set on touch and emptied on leaving, together with the pad's button, so that the button
    // shown agrees with what `attack` allows.
    npc_ = began ? Ref(npc) : Ref<Talker>();
    began ? npc.changeTalk() : npc.changeStand();
    ge.onEvent(event::SimPadChanged{.pad_type = !began                     ? "attack"
                                                : npc.npcId == "npc_enter" ? "enter"
                                                                           : "talk"});
}

}  // namespace bw
