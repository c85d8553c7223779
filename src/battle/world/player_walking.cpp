// The hero's legs: walking, falling and jumping.
#include "battle/world/obj_player.h"

#include "battle/world/gameengine.h"
#include "battle/world/interactables.h"
#include "state/context.h"

namespace bw {
namespace {

constexpr int kFramesBetweenPuffs = 20;
constexpr std::string_view kStepDust = "dust_fore";
constexpr std::string_view kLandingDust = "dust_small";

constexpr double kJumpVelocity = -320;
constexpr double kGainPerJumpPoint = 0.29;
constexpr double kSecondJumpShare = 0.8;

}  // namespace

void Player::walk(int direction) {
    // The direction changes when he is idle; during an attack or a cast the walking state is still
    // switched, but he keeps his facing.
    if (isIdle()) direction_ = heading_ = direction;
    walk_.switchState(WalkState::walk);
}

void Player::stopWalk(int direction) {
    // A stop for a direction he no longer faces is ignored: if he went left and then right,
    // letting go of left doesn't halt him.
    if (direction == direction_) walk_.switchState(WalkState::stand);
}

void Player::enterWalk(WalkState state) {
    // During another action its own animation must stay. In the air he still turns, but the gait
    // waits for `land`.
    if (!isIdle()) return;
    if (state == WalkState::walk) faceDirection();
    if (!isOnGround()) return;
    showGait();
    if (state == WalkState::walk) throwDust(kStepDust);
}

void Player::updateWalk(WalkState state) {
    ge.onEvent(event::UpdateDistance{floorToInt(x)});
    placeShadow();
    if (state != WalkState::walk) return;

    // The walking state can last through an attack or a cast, but he moves just when idle or
    // whirling. At a walk speed of 2, a speed of 1.5 and direction -1 he goes 3 to the left in an
    // update.
    if (action_.inState(ActionState::idle, ActionState::whirl))
        x += walkSpeed * record().stats.getSpeed() * direction_;
    // Compared before it is lowered: after a puff the count is 20, so 20 updates pass without one
    // and the next throws it.
    if (dustCountdown_-- == 0) {
        dustCountdown_ = kFramesBetweenPuffs;
        throwDust(kStepDust);
    }
}

void Player::showGait() {
    if (!walk_.inState(WalkState::walk)) return show("stand");
    sprite.timescale = 1 / record().stats.getSpeed();
    sprite.play("walk");
    keepInStep(sprite);
    startStepSound();
}

void Player::throwDust(std::string_view animation) {
    if (!isDead())
        ge.addASprite(game().dustSpriteData, animation, position(), {static_cast<double>(direction_), 1}, 1);
}

void Player::startStepSound() {
    // The old channel is stopped first, so that repeated calls don't leave a step sound running
    // that nobody can stop.
    stopStepSound();
    if (!isPaused() && isAlive()) stepAudio_ = game().audio("step");
}

void Player::stopStepSound() {
    // Emptied as it is read, so a second call finds nothing to stop.
    if (const auto channel = std::exchange(stepAudio_, {})) ctx().platform.mixer.stop(*channel);
}

void Player::jump() {
    if (action_.inState(ActionState::idle, ActionState::attackBegin, ActionState::whirl))
        jump_.switchState(JumpState::jumpBegin);
}

// `jumpBegin` and `jumpOnTop` are passed through at once by a switch from inside this handler.
// That switch must be the last thing done, since the state has moved on when it returns.
void Player::enterJump(JumpState from, JumpState state) {
    switch (state) {
    case JumpState::onGround: return land(from == JumpState::fall);
    case JumpState::jumpBegin:
        return jump_.switchState(action_.inState(ActionState::whirl) ? from : JumpState::jumpUp);
    case JumpState::jumpUp: return leap();
    case JumpState::jumpOnTop: return jump_.switchState(JumpState::fall);
    case JumpState::fall:
        if (isIdle()) show("jump_down");
    }
}

void Player::leap() {
    // `land` sets the count back to 0, so one leap, or two with the double jump, fit between
    // landings.
    if (jumpsMade_ >= (doubleJumpAvaliabled ? 2 : 1)) return;
    const double strength = 1 + kGainPerJumpPoint * (record().stats.getJump() - 1);
    // Upwards is negative. With 1 jump point the first leap starts at -320 and the second at -256;
    // with 2 points the strength is 1.29 and the first starts at -412.8. The sideways speed is
    // kept.
    body.setVelocity(
        {body.velocity().x, kJumpVelocity * strength * (jumpsMade_++ > 0 ? kSecondJumpShare : 1)});
    show("jump_up", 1);
    throwDust(kLandingDust);
    game().audio("jump");
}

void Player::land(bool fromFall) {
    // Both allowances are renewed before the idle check, so they return even if he lands in the
    // middle of an attack.
    jumpsMade_ = 0;
    struckInThisFall_ = false;
    if (fromFall) throwDust(kLandingDust);
    if (!isIdle()) return;
    showGait();
    // A monster that came into reach in the air may have found the fall's one blow spent.
    if (fromFall && autoAttack_ && collisionMonsterCount_ > 0) beginAttack();
}

void Player::updateJump(JumpState state) {
    // Carried along by the platform's own motion while he is above it; one that he touches from
    // below doesn't move him.
    if (ridden_ && y < ridden_->y) setPosition(position() + ridden_->motion());

    // Rounded down, so a fall slower than 1 counts as standing: 0.9 gives 0, while 1.2 gives 1.
    // The tests below read the `state` passed in, so one update makes at most one of these
    // switches.
    const int sinking = floorToInt(body.velocity().y);
    if (sinking == 0) floorY_ = y;
    if (state == JumpState::onGround && sinking > 0) jump_.switchState(JumpState::fall);
    if (state == JumpState::fall && sinking <= 0) jump_.switchState(JumpState::onGround);
    if (state == JumpState::jumpUp && sinking >= 0)
        jump_.switchState(sinking > 0 ? JumpState::jumpOnTop : JumpState::onGround);
}

void Player::updateStepTerrain() {
    // Ledges change only during a fall, so one that he has landed on stays solid while he stands
    // there.
    if (!jump_.inState(JumpState::fall)) return;
    const Point leftFoot{x - rectWidth / 2, y + 4}, rightFoot{x + rectWidth / 2, y + 2};
    for (const Ref<Step>& ledge : ge.steps) {
        // Solid when either point just below his feet lies in the ledge's area, and otherwise a
        // sensor that he passes through.
        if (ledge)
            ledge->body.setSensor(!ledge->area().contains(leftFoot) && !ledge->area().contains(rightFoot));
    }
}

}  // namespace bw
