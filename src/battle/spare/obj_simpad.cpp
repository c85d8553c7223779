/*
 * Turns pad commands into a state and body velocities, and settles them once per world frame.
 * walk, jump and stand may be called at any time; step then updates the ledges, ends a jump, picks
 * the falling animation and renews the walking speed. Ledges are made solid or passable by
 * switching their bodies between solid and sensor, both in step and on contact.
 */
#include "battle/spare/obj_simpad.h"

#include "battle/world/gameengine.h"
#include "battle/world/interactables.h"
#include "common/core/tinyutils.h"
#include "state/context.h"

#include <algorithm>
#include <cmath>

namespace bw {
namespace {

Rect floored(const Rect& area) {
    return {std::floor(area.left), std::floor(area.top), std::floor(area.width), std::floor(area.height)};
}

}  // namespace

SimPad::SimPad(GameEngine& engine)
    : Actor(engine, bodies::kPlayer), sprite(addSprite(*this, engine.ctx.mgr_game.playerSpriteData)) {
    beginTime = ctx().platform.loop.now();
    sprite.play("stand");
    addBody({.type = BodyType::dynamic,
             .size = kRect,
             .centre = {0, -kRect.height / 2},
             .density = 10,
             .friction = 0,
             .bounce = 0,
             .notices = {bodies::kStep},
             .onContact = [this](const Contact& contact) { onStepContact(contact); }});
}

void SimPad::changeState(PadState next) {
    lastState = state;
    state = next;
}

bool SimPad::inState(std::initializer_list<PadState> states) const {
    return std::ranges::find(states, state) != states.end();
}

void SimPad::walk(int direction) {
    changeState(PadState::walk);
    dir = direction;
    // In the air the new direction still steers through step, but the animation and the facing
    // stay as they were.
    if (isJumping) return;
    sprite.play("walk");
    sprite.xScale = direction < 0 ? -1 : 1;
}

void SimPad::jump() {
    if (!inState({PadState::stand, PadState::walk})) return;
    if (!isJumping) {
        // A jump from the ground restarts the count, the second in the air makes it 2, and a third
        // is refused.
        jumpTimes = 1;
    } else if (doubleJumpAvaliabled && jumpTimes == 1) {
        jumpTimes = 2;
    } else {
        return;
    }
    isJumping = true;
    // The upward speed replaces the present one, so a second jump rises as fast as the first even
    // out of a fall.
    body.setVelocity({body.velocity().x, kJumpVelocity});
    sprite.play("jump_up", 0);
}

void SimPad::stand() {
    changeState(PadState::stand);
    body.setVelocity({0, body.velocity().y});
    if (!isJumping) sprite.play("stand");
}

// The feet are half the width either side of x. At (100, 200) the right foot is tested at (108,
// 202) and the left at (92, 200 + leftFootBelow).
bool SimPad::footInside(const Rect& area, double leftFootBelow) const {
    const Rect rect = floored(area);
    return tinyutils::checkPointHitRect(std::floor(x - kRect.width / 2), std::floor(y + leftFootBelow),
                                        rect) ||
           tinyutils::checkPointHitRect(std::floor(x + kRect.width / 2), std::floor(y + 2), rect);
}

void SimPad::checkStepTerrain() {
    // Zero counts as coming down, so a ledge stays solid under a character at rest; while rising,
    // all ledges let it through.
    const bool comingDown = body.velocity().y >= 0;
    for (const Ref<Step>& ledge : ge.steps) {
        if (!ledge) continue;
        // Here the left foot is tested a little lower than the right.
        ledge->body.setSensor(!(comingDown && footInside(ledge->area(), 4)));
    }
}

void SimPad::step() {
    checkStepTerrain();
    const double fall = std::floor(body.velocity().y);
    // Rounding down makes speeds from 0 to just under 1 end the jump, while a slight rise of -0.5
    // becomes -1 and does not.
    if (isJumping && fall == 0) {
        // Cleared before stand, which plays its animation only when no jump is on. stand also ends
        // a walk kept up through the jump.
        isJumping = false;
        stand();
    }
    // The name is compared so that a long fall does not restart the animation in each frame.
    if (fall > 0 && sprite.currentAniName() != "jump_down") sprite.play("jump_down", 0);
    if (state == PadState::walk) body.setVelocity({kWalkSpeed * dir, body.velocity().y});
}

void SimPad::onStepContact(const Contact& contact) {
    auto* ledge = dynamic_cast<Step*>(&contact.other);
    if (!ledge) return;
    if (contact.phase == ContactPhase::ended) return ledge->body.setSensor(true);
    // Speed is not looked at here, and both feet are tested 2 below; the next step decides again
    // by its own rule.
    ledge->body.setSensor(!footInside(ledge->area(), 2));
}

}  // namespace bw
