/// How blows are dealt: skills, the buffs that last, and the bullets that every attack is made of.
#pragma once

#include "platform/base/time.h"
#include "state/tables/enum_names.h"

#include <string>
#include <vector>

namespace bw {

/// Written "x,y,w,h": the box's centre, from its owner's position, and its size.
struct HitRect {
    double x = 0;
    double y = 0;
    double w = 10;
    double h = 10;

    bool operator==(const HitRect&) const = default;
};

/// The kind of weapon that a skill asks for, as in "tip.need_<range>_weapon".
enum class WeaponRange { any, melee, long_, spell };
constexpr auto namesOf(WeaponRange) {
    return enumNames("nan", "melee", "long", "spell");
}

enum class SkillType { buff, bullets, heal, passive };
constexpr auto namesOf(SkillType) {
    return enumNames("buff", "bullets", "heal", "passive");
}

struct SkillRow {
    static constexpr std::string_view kFile = "dat/skill.jsn";
    static constexpr std::string_view kNoun = "skill";

    std::string id;
    SkillType type = SkillType::passive;
    std::string icon;
    int level = 1;  ///< Of the hero, from which it can be raised and chosen.
    int max_level = 10;
    double cooldown = 0;  ///< Plays of the cool-down animation, which lasts a second.
    double mana = 0;
    std::string mana_model;     ///< Read at the hero's level, and added to `mana`.
    double param1 = 0;          ///< Its strength, mostly in per cent.
    double param1_upgrade = 0;  ///< For each level above the first.
    double param2 = 0;          ///< Milliseconds by which the hero's buff outlasts `duration`.
    double param2_upgrade = 0;
    Millis duration{0};  ///< Of the buffs that name this skill.

    std::string target = "player";  ///< Only the hero can be given a skill's buff by casting.
    std::string buff;
    std::vector<std::string> bullets;
    WeaponRange range = WeaponRange::any;
    std::vector<std::string> hand_equip;  ///< Styles, one of which must be held; "hand_weapon" is any.
    std::vector<std::string> offhand_equip;

    double prepare_time = 0;         ///< Seconds.
    std::string player_prepare_ani;  ///< This and the next are animations of the body sprite.
    std::string player_ani;
    std::string prepare_eff;  ///< This and the next are animations of the common sprite.
    std::string begin_eff;
    std::string snd_begin;  ///< As the preparation begins.
    std::string snd_end;    ///< As the skill goes off.
    double x_force = 0;     ///< Pushes the hero when `prepare_eff` ends.
    double y_force = 0;
};

/// Before or behind the fighters; a map's layer may also stay where it was put.
enum class Depth { back, front, middle };
constexpr auto namesOf(Depth) {
    return enumNames("back", "front", "middle");
}

enum class HeadSpritePos { top, bottom };
constexpr auto namesOf(HeadSpritePos) {
    return enumNames("top", "bottom");
}

struct BuffRow {
    static constexpr std::string_view kFile = "dat/buff.jsn";
    static constexpr std::string_view kNoun = "buff";

    std::string id;
    std::string skill;  ///< If there is one, its duration and parameters hold instead of these.
    Millis duration{0};
    double interval = 0;  ///< Seconds between ticks, in whole tenths; 0 for none.
    double param1 = 0;
    double param2 = 0;
    std::string icon;
    std::string effect;  ///< Of the common sprite; loops on the hero.
    Depth effect_depth = Depth::back;
    std::string head_sprite;  ///< Of the common sprite; loops on the hero or a monster.
    HeadSpritePos head_sprite_pos = HeadSpritePos::top;
    std::string interval_effect;  ///< Of the bullet sprite; shown when a tick hurts a monster.
    bool player_whirl = false;    ///< The hero spins while it lasts.
};

/// Which of the hero's attacks a bullet deals. A number in the column is `fixed`.
enum class DamageKind { atk, long_, spell, fixed };
constexpr auto namesOf(DamageKind) {
    return enumNames("atk", "long", "spell", "fixed");
}

/// Whatever is given along x is mirrored for a bullet that faces left.
struct BulletRow {
    static constexpr std::string_view kFile = "dat/bullet.jsn";
    static constexpr std::string_view kNoun = "bullet";

    std::string id;
    DamageKind damage = DamageKind::atk;  ///< A monster's bullet deals the monster's attack instead.
    double fixed_damage = 0;              ///< The number in `damage`, if it holds one.
    std::string skill_param1;             ///< A skill whose `param1` scales the damage, in per cent.
    bool stolen_attack = false;           ///< A hit steals HP and MP.
    std::string buff;                     ///< Given to whoever is hit.

    // As the attack of a weapon or a monster.
    double atk_speed = 1;      ///< Attacks a second.
    double attack_range = 30;  ///< How near its owner comes before attacking.
    WeaponRange range = WeaponRange::melee;
    Millis delay{0};                 ///< From the hero's strike to the bullet.
    std::string prepare_player_ani;  ///< This and the next are animations of the body sprite.
    std::string player_ani;

    // Flight.
    HitRect hit_rect;
    double x_offset = 0;  ///< Where it starts, from its owner's feet.
    double y_offset = 0;
    double x_force = 0;  ///< Its first velocity, in units a second.
    double y_force = 0;
    double g_scale = 0;
    bool x_follow = false;  ///< Keeps its place beside its owner.
    bool y_follow = false;
    bool played_remove = false;  ///< Ends when `eff_sprite` has played once.

    // Hits. Bodies are named "monster", "player" and "terrain".
    std::vector<std::string> trigger_collision;  ///< The bodies that it acts on.
    bool is_multi_hit = false;                   ///< A hit does not end it.
    Millis target_traj_time{0};                  ///< With a height, knocks a monster up.
    double target_traj_x = 0;
    double target_traj_height = 0;
    double dir = 1;      ///< Of the knock-up: 1 away from the shooter, -1 towards it.
    double force_x = 0;  ///< Pushes the hero who is hit.
    double force_y = 0;
    bool is_explode = false;  ///< Bursts once: when played out, or on touching an `explode_trigger`.
    std::vector<std::string> explode_bullets;
    std::vector<std::string> explode_trigger;

    // Looks. The animations are the bullet sprite's.
    std::string eff_sprite;
    int play_loop = -1;            ///< Plays of `eff_sprite`; -1 for ever.
    std::string begin_eff_sprite;  ///< Once, where it starts.
    std::string hit_sprite;        ///< Once, on whoever is hit.
    double x_sprite_scale = 1;
    double y_sprite_scale = 1;
    double angle = 0;
    bool rotation = false;  ///< Turns by `rotation_degree` every frame.
    double rotation_degree = 0;
    std::string emitter;         ///< The particle type of its trail.
    std::string emitter_mirror;  ///< The same when it faces left.
    std::string sound;
};

}  // namespace bw
