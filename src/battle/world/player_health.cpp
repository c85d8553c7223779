// What the hero loses and gains: hits, the shield, regeneration, death and what comes after.
#include "battle/world/obj_player.h"

#include "battle/world/coded_ids.h"
#include "battle/world/gameengine.h"
#include "state/context.h"

namespace bw {
namespace {

constexpr int kSecondsBetweenRecoveries = 5;
constexpr double kRebornShare = 0.75;
constexpr Millis kDeathZoomTime = 15s;

}  // namespace

// The label and the `total_hurt` sum take the damage before the shield, while HP and the `Hurt`
// event take what is left. With 30 damage and a shield of 20, the label shows -30 and the sum
// grows by 30, but HP falls by 10.
void Player::hurt(const Hit& hit) {
    const auto together = game().values.batch();
    const int labelDirection = hit.direction.value_or(direction_);
    double damage = damageTaken(hit);
    showHitSprite(hit, direction_);
    ge.throwLabel(LabelColor::red, "-" + numberText(damage), hit.at, labelDirection);
    if (damage > 0) game().values.add("total_hurt", damage);

    if (shield > 0) damage = absorb(damage, hit.at, labelDirection);
    // A hit that the shield takes whole makes no sound, shake or flash.
    if (damage > 0) {
        game().audio("hurt");
        ge.shake(kShakeFrames);
        flash(sprite);
    }
    effectDamage(damage);
    ge.onEvent(event::UpdateHud{});
    ge.onEvent(event::Hurt{damage});
}

// Zero for a dead or invulnerable hero, otherwise at least 1, even if the cuts reach 100. The cuts
// add up before they are applied: 10 and 30 leave 60% of the hit, so 50 becomes 30 before the
// level step.
double Player::damageTaken(const Hit& hit) const {
    const Skills& learned = record().skills;
    const Stats& stats = record().stats;
    if (isDead() || stats.isBuffed(buffs::kInvulnerable)) return 0;

    double cut = 0;
    if (learned.hasPassive(skills::kPlating)) cut += learned.getSkillParam1(skills::kPlating);
    if (stats.isBuffed(buffs::kAnvil)) cut += learned.getSkillParam1(skills::kAnvil);
    return std::max(1.0, withLevelStep(percentOf(hit.damage, 100 - cut), hit.fromLevel, level()));
}

double Player::absorb(double damage, Point at, int labelDirection) {
    if (const Skills& learned = record().skills; learned.hasPassive(skills::kShieldHeal)) {
        // Counted from the whole damage, not just from the part that the shield can hold.
        gainHP(percentOf(damage, learned.getSkillParam1(skills::kShieldHeal)));
        ge.onEvent(event::UpdateHud{});
    }
    // Returns what the shield couldn't hold: 30 against 20 absorbs 20 and leaves 10. When the
    // shield is used up it is subtracted from itself, so the comparison with 0 below is exact.
    const double absorbed = std::min(damage, shield);
    shield -= absorbed;
    ge.throwLabel(LabelColor::blue, "shield", at, labelDirection);
    if (shield == 0 && record().stats.isBuffed(buffs::kShield)) {
        removeBuff(buffs::kShield);
        ge.throwLabel(LabelColor::yellow, "Shield broken!", at, labelDirection);
        fire(bullets::kShieldBurst, direction_);
    }
    return damage - absorbed;
}

// The common way to lose HP, for hits and for poison. The death state is entered here, and the
// check at the top keeps a dead hero from entering it again; false tells the caller that nothing
// was taken.
bool Player::effectDamage(double amount) {
    if (isDead()) return false;
    Stats& stats = record().stats;
    stats.setHP(stats.getHP() - amount);
    if (stats.getHP() <= 0) action_.switchState(ActionState::dead);
    return true;
}

void Player::push(Point force) {
    // Old motion is cleared first, so the force has the same effect whether he was running,
    // falling or standing.
    body.setVelocity({});
    body.applyForce(force);
}

void Player::say(LabelColor color, const std::string& text, double rise) {
    ge.throwLabel(color, text, {x, y - rise}, -direction_);
}

void Player::gainHP(double amount) {
    Stats& stats = record().stats;
    stats.setHP(stats.getHP() + amount);
    say(LabelColor::yellow, "+" + numberText(amount) + "HP", 4);
}

void Player::gainMP(double amount) {
    Stats& stats = record().stats;
    stats.setMP(stats.getMP() + amount);
    say(LabelColor::blue, "+" + numberText(amount) + "MP");
}

void Player::regenerate() {
    // The slack lets a clock that is a hair short of a full second count as that second.
    const int second = floorToInt((ge.clock() + kTimeSlack) / 1s);
    // Many calls fall within one second, so the last one served is remembered: the first call in
    // second 10 recovers, the others in it are turned away, and the next turn is second 15.
    if (second % kSecondsBetweenRecoveries != 0 || second == lastMPRecoverTime_ || isDead()) return;
    lastMPRecoverTime_ = second;
    const Stats& stats = record().stats;
    if (stats.getMP() < stats.getMaxMP() && stats.getMPRecover() > 0) gainMP(stats.getMPRecover());
    if (stats.getHP() < stats.getMaxHP() && stats.getHPRecover() > 0) gainHP(stats.getHPRecover());
    ge.onEvent(event::UpdateHud{});
}

void Player::die() {
    game().values.add("summary_dead", 1);
    zoomIn(kDeathZoomTime);
    // The game is over when the animation has ended, not at the moment of death.
    show("die", 1, [this] { ge.onEvent(event::GameOver{}); });
}

void Player::reborn() {
    playAni("levelup");
    action_.switchState(ActionState::idle);
    Stats& stats = record().stats;
    // Three quarters of the maximum: 200 gives 150.
    stats.setHP(stats.getMaxHP() * kRebornShare);
    stats.setMP(stats.getMaxMP() * kRebornShare);
}

void Player::levelup() {
    playAni("levelup");
    ge.onEvent(event::Levelup{});
}

}  // namespace bw
