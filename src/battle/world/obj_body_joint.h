/// The reach of the hero's weapon: an unseen box, tied to the hero, that stops it when a monster enters.
#pragma once

#include "platform/physics/body.h"

namespace bw {

class Monster;
class Player;

/// From 15 behind the hero to `range` - 5 to the right of it, whichever way it faces.
class AttackSensor final : public Group {
public:
    AttackSensor(Player& player, double range);

private:
    void onContact(Monster& monster, ContactPhase phase);
    void takeOverCount();

    Player& player_;
    Body body_;
    std::vector<Ref<Monster>> unconfirmed_;  ///< In reach of the sensor before this one.
};

}  // namespace bw
