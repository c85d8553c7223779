// The hero's frame, its action machine, and the animations that it shows.
#include "battle/world/obj_player.h"

#include "battle/world/gameengine.h"
#include "battle/world/interactables.h"
#include "battle/world/obj_body_joint.h"
#include "state/context.h"

namespace bw {
namespace {

/// However it is pushed, it rises no further than this.
constexpr double kHighestLift = 2;

// Goes backwards because the visitor may remove the sprite it is given, which shifts only those
// already visited. The cast holds only for groups filled with animated sprites alone, as the front
// and back ones are.
template <class Visitor>
void forEachSprite(const Group& group, Visitor visit) {
    for (auto i = group.children().size(); i-- > 0;)
        visit(static_cast<AnimatedSprite&>(*group.children()[i]));
}

}  // namespace

Player::Player(GameEngine& engine)
    : Fighter(engine, bodies::kPlayer, 1), sprite(add<SprPlayer>(ctx())),
      walk_({.leave =
                 [this](WalkState from, WalkState) {
                     if (from == WalkState::walk) stopStepSound();
                 },
             .change = [this](WalkState, WalkState state) { enterWalk(state); },
             .update = [this](WalkState state) { updateWalk(state); }}),
      jump_({.leave =
                 [this](JumpState from, JumpState) {
                     if (from == JumpState::onGround) stopStepSound();
                 },
             .change = [this](JumpState from, JumpState state) { enterJump(from, state); },
             .update = [this](JumpState state) { updateJump(state); }}),
      action_({.leave =
                   [this](ActionState from, ActionState) {
                       if (from == ActionState::idle) stopStepSound();
                   },
               .change = [this](ActionState, ActionState state) { enterAction(state); },
               .update = [this](ActionState state) { updateAction(state); }}) {
    // The group is a member declared after `sprite`, so it was added later and would otherwise be
    // drawn over the hero.
    backAnis_.toBack();
    using namespace bodies;
    // The hero's position is at its feet, so the centre of the body lies half its height above, at
    // -12.5.
    addBody({.size = {rectWidth, rectHeight},
             .centre = {0, -rectHeight / 2},
             .density = 10,
             .friction = 1,
             .notices = {kTerrain, kMonster, kCoin, kItem, kTrigger, kNpc, kTrap, kProp, kDoor, kFloat, kBox},
             .onContact = [this](const Contact& contact) { onContact(contact); }});

    // A channel that has come free may be another sound's by the time that the hero stops.
    scope += ctx().platform.mixer.ended.listen([this](int channel) {
        if (channel == stepAudio_) stepAudio_.reset();
    });
    reset();
}

int Player::level() const {
    return record().level.getLevel();
}

// The clamp comes last so that it corrects whatever the machines did to the height. Up is
// negative: a y of -5 becomes -2, and 3 becomes 0, the floor.
void Player::step() {
    if (isPaused()) return;
    regenerate();
    checkBuff();
    walk_.step();
    jump_.step();
    action_.step();
    y = std::clamp(y, -kHighestLift, 0.0);
}

// Idle comes last because entering it chooses the next action, and a switch to standing after that
// could undo the choice.
void Player::reset() {
    walk_.switchState(WalkState::stand);
    jump_.switchState(JumpState::onGround);
    action_.switchState(ActionState::idle);
}

// The machines are marked finished only after the switch, since a finished one takes no new state.
void Player::victory() {
    stopWalk(direction_);
    action_.switchState(ActionState::victory);
    walk_.finished = jump_.finished = action_.finished = true;
}

void Player::clear() {
    clearExtraAni();
    stopWalk(direction_);
    backAnis_.removeChildren();
    frontAnis_.removeChildren();
}

void Player::onPauseChanged() {
    const auto follow = [this](AnimatedSprite& animated) { keepInStep(animated); };
    follow(sprite);
    forEachSprite(backAnis_, follow);
    forEachSprite(frontAnis_, follow);
    stopStepSound();
    if (walk_.inState(WalkState::walk) && isIdle()) startStepSound();
}

void Player::onSilenced() {
    stopStepSound();
    if (bodyJoint_) bodyJoint_->removeSelf();
}

// An attack runs from `attackPrepare` through `attackBegin` to `attackEnd`, which holds nothing
// and passes straight on to idle. Idle in turn picks what follows, and so the cycle goes on.
void Player::enterAction(ActionState state) {
    switch (state) {
    case ActionState::idle: return chooseNextAction();
    case ActionState::attackPrepare: return prepareAttack();
    case ActionState::attackBegin: return strike();
    case ActionState::attackEnd: return action_.switchState(ActionState::idle);
    case ActionState::castPrepare: return prepareCast();
    case ActionState::castBegin: return releaseCast();
    case ActionState::castEnd: return endCast();
    case ActionState::whirl: return show("whirl");
    case ActionState::victory: return show("victory");
    case ActionState::dead: return die();
    case ActionState::hurt:
    case ActionState::hurtEnd: return;
    }
}

// Three different things end a state: the game clock for both halves of an attack, the device's
// timer for preparing a cast, and one full run of the animation for releasing it. States under
// `default` are left only by a call from elsewhere, such as `endWhirl` or `reset`.
void Player::updateAction(ActionState state) {
    const auto goOnIf = [this](bool due, ActionState next) {
        if (due) action_.switchState(next);
    };
    switch (state) {
    case ActionState::attackPrepare:
        return goOnIf(reached(ge.clock(), stateTimer_), ActionState::attackBegin);
    case ActionState::attackBegin: return goOnIf(reached(ge.clock(), stateTimer_), ActionState::attackEnd);
    case ActionState::castPrepare:
        return goOnIf(reached(game().getTimer(), prepareEndTime_), ActionState::castBegin);
    case ActionState::castBegin: return goOnIf(sprite.played() > 0, ActionState::castEnd);
    default: return;
    }
}

// `showFor` leaves its own time scale on the sprite, so it is restored before an ordinary
// animation plays.
void Player::show(std::string_view animation, int loop, std::function<void()> onComplete) {
    sprite.restoreTimeScale();
    sprite.play(animation, loop, std::move(onComplete));
    keepInStep(sprite);
}

// The animation is set before the scale, because how fast it must run depends on its length. The
// sprite counts in seconds, hence the division.
void Player::showFor(std::string_view animation, Millis time) {
    sprite.setAnimation(animation);
    sprite.setTimeScaleBySpendTime(time / 1s);
    sprite.play(1);
    keepInStep(sprite);
}

// With an empty name `onComplete` is not called either, so nothing may wait for it. Otherwise the
// sprite removes itself first, and the callback no longer finds it among the extras.
void Player::playAni(std::string_view name, double seconds, std::function<void()> onComplete) {
    if (name.empty()) return;
    AnimatedSprite& ani = addSprite(extraAnis_, game().commonSpriteData);
    ani.xScale = direction_;
    ani.setAnimation(name);
    if (seconds > 0) ani.setTimeScaleBySpendTime(seconds);
    ani.play(1, [&ani, onComplete = std::move(onComplete)] {
        ani.removeSelf();
        if (onComplete) onComplete();
    });
}

void Player::addBGAni(std::string_view name, Depth depth) {
    if (name.empty()) return;
    addSprite(depth == Depth::front ? frontAnis_ : backAnis_, game().commonSpriteData).play(name);
}

// Takes off each sprite showing that name, at either depth, so an animation that was added twice
// goes with one call.
void Player::removeBGAni(std::string_view name) {
    for (const Group* group : {&backAnis_, &frontAnis_}) {
        forEachSprite(*group, [&](AnimatedSprite& ani) {
            if (ani.currentAniName() == name) ani.removeSelf();
        });
    }
}

int Player::addDelegate(std::function<void(const DelegateEvent&)> delegate) {
    delegates_.push_back(std::move(delegate));
    return static_cast<int>(delegates_.size());
}

// The slot is emptied and not erased, because erasing would shift the positions handed out to
// others. After the second of three is removed, the third is still 3 and the next one added gets
// 4.
void Player::removeDelegate(int position) {
    if (position >= 1 && position <= std::ssize(delegates_)) delegates_[position - 1] = nullptr;
}

// The count is taken beforehand, so a delegate added during the round waits for the next event.
// Going by index holds even if such an addition reallocates the vector.
void Player::triggerDelegate(DelegateEvent event) {
    const auto count = std::ssize(delegates_);
    for (event.id = 1; event.id <= count; ++event.id) {
        if (const auto delegate = delegates_[event.id - 1]) delegate(event);  // a copy: it may remove itself
    }
}

}  // namespace bw
