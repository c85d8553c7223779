// What a bullet does to whatever it touches.
#include "battle/world/obj_bullet.h"

#include "battle/world/coded_ids.h"
#include "battle/world/gameengine.h"
#include "battle/world/obj_monster.h"
#include "battle/world/obj_player.h"
#include "state/context.h"

namespace bw {

void Bullet::collision(const Contact& contact) {
    if (isEnd() || contact.phase != ContactPhase::began) return;
    const std::string& touched = contact.other.id;
    if (auto* monster = dynamic_cast<Monster*>(&contact.other)) {
        // A dead monster neither takes damage nor uses up the bullet, but its id can still set off
        // the explosion below.
        if (!monster->isDead()) hitMonster(*monster);
    } else if (&contact.other == ge.player()) {
        hitHero();
    } else if (touched == bodies::kTerrain) {
        end();
    }
    // This comes after the hit and does not ask `isEnd()` again, so a bullet that has just spent
    // itself can still burst.
    if (std::ranges::count(bulletData.explode_trigger, touched) > 0)
        burst({x, y + bulletData.hit_rect.h / 2});
}

double Bullet::rollDamage() const {
    // A value in `monsterAtk_` marks a monster's bullet. With `owner_` set, the attack is the one
    // the monster has at the moment of impact; otherwise the stored value stands in.
    if (monsterAtk_) return owner_ ? static_cast<const Monster&>(*owner_).getAtk() : *monsterAtk_;

    const Stats& stats = record().stats;
    // Both bounds are cut down first: an attack of 105 rolls between 94 and 115. Spells and fixed
    // damage have no such spread.
    const auto around = [this](double attack) {
        return random().between(floorToInt(percentOf(attack, 90)), floorToInt(percentOf(attack, 110)));
    };
    switch (bulletData.damage) {
    case DamageKind::atk: return around(stats.getAtk());
    case DamageKind::long_: return around(stats.getLongAtk());
    case DamageKind::spell: return stats.getSpellAtk();
    case DamageKind::fixed: break;
    }
    return bulletData.fixed_damage;
}

Hit Bullet::rollHit() const {
    // The factor multiplies and the percentage follows: 40 with a factor of 1.5 at 150 percent
    // gives 90.
    return {.damage = percentOf(rollDamage() * damageFactor_, skillPercent_),
            .fromLevel = ownerLevel_,
            .hitSprite = bulletData.hit_sprite,
            .at = position()};
}

void Bullet::hitMonster(Monster& monster) {
    const BulletRow& row = bulletData;
    Hit hit = rollHit();
    if (row.stolen_attack) steal();
    hit.critical = record().stats.mathCritical();
    monster.hurt(hit);
    if (row.target_traj_time > 0ms && row.target_traj_height > 0)
        monster.traject(row.target_traj_time, row.target_traj_x, row.target_traj_height, row.dir * facing_);
    // `end()` only sets a flag, so the row and the caster can still be used for the buffs below,
    // while `collision` turns further contacts away.
    if (!row.is_multi_hit) end();

    // The passive skill counts only with the right equipment in both hands, and its buff comes on
    // top of the bullet's own.
    if (record().skills.hasPassive(skills::kTwinBlades)) {
        const SkillRow& skill = tables().skillData.at(skills::kTwinBlades);
        if (hero().holds(EquipSlot::hand, skill.hand_equip) &&
            hero().holds(EquipSlot::offhand, skill.offhand_equip))
            monster.addBuff(skill.buff, hero());
    }
    if (!row.buff.empty()) monster.addBuff(row.buff, caster());
    ge.onEvent(event::UpdateHud{});
}

void Bullet::steal() {
    const Stats& stats = record().stats;
    if (stats.getHPStolen() > 0) hero().gainHP(stats.getHPStolen());
    if (stats.getMPStolen() > 0) hero().gainMP(stats.getMPStolen());
}

void Bullet::hitHero() {
    const BulletRow& row = bulletData;
    Stats& stats = record().stats;
    // Dodge is asked before block. Either one leaves early, so there is no damage, push or buff,
    // and the bullet is not ended here.
    if (stats.mathDodge()) return ge.throwLabel(LabelColor::green, "DODGE!", position(), facing_);
    if (stats.mathBlock()) return ge.throwLabel(LabelColor::green, "BLOCK!", position(), facing_);

    Hit hit = rollHit();
    hit.direction = facing_;
    hero().hurt(hit);
    // The sideways force turns with the bullet's facing, the vertical one does not.
    if ((row.force_x != 0 || row.force_y != 0) && !stats.isBuffed(buffs::kAnvil))
        hero().push({row.force_x * facing_, row.force_y});
    if (!row.is_multi_hit) end();
    if (!row.buff.empty()) hero().addBuff(row.buff, caster());
}

}  // namespace bw
