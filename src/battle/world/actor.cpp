/*
 * Gives the actors their common groundwork: the pause flag with its hook, the body, and short ways
 * to the save, the tables and the hero, which all lead through the engine given at construction.
 */
#include "battle/world/actor.h"

#include "battle/world/gameengine.h"
#include "state/context.h"

namespace bw {

Actor::Actor(GameEngine& engine, std::string bodyId) : ge(engine) {
    id = std::move(bodyId);
}

void Actor::pause() {
    isPaused_ = true;
    onPauseChanged();
}

void Actor::resume() {
    isPaused_ = false;
    onPauseChanged();
}

void Actor::addBody(BodyDef def) {
    if (def.onContact) {
        // The batch lives until the listener returns, so it spans whatever that one contact
        // changes.
        def.onContact = [this, listener = std::move(def.onContact)](const Contact& contact) {
            const auto together = game().values.batch();
            listener(contact);
        };
    }
    body = ge.physics.addBody(*this, std::move(def));
}

AnimatedSprite& Actor::addSprite(Group& into, SpriteDataPtr data) const {
    return into.add<AnimatedSprite>(ctx().te, std::move(data));
}

Context& Actor::ctx() const {
    return ge.ctx;
}

MgrGame& Actor::game() const {
    return ge.ctx.mgr_game;
}

const Tables& Actor::tables() const {
    return game().tables();
}

RecPlayer& Actor::record() const {
    return game().playerRec;
}

Random& Actor::random() const {
    return ge.ctx.platform.random;
}

Player& Actor::hero() const {
    // Call this only while the engine has a hero, since the pointer is not checked.
    return *ge.player();
}

}  // namespace bw
