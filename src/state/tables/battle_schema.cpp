// What a battle is made of.
#include "state/tables/schema.h"

#include <fmt/format.h>

#include <cmath>

namespace bw::schema {
namespace {

// The one list of bodies that a bullet can meet, shared by its own collision and its explosion, so
// a new kind added here is accepted in both columns.
void bodies(const Cell& cell) {
    cell.oneOf({"monster", "player", "terrain"});
}

void flight(Columns& c, BulletRow& row) {
    c("hit_rect", row.hit_rect);
    c("x_offset", row.x_offset);
    c("y_offset", row.y_offset);
    c("x_force", row.x_force);
    c("y_force", row.y_force);
    c("g_scale", row.g_scale);
    c("x_follow", row.x_follow);
    c("y_follow", row.y_follow);
    c("played_remove", row.played_remove);
}

// The rule for explode_bullets takes the value of is_explode at the moment of the call, so
// is_explode has to be bound first. A bullet that explodes must name the bullets that it bursts
// into, and these come from the bullet table too.
void hits(Columns& c, BulletRow& row) {
    bodies(c("trigger_collision", row.trigger_collision));
    c("is_multi_hit", row.is_multi_hit);
    c("target_traj_time", row.target_traj_time);
    c("target_traj_x", row.target_traj_x);
    c("target_traj_height", row.target_traj_height);
    c("dir", row.dir);
    c("force_x", row.force_x);
    c("force_y", row.force_y);
    c("is_explode", row.is_explode);
    c("explode_bullets", row.explode_bullets).required(row.is_explode).in(c.tables.bulletData);
    bodies(c("explode_trigger", row.explode_trigger));
}

void looks(Columns& c, BulletRow& row) {
    c("eff_sprite", row.eff_sprite).required().animation(kBulletSprite);
    c("play_loop", row.play_loop).within(-1);
    c("begin_eff_sprite", row.begin_eff_sprite).animation(kBulletSprite);
    c("hit_sprite", row.hit_sprite).animation(kBulletSprite);
    c("x_sprite_scale", row.x_sprite_scale);
    c("y_sprite_scale", row.y_sprite_scale);
    c("angle", row.angle);
    c("rotation", row.rotation);
    c("rotation_degree", row.rotation_degree);
    c("emitter", row.emitter).particle();
    // The mirrored emitter is compulsory as soon as emitter names one, so a bullet with particles
    // has a set for either direction. With emitter empty it may stay empty as well.
    c("emitter_mirror", row.emitter_mirror).required(!row.emitter.empty()).particle();
    c("sound", row.sound).sound();
}

void behaviour(Columns& c, MonsterRow& row) {
    c("move_speed", row.move_speed).within(0);
    c("alert_range_x", row.alert_range_x).positive();
    c("alert_range_y", row.alert_range_y).positive();
    c("bullets", row.bullets).in(c.tables.bulletData);
    c("attack_trigger_begin", row.attack_trigger_begin).within(1);
    // The end is held against the begin bound just above, so these two must keep their order. With
    // a begin of 3, an end of 3 passes and an end of 2 does not.
    c("attack_trigger_end", row.attack_trigger_end).within(row.attack_trigger_begin);
    c("attack_delay", row.attack_delay).within(0);
    c("retreat_after_attack", row.retreat_after_attack);
    c("retreat_distance", row.retreat_distance).within(0);
    c("can_hit", row.can_hit);
    c("can_hurt_stop", row.can_hurt_stop);
    c("can_traject", row.can_traject);
    c("can_split", row.can_split);
    // Only a monster that can split has to name what it splits into, and can_split must be bound
    // before it is asked here.
    c("split_monsters", row.split_monsters).required(row.can_split).in(c.tables.monsterData);
}

/// Its figure, and every animation that its behaviour can call for.
void checkFigure(const Columns& c, const MonsterRow& row) {
    // Starts with the four animations that every monster needs, then grows with the row: one that
    // can be stopped by a hit adds "hurt", one that retreats adds "retreat". New behaviour that
    // plays another animation needs its name added here, or a figure without it would pass.
    Names animations{"stand", "alert", "walk", "die"};
    if (row.can_hurt_stop) animations.emplace_back("hurt");
    if (row.retreat_after_attack) animations.emplace_back("retreat");

    // A monster with a sprite of its own is drawn from its own file and needs a plain "attack"
    // there. The return keeps it from the rules for dolls below, which have no such file and take
    // their attack animations from their bullet.
    if (!row.sprite.empty()) {
        animations.emplace_back("attack");
        c.named("sprite", animations).animation(fmt::format("dat/{}.jsn", row.sprite), row.ani_suffix);
        return;
    }
    checkLook(c, "body_model", row.body_model);
    // A doll has exactly one bullet, because that bullet decides which animations its body plays.
    // The lookup below takes the first entry without asking whether there is one.
    c.named("bullets", row.bullets).required().atMost(1);

    const BulletRow& attack = c.tables.bulletData.at(row.bullets[0]);
    c.expect(!attack.prepare_player_ani.empty() && !attack.player_ani.empty(), "bullets",
             "a doll's bullet must name both of its animations");
    animations.insert(animations.end(), {attack.prepare_player_ani, attack.player_ani});
    c.named("body_model", animations).animation(kBodySprite, row.ani_suffix);
}

/// Only a boss's death ends a stage, and any boss's does.
void checkRank(const Columns& c, std::string_view column, const Names& ids, bool boss) {
    // An id that the monster table does not know passes here, as the in rule on the same column
    // answers for it. The message follows from what was wanted: where a boss is wanted, an
    // ordinary monster "is no boss"; where none is wanted, a boss "is a boss".
    for (const std::string& id : ids) {
        const MonsterRow* monster = c.tables.monsterData.find(id);
        c.expect(!monster || monster->is_boss == boss, column,
                 fmt::format("\"{}\" is {} boss", id, boss ? "no" : "a"));
    }
}

}  // namespace

// The type is bound early because it decides what else the row must have: a buff skill needs its
// buff, a bullets skill its bullets, and all but the passive ones an animation for the cast.
void describe(Columns& c, SkillRow& row) {
    c.named("id", row.id).text("", ".name").text("", ".desc");
    c("type", row.type);
    c("icon", row.icon).required().icon();
    c("level", row.level).within(1);
    c("max_level", row.max_level).within(1);
    c("cooldown", row.cooldown).within(0);
    c("mana", row.mana);
    c("mana_model", row.mana_model).levelColumn();
    c("param1", row.param1);
    c("param1_upgrade", row.param1_upgrade);
    c("param2", row.param2);
    c("param2_upgrade", row.param2_upgrade);
    c("duration", row.duration).within(0);

    c("target", row.target);
    c("buff", row.buff).required(row.type == SkillType::buff).in(c.tables.buffData);
    c("bullets", row.bullets).required(row.type == SkillType::bullets).in(c.tables.bulletData);
    c("range", row.range);
    c("hand_equip", row.hand_equip);
    c("offhand_equip", row.offhand_equip);

    // A cast ends when its animation has played, so it must have one.
    const bool cast = row.type != SkillType::passive;
    c("prepare_time", row.prepare_time).within(0);
    c("player_prepare_ani", row.player_prepare_ani).animation(kBodySprite);
    c("player_ani", row.player_ani).required(cast).animation(kBodySprite);
    c("prepare_eff", row.prepare_eff).animation(kCommonSprite);
    c("begin_eff", row.begin_eff).animation(kCommonSprite);
    c("snd_begin", row.snd_begin).sound();
    c("snd_end", row.snd_end).sound();
    c("x_force", row.x_force);
    c("y_force", row.y_force);
    // A passive skill has no button that could refuse, so it needs none of the texts below.
    if (!cast) return;

    // The texts with which its button refuses.
    c.named("hand_equip", fmt::to_string(fmt::join(row.hand_equip, ","))).text("itemdesc.");
    // The whole list makes one key, joined by commas in the order of the row: two kinds "a" and
    // "b" need the text "itemdesc.a,b", and "b,a" would be another key.
    c.named("offhand_equip", fmt::to_string(fmt::join(row.offhand_equip, ","))).text("itemdesc.");
    if (row.range != WeaponRange::any)
        c.named("range", std::string(nameOf(row.range))).text("tip.need_", "_weapon");
}

void describe(Columns& c, BuffRow& row) {
    c("skill", row.skill).in(c.tables.skillData);
    c("duration", row.duration);
    const SkillRow* owner = c.tables.skillData.find(row.skill);
    // The skill's duration counts when the buff has a known skill, and the buff's own only when it
    // has none. So a buff with 0 of its own passes if its skill has 8, while a skill with 0, which
    // its own row allows, fails here. The column named is the one where the number has to be
    // mended.
    c.named(owner ? "skill" : "duration", owner ? owner->duration : row.duration).within(1);

    c("interval", row.interval).within(0);
    // The remainder is the distance to the nearest whole number, on either side, so a product that
    // rounding leaves a hair below a whole is accepted like one a hair above. An interval of 0.3
    // gives 3 and passes; 0.25 gives 2.5, is half a step off and fails; 0 passes.
    c.expect(std::abs(std::remainder(row.interval * 10, 1)) < 1e-9, "interval", "must be in whole tenths");
    c("param1", row.param1);
    c("param2", row.param2);
    c("icon", row.icon).required().icon();
    c("effect", row.effect).animation(kCommonSprite);
    c("effect_depth", row.effect_depth);
    c("head_sprite", row.head_sprite).animation(kCommonSprite);
    c("head_sprite_pos", row.head_sprite_pos);
    c("interval_effect", row.interval_effect).animation(kBulletSprite);
    c("player_whirl", row.player_whirl);
}

void describe(Columns& c, BulletRow& row) {
    // One column fills two fields, the damage and the fixed damage.
    c("damage", Damage{row.damage, row.fixed_damage});
    c("skill_param1", row.skill_param1).in(c.tables.skillData);
    c("stolen_attack", row.stolen_attack);
    c("buff", row.buff).in(c.tables.buffData);
    c("atk_speed", row.atk_speed).positive();
    c("attack_range", row.attack_range).within(0);
    c("range", row.range);
    c("delay", row.delay).within(0);
    c("prepare_player_ani", row.prepare_player_ani).animation(kBodySprite);
    c("player_ani", row.player_ani).animation(kBodySprite);
    flight(c, row);
    hits(c, row);
    looks(c, row);
}

void describe(Columns& c, MonsterRow& row) {
    c.named("id", row.id).text("", ".name");
    // The same folder and ending are put together again in checkFigure, so a change to either has
    // to be made in both places.
    c("sprite", row.sprite).file("dat/", ".jsn");
    c("body_model", row.body_model);
    c("sexual", row.sexual).oneOf({"male", "female"});
    c("ani_suffix", row.ani_suffix);
    c("scale", row.scale).positive();
    c("hit_rect", row.hit_rect);
    c("hp", row.hp);
    c("hp_model", row.hp_model).levelColumn();
    c("atk", row.atk);
    c("atk_model", row.atk_model).levelColumn();
    c("coin", row.coin);
    c("coin_model", row.coin_model).levelColumn();
    c("is_boss", row.is_boss);
    c("items", row.items).items().within(1, 100);
    c("snd_attack", row.snd_attack).sound();
    c("snd_hit", row.snd_hit).sound();
    c("snd_die", row.snd_die).sound();
    behaviour(c, row);
    // The parts of a split must be ordinary monsters, or the death of one part would end the
    // stage.
    checkRank(c, "split_monsters", row.split_monsters, false);
    // Kept for the checking pass because it indexes the row's bullets and fetches a bullet that
    // must exist, whereas checkRank copes with ids that it cannot find.
    if (c.checking()) checkFigure(c, row);
}

void describe(Columns& c, StageRow& row) {
    const Tables& t = c.tables;
    c.named("id", row.id).in(t.dataModelData);  // idle rewards are read there
    // The number itself is part of the key: stage 3 needs the text "stage3.name".
    c.named("id", std::to_string(row.id)).text("stage", ".name");
    c("map", row.map).required().in(t.mapData);
    c("bgm", row.bgm).required().sound(AudioType::bgm);
    c("level", row.level).within(1).in(t.dataModelData);
    c("min", row.min).within(1);
    // Reads min as bound on the line before, so the two must stay in this order; equal values are
    // allowed.
    c("max", row.max).within(row.min);
    c("enemies", BarList{row.enemies}).required().in(t.monsterData);
    c("total_enemy", row.total_enemy).within(1);
    c("boss", row.boss).required().in(t.monsterData);
    c("dropitems", row.dropitems).items().within(1, 100);
    c("icon", row.icon).icon();
    c("scene", row.scene).in(t.mapData);
    c("script", row.script);
    checkRank(c, "enemies", row.enemies, false);
    // The boss is a single id, wrapped as a list of one so that the same check serves both
    // columns, here with the opposite demand.
    checkRank(c, "boss", {row.boss}, true);
}

void describe(Columns& c, MapRow& row) {
    c.named("id", row.id).text("map.", ".name");
    c("icon", row.icon).required().icon();
    c("bg", row.bg).file(MapRow::kImageFolder);
    c("floor", row.floor).file(MapRow::kImageFolder);
    c("floor_width", row.floor_width).positive();
    c("floor_height", row.floor_height).positive();
    c("floor_offy", row.floor_offy);

    int number = 0;
    // Columns are numbered from 1 in the order of the layers: the first takes "layer1",
    // "layer1_speed" and so on, the second "layer2". The number of layers in the row thus sets how
    // many groups of columns are described, and reordering them would change which column feeds
    // which layer.
    for (MapLayer& layer : row.layers) {
        const std::string stem = fmt::format("layer{}", ++number);
        c(stem, layer.image).file(MapRow::kImageFolder);
        c(stem + "_speed", layer.speed);
        c(stem + "_depth", layer.depth);
        c(stem + "_offx", layer.offx);
        c(stem + "_offy", layer.offy);
        c(stem + "_sprite", layer.sprite).animation(kCommonSprite);
        c(stem + "_sprite_offx", layer.sprite_offx);
        c(stem + "_sprite_offy", layer.sprite_offy);
    }
}

}  // namespace bw::schema
