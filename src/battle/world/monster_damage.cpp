// What is done to a monster: hits, buffs, knock-ups, and its death.
#include "battle/world/obj_monster.h"

#include "battle/world/coded_ids.h"
#include "battle/world/gameengine.h"
#include "battle/world/obj_player.h"
#include "platform/display/arc.h"
#include "state/context.h"

namespace bw {
namespace {

// Blows and the ticks of bleeding both go through `hurt`, which lowers the health and at zero only
// books the death. The payment is made in `payOut`, on entering `die`: experience, quest count,
// item and coin, and last the news to the listener. Stuns and knock-ups work by switching the
// state, so `switchTo` refuses them to the dead.
constexpr int kDropIndex = 999;  ///< All the monsters of a map share one mark for a once-only item.
constexpr Point kDropOffset{10, 0};
constexpr int kSplitSpread = 30;

bool stuns(const BuffRow& buff) {
    return buff.id == buffs::kStunned || buff.id == buffs::kFrozen;
}

}  // namespace

// With an attack of 50 and a skill parameter of 20, a weakened monster strikes with 50 - 10 = 40.
double Monster::getAtk() const {
    if (!isBuffed(buffs::kWeakened)) return atk_;
    return atk_ - atk_ * record().skills.getSkillParam1ByBuff(buffs::kWeakened) / 100;
}

void Monster::hurt(const Hit& hit) {
    if (hit.damage <= 0) return;
    // Comes before the test for death, so that a blow on a dying monster still shakes the screen.
    ge.shake(kShakeFrames);
    if (isDead()) return;

    const int away = hit.direction.value_or(hero().direction());
    // Clamped so that the step between the levels can never turn a blow into healing.
    double damage = std::max(0.0, withLevelStep(hit.damage, hero().level(), level_));
    game().audio(monsterData.snd_hit);
    showHitSprite(hit, away);
    flash(sprite);
    if (hit.critical) {
        // Doubled after the level step, so the label shows what is really taken off: 30 becomes
        // 60.
        damage *= 2;
        ge.throwLabel(LabelColor::yellow, "CRITICAL!", hit.at, away);
    }
    ge.throwLabel(LabelColor::white, numberText(damage), hit.at, away);
    hp_ -= damage;
    hpBar_.setProgress(hp_, maxhp_);

    using enum MonsterState;
    if (hp_ <= 0) {
        machine_.nextSwitchState(MonsterState::die);
    } else if (monsterData.can_hurt_stop &&
               machine_.inState(stand, walk, alert, attackCooldown, stunned, airborne)) {
        // The attack states before the cooldown and the retreat are not in the list, so a blow
        // costs health there but does not break them off.
        switchTo(MonsterState::hurt);
    }
}

void Monster::traject(Millis time, double distance, double height, double direction) {
    if (!monsterData.can_traject) return;
    switchTo(MonsterState::airborne);
    // It lands on its floor line even if it was in the air when struck. From x = 300, a distance
    // of 80 in direction -1 ends at 220.
    arc_ = moveAlongArc(
        ctx().platform.tweens, *this,
        {.time = time, .to = {x + distance * direction, floorY_}, .height = height, .onComplete = [this] {
             switchTo(MonsterState::stand);
         }});
}

void Monster::addBuff(std::string_view buffId, Ref<Node> caster, Millis durationAdd) {
    // A buff that is already running only starts over; the new caster and the added duration are
    // not used.
    if (Buff* running = findBuff(buffId)) return running->reset();
    if (caster.get() != &hero()) return;

    // Serves as both `onBegan` and `onUpdate`: a blow can move a stunned monster to `hurt` and on
    // to `stand`, and the next update stuns it again.
    const auto holdStill = [this](const BuffRow& row) {
        if (stuns(row)) switchTo(MonsterState::stunned);
    };
    const auto letGo = [this](const BuffRow& row) {
        removeHeadSprite();
        // Only a stun gives the state back. The end of a bleeding must not break off a walk or an
        // attack.
        if (stuns(row)) switchTo(MonsterState::stand);
    };
    const BuffRow& row = startBuff({.buffId = buffId,
                                    .caster = std::move(caster),
                                    .durationAdd = durationAdd,
                                    .onBegan = holdStill,
                                    .onInterval = std::bind_front(&Monster::bleed, this),
                                    .onUpdate = holdStill,
                                    .onClosed = letGo})
                             .buffData;
    if (row.head_sprite.empty()) return;
    AnimatedSprite& sign = showHeadSprite(row.head_sprite);
    // Up is negative: a bar at -50 and a sign 20 high give -50 - 10 - 4 = -64.
    if (row.head_sprite_pos == HeadSpritePos::top) sign.y = hpBar_.node().y - sign.drawnSize().height / 2 - 4;
}

void Monster::bleed(const BuffRow& buff, const SkillRow* skill) {
    if (isDead() || buff.id != buffs::kBleeding || !skill || skill->id != skills::kTwinBlades) return;
    // Over its whole length it deals the hero's attack once.
    const double ticks = std::max(1.0, skill->duration / 1s / buff.interval);
    Stats& stats = record().stats;
    // A duration of 5 s with a tick every 0.5 s makes 10 ticks, so an attack of 95 deals 9 each,
    // rounded down. Each tick draws its own critical.
    hurt({.damage = std::floor(stats.getAtk() / ticks),
          .hitSprite = buff.interval_effect,
          .at = position(),
          .critical = stats.mathCritical()});
}

void Monster::payOut() {
    machine_.cancelNextSwitch();  // a blow may have doomed it just before the boss's death did
    const auto together = game().values.batch();
    game().values.add("summary_killed", 1);
    record().quests.incQuestAccepted(monsterData.id);
    // As a sensor, the corpse no longer pushes against other bodies while it lies there.
    body.setSensor(true);
    leaveReach();
    record().level.addExp(monsterData.is_boss ? exp_ * 2 : exp_, [this] { hero().levelup(); });
    game().audio(monsterData.snd_die);
    show("die", 1);
    delayFrames_ = MONSTER_DIE_DELAY_FRAMES;
    if (dropItem_ && !monsterData.is_boss) ge.addItem(kDropIndex, position() + kDropOffset, *dropItem_);
    ge.addCoin(position() + kDropOffset, coin_);
    ge.onEvent(event::UpdateHud{});
    // Comes last, so that a listener who ends the battle here finds the kill, the quest and the
    // experience already counted.
    ge.onEvent(event::MonsterKilled{*this});
}

void Monster::split() {
    for (const std::string& kind : monsterData.split_monsters) {
        // `addMonster` takes x as a left edge, so the child is then placed anew, up to 30 to
        // either side of the parent's middle.
        if (Monster* child = ge.addMonster(kind, level_, x, floorY_))
            child->x = x + random().between(-kSplitSpread, kSplitSpread);
    }
    end();
}

}  // namespace bw
