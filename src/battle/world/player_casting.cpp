// The hero's skills: a preparation, and then the buff, the bullets or the heal.
#include "battle/world/obj_player.h"

#include "battle/world/coded_ids.h"
#include "battle/world/gameengine.h"
#include "state/context.h"

namespace bw {
namespace {

constexpr Millis kZoomTime = 150ms;

}  // namespace

// Refused during another cast, a whirl or death. An attack isn't in the list, so a cast may break
// into it.
bool Player::cast(const SkillRow& skill) {
    using enum ActionState;
    if (action_.inState(castPrepare, castBegin, castEnd, ActionState::whirl, dead)) return false;
    ctx().mgr_plugin.hapticFeedback();
    // Set before the switch, which runs the new state's handler at once. The pointer is read again
    // in `releaseCast`, so the row must outlive the whole cast.
    skillData_ = &skill;
    action_.switchState(castPrepare);
    return true;
}

void Player::zoomIn(Millis time) {
    ge.focusScale(time, {1.5, 1.5}, {-cst::CAMERA_OFFSET_X, 40});
}

void Player::prepareCast() {
    const SkillRow& skill = *skillData_;
    const Millis preparation = 1s * skill.prepare_time;
    zoomIn(kZoomTime);
    // Passing his own direction makes `stopWalk` accept the stop whichever way he faces.
    stopWalk(direction_);
    if (!skill.player_prepare_ani.empty()) showFor(skill.player_prepare_ani, preparation);
    game().audio(skill.snd_begin);
    // Kept for the bullets of `releaseCast`, as touching a monster may turn him during the
    // preparation. The push below uses the direction at its own time instead.
    castDir_ = direction_;
    prepareEndTime_ = game().getTimer() + preparation;
    playAni(skill.prepare_eff, skill.prepare_time, [this, &skill] {
        push({skill.x_force * direction_, skill.y_force});
    });
}

void Player::releaseCast() {
    const SkillRow& skill = *skillData_;
    const Skills& learned = record().skills;
    const Stats& stats = record().stats;
    game().audio(skill.snd_end);
    if (!skill.player_ani.empty()) show(skill.player_ani, 1);
    faceDirection();
    playAni(skill.begin_eff);

    if (skill.type == SkillType::buff) {
        if (skill.target == "player" && !skill.buff.empty())
            addBuff(skill.buff, *this, Millis(learned.getSkillParam2(skill.id)));
    } else if (skill.type == SkillType::bullets) {
        for (const std::string& bullet : skill.bullets)
            fire(bullet, castDir_, tables().bulletData.at(bullet).delay);
    } else if (skill.id == skills::kHeal) {
        // With 200 max HP, a parameter of 15 and a spell attack of 12, this heals 30 + 12 = 42.
        gainHP(percentOf(stats.getMaxHP(), learned.getSkillParam1(skill.id)) + stats.getSpellAtk());
        ge.onEvent(event::UpdateHud{});
    }
    // Outside the chain above, so it also applies when the skill's type has already given a buff
    // or bullets. The value is replaced rather than added to: a second cast refills the shield and
    // doesn't stack it.
    if (skill.id == skills::kShield)
        shield = percentOf(stats.getSpellAtk(), learned.getSkillParam1(skill.id));
}

// Undoes the zoom that `prepareCast` began, in the same time.
void Player::endCast() {
    action_.switchState(ActionState::idle);
    ge.restoreScale(kZoomTime);
}

void Player::endWhirl() {
    // A late call must not reset a hero who has since died or gone over to another action.
    if (!action_.inState(ActionState::whirl)) return;
    reset();
    walk(1);
}

}  // namespace bw
