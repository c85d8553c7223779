// The hero's automatic attack: a preparing half, the bullets, and a striking half.
#include "battle/world/obj_player.h"

#include "battle/world/coded_ids.h"
#include "battle/world/gameengine.h"
#include "battle/world/interactables.h"
#include "battle/world/obj_body_joint.h"
#include "state/context.h"

namespace bw {
namespace {

constexpr Millis kOffhandDelay = 200ms;

/// A passive skill that now and then puts another bullet in place of the weapon's.
struct WeaponSwap {
    std::string_view skill, bullet;
};

constexpr WeaponSwap kWeaponSwaps[] = {{skills::kPowerShot, bullets::kPowerShot},
                                       {skills::kRisingSpear, bullets::kRisingSpear}};

}  // namespace

// The old sensor goes before the new one is added, so that two ranges don't report the same
// monster.
void Player::resetAttackRange(double range) {
    if (bodyJoint_) bodyJoint_->removeSelf();
    bodyJoint_ = ge.groundLayer.add<AttackSensor>(*this, range);
}

// Facing returns to the walking direction, which `touchMonster` may have turned. From 2 monsters
// to 1 he stays as he is; from 1 to 0 he walks on. The count stops at 0, so a surplus call can't
// make it negative.
void Player::decCollision() {
    direction_ = heading_;
    collisionMonsterCount_ = std::max(0, collisionMonsterCount_ - 1);
    if (collisionMonsterCount_ == 0) walk(heading_);
}

bool Player::startAttack() {
    // Set even when he is busy, so that `chooseNextAction` or `land` starts the attack later. The
    // result tells whether he was idle.
    autoAttack_ = true;
    if (!isIdle()) return false;
    beginAttack();
    return true;
}

void Player::attack() {
    // While he touches a talker or an open door, the press is left to them and no blow is begun.
    if (isIdle() && !npc_ && !door_) beginAttack();
}

// On the ground the blow starts with its preparing half. In the air it goes straight to the
// strike, once until `land` clears `struckInThisFall_`.
void Player::beginAttack() {
    if (isOnGround()) {
        action_.switchState(ActionState::attackPrepare);
    } else if (!std::exchange(struckInThisFall_, true)) {
        action_.switchState(ActionState::attackBegin);
    }
}

void Player::chooseNextAction() {
    faceDirection();
    if (collisionMonsterCount_ == 0) {
        walk(heading_);
    } else if (autoAttack_) {
        action_.switchState(ActionState::attackPrepare);
    } else {
        showGait();
    }
}

// `share` is the part of a whole attack, which lasts one second divided by the attack speed. At
// speed 2, a share of 0.4 gives 200ms and the other 0.6 gives 300ms, so both halves make 500ms.
void Player::beginHalf(std::string_view animation, double share) {
    const Millis time = 1s * share / record().stats.getAtkSpeed();
    stateTimer_ = ge.clock() + time;
    showFor(animation, time);
}

void Player::prepareAttack() {
    beginHalf(record().equipment.getBullet().prepare_player_ani, cst::ATTACK_PREPARE_PERCENT);
}

void Player::strike() {
    const auto shoot = [this](const BulletRow& bullet, Millis delay) {
        fire(bullet.id, direction_, delay);
        game().audio(bullet.sound);
    };
    const BulletRow& hand = chooseHandBullet();
    std::string_view animation = hand.player_ani;
    shoot(hand, hand.delay);
    if (const BulletRow* offhand = record().equipment.getOffhandBullet()) {
        // The offhand's animation is used when the hand bullet has none, so one animation covers
        // both shots.
        if (animation.empty()) animation = offhand->player_ani;
        shoot(*offhand, kOffhandDelay);
    }
    // With no animation from either hand, the state timer keeps the value it had.
    if (!animation.empty()) beginHalf(animation, 1 - cst::ATTACK_PREPARE_PERCENT);
    faceDirection();
}

const BulletRow& Player::chooseHandBullet() {
    const Skills& learned = record().skills;
    const BulletRow* chosen = &record().equipment.getBullet();
    // Each swap is tried in turn and a later success replaces an earlier one, so if both succeed
    // the second is fired. The roll is made only for a learned skill whose weapon style is in
    // hand.
    for (const auto& [skill, bullet] : kWeaponSwaps) {
        if (learned.hasPassive(skill) && holds(EquipSlot::hand, tables().skillData.at(skill).hand_equip) &&
            random().between(1, 100) < learned.getSkillParam1(skill))
            chosen = &tables().bulletData.at(bullet);
    }
    return *chosen;
}

// False for an empty slot, and for an empty list of styles.
bool Player::holds(EquipSlot slot, const std::vector<std::string>& styles) const {
    const ItemRow* item = record().equipment.worn(slot);
    return item && std::ranges::count(styles, item->style) > 0;
}

void Player::fire(std::string_view bulletId, int dir, Millis delay) {
    ge.addBullet({.owner = *this, .bulletId = bulletId, .at = position(), .dir = dir, .delay = delay});
}

}  // namespace bw
