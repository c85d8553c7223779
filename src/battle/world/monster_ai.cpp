// What a monster does in each of its states.
#include "battle/world/obj_monster.h"

#include "battle/world/coded_ids.h"
#include "battle/world/gameengine.h"
#include "battle/world/obj_player.h"
#include "state/context.h"

namespace bw {
namespace {

// Every state has two halves: `enter` does what happens once, such as choosing the animation, and
// `update` asks each frame whether to go on. An attack runs from prepare through fire, recover and
// end to the cooldown, then back to standing, directly or by way of a retreat. A dead monster
// fades or splits. Whatever its state, one that drops too far behind the hero is taken out or, if
// a living boss, moved ahead again.
constexpr double kLostBehind = 100;    ///< So far behind the hero, a monster is out of the fight.
constexpr double kNearestGap = 2;      ///< One that walks any closer has got past the hero,
constexpr double kComesAgainAt = 200;  ///< and comes again from this far ahead.
constexpr double kFadePerFrame = 0.05;

}  // namespace

// Once dead, a monster can only go on to fade, and once ended, nowhere. `hurt` therefore hands
// `die` to the machine itself and not to this method.
void Monster::switchTo(MonsterState state) {
    if (!isEnd() && (!isDead() || state == MonsterState::fade)) machine_.switchState(state);
}

void Monster::show(const std::string& animation, int loop, double timescale) {
    sprite.timescale = timescale;
    sprite.play(animation + monsterData.ani_suffix, loop);
    keepInStep(sprite);
}

void Monster::enter(MonsterState state) {
    switch (state) {
    case MonsterState::stand:
    case MonsterState::stunned: return show("stand");
    case MonsterState::alert:
        // The alert is played once in a monster's life; each later one turns into walking at once.
        return std::exchange(alerted_, true) ? switchTo(MonsterState::walk) : show("alert", 1);
    case MonsterState::walk: return show("walk", kForever, monsterData.scale);
    case MonsterState::attackPrepare: return show(isDoll() ? dollBullet().prepare_player_ani : "attack", 1);
    case MonsterState::attackFire: return fire();
    case MonsterState::attackCooldown:
        return monsterData.retreat_after_attack ? switchTo(MonsterState::retreat) : rest();
    case MonsterState::retreat:
        show("retreat", kForever, monsterData.scale);
        retreatStartX_ = x;
        // Monsters come at the hero from the right, so 1 faces away from it and `advance` then
        // backs off.
        return turnAround(1);
    case MonsterState::hurt: return show("hurt", 1);
    case MonsterState::die: return payOut();
    // Recover, end, airborne and fade choose no animation of their own, so the attack plays on
    // through its later stages.
    default: return;
    }
}

void Monster::update(MonsterState state) {
    placeShadow();
    // Comes before the `isEnd` test because falling behind can end the monster. With the hero at
    // 500, the limit is x = 400.
    if (x <= hero().x - kLostBehind) fallBehind();
    if (isEnd()) return;

    const auto goOnIf = [this](bool due, MonsterState next) {
        if (due) switchTo(next);
    };
    // Others can fire in the middle of their one attack animation. A doll has separate ones for
    // preparing and firing, so it waits for each to finish.
    const auto hasReached = [this](int step) { return !isDoll() && sprite.currentFrame() >= step; };
    switch (state) {
    case MonsterState::stand: return watch();
    case MonsterState::alert: return goOnIf(hasPlayed(), MonsterState::walk);
    case MonsterState::walk: return approach();
    case MonsterState::attackPrepare:
        return goOnIf(hasPlayed() || hasReached(monsterData.attack_trigger_begin), MonsterState::attackFire);
    case MonsterState::attackFire:
        return goOnIf(hasPlayed() || hasReached(monsterData.attack_trigger_end), MonsterState::attackRecover);
    case MonsterState::attackRecover: return goOnIf(hasPlayed(), MonsterState::attackEnd);
    case MonsterState::attackEnd: return goOnIf(hasPlayed(), MonsterState::attackCooldown);
    // Tested before it is lowered: a count of 3 lets go on the fourth update, a count of 0 on the
    // first.
    case MonsterState::attackCooldown: return goOnIf(attackDelayFrames_-- <= 0, MonsterState::stand);
    case MonsterState::retreat: return retreat();
    case MonsterState::hurt: return goOnIf(hasPlayed(), MonsterState::stand);
    case MonsterState::die:
        // A monster that was swept away fades even if it could split, or clearing the field would
        // fill it again.
        return monsterData.can_split && !sweptAway_ ? split()
                                                    : goOnIf(--delayFrames_ <= 0, MonsterState::fade);
    case MonsterState::fade: return fade();
    default: return;
    }
}

void Monster::fallBehind() {
    if (monsterData.is_boss && !isDead()) {
        x = hero().x + kComesAgainAt;  // without it the stage could not be won
        return;
    }
    leaveReach();
    end();
}

bool Monster::isFightOver() const {
    return hero().isDead() || hero().isVictory();
}

void Monster::watch() {
    if (isFightOver()) return;
    if (alerted_) switchTo(MonsterState::walk);
    const auto [dx, dy] = getDistanceWithPlayer();
    if (std::abs(dx) >= monsterData.alert_range_x || std::abs(dy) >= monsterData.alert_range_y) return;
    // `dx` is positive when the monster stands to the right of the hero, so both cases turn it
    // towards the hero.
    turnAround(dx > 0 ? -1 : 1);
    switchTo(MonsterState::alert);
}

void Monster::approach() {
    if (isFightOver()) switchTo(MonsterState::stand);
    const double dx = getDistanceWithPlayer().x;
    if (dx > kNearestGap) turnAround(-1);
    if (dx < kNearestGap) x = hero().x + kComesAgainAt;
    isInAttackRange(dx) ? switchTo(MonsterState::attackPrepare) : advance();
}

void Monster::advance() {
    // A rooted monster keeps its state and can still attack. If it is retreating, it stays in that
    // state until it can cover the distance.
    if (!isBuffed(buffs::kRooted)) x += direction_ * walkSpeed_;
}

const BulletRow& Monster::dollBullet() const {
    return tables().bulletData.at(monsterData.bullets.at(0));
}

void Monster::fire() {
    game().audio(monsterData.snd_attack);
    if (isDoll()) show(dollBullet().player_ani, 1);
    for (const std::string& bullet : monsterData.bullets)
        ge.addBullet({.owner = *this, .bulletId = bullet, .at = position(), .dir = direction_});
}

void Monster::rest() {
    const int longest = monsterData.attack_delay;
    // Takes off at most half, so that monsters do not strike in step: a delay of 60 and a draw of
    // 20 give 60 - 10 = 50 frames.
    attackDelayFrames_ = longest > 0 ? longest - random().between(1, longest) * 0.5 : 0;
    show("stand");
    // At the very same x there is no side to turn to, and it keeps the one it has.
    if (hero().x != x) turnAround(hero().x < x ? -1 : 1);
}

void Monster::retreat() {
    if (isFightOver()) switchTo(MonsterState::stand);
    advance();
    if (std::abs(x - retreatStartX_) <= monsterData.retreat_distance) return;
    switchTo(MonsterState::stand);
    turnAround(-1);
}

void Monster::fade() {
    alpha -= kFadePerFrame;
    // Repeated steps of 0.05 need not land exactly on 0, so anything under half a step counts as
    // gone. From full alpha that takes 20 frames.
    if (alpha > kFadePerFrame / 2) return;
    alpha = 0;
    end();
}

}  // namespace bw
