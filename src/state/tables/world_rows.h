/// Where the hero goes and whom it meets there: stages, their maps, monsters and townsfolk.
#pragma once

#include "state/item_list.h"
#include "state/tables/body_rows.h"
#include "state/tables/combat_rows.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace bw {

struct StageRow {
    static constexpr std::string_view kFile = "dat/stage.jsn";

    int id = 0;
    std::string map;
    std::string bgm;
    int level = 1;  ///< Of its monsters.
    int min = 1;    ///< The size of a wave.
    int max = 1;
    std::vector<std::string> enemies;  ///< Equally likely; one that is named twice comes twice as often.
    int total_enemy = 5;               ///< Kills before the boss comes.
    std::string boss;
    ItemList dropitems;  ///< A monster picks one entry, whose count is its chance in per cent.

    // For the older stage browser.
    std::string icon;
    std::string scene;  ///< The map that it loads.
    std::string script;
};

/// The columns `layer1`, `layer1_speed` and so on.
struct MapLayer {
    std::string image;  ///< Empty: there is no such layer.
    double speed = 0;   ///< 0 stands still, 1 moves with the floor.
    Depth depth = Depth::back;
    double offx = 0;
    double offy = 0;
    std::string sprite;  ///< Of the common sprite; loops over each copy of the image.
    double sprite_offx = 0;
    double sprite_offy = 0;
};

/// Its images are files in `kImageFolder`; an empty name leaves that part out.
struct MapRow {
    static constexpr std::string_view kFile = "dat/map.jsn";
    static constexpr std::string_view kNoun = "map";
    static constexpr std::string_view kImageFolder = "images/map/";

    std::string id;
    std::string icon;
    std::string bg;
    std::string floor;
    double floor_width = 480;  ///< Of each of the three bodies that carry the hero.
    double floor_height = 40;
    double floor_offy = 0;  ///< From the ground to the top of the floor's image.
    std::array<MapLayer, 3> layers;
};

/// A stat is its own column plus the level model's column that its "_model" names.
struct MonsterRow {
    static constexpr std::string_view kFile = "dat/monster.jsn";
    static constexpr std::string_view kNoun = "monster";

    std::string id;
    std::string sprite;    ///< Its sprite data is "dat/<sprite>.jsn". Empty: it is a paper doll.
    BodyModel body_model;  ///< The doll's look.
    std::string sexual = "male";
    std::string ani_suffix;  ///< Follows the name of each of its animations.
    double scale = 1;        ///< Of the sprite and the hit box; it also slows the steps.
    HitRect hit_rect{0, -12, 20, 24};

    double hp = 1;
    std::string hp_model;
    double atk = 0;
    std::string atk_model;
    double coin = 0;
    std::string coin_model;
    bool is_boss = false;  ///< Solid, worth double experience, and its death wins the stage.
    ItemList items;        ///< A boss's loot; each count is a chance in per cent.

    double move_speed = 0.5;     ///< Units a frame.
    double alert_range_x = 150;  ///< It notices a hero who is nearer than this.
    double alert_range_y = 100;
    std::vector<std::string> bullets;  ///< Fired together. A doll has one, which gives its animations.
    int attack_trigger_begin = 1;      ///< The step of "attack" that fires them.
    int attack_trigger_end = 1;        ///< The step from which it winds down.
    int attack_delay = 0;              ///< Frames of rest after an attack, at the most.
    bool retreat_after_attack = false;
    double retreat_distance = 0;
    bool can_hit = false;        ///< Touching it hurts.
    bool can_hurt_stop = false;  ///< It flinches when hit.
    bool can_traject = false;    ///< It can be knocked up.
    bool can_split = false;      ///< It dies into `split_monsters`.
    std::vector<std::string> split_monsters;

    std::string snd_attack;
    std::string snd_hit;
    std::string snd_die;
};

enum class NpcStyle { doll, static_ };
constexpr auto namesOf(NpcStyle) {
    return enumNames("doll", "static");
}

struct NpcRow {
    static constexpr std::string_view kFile = "dat/npc.jsn";
    static constexpr std::string_view kNoun = "npc";

    std::string id;
    NpcStyle style = NpcStyle::doll;
    std::string sprite;  ///< A static figure's sprite data is "dat/<sprite>.jsn".
    BodyModel body;      ///< A doll's look: `body_body`, `body_hair`, `body_face_modal` and so on.
    std::string ani_stand = "stand";
    std::string ani_talk = "stand";
    std::string particle;  ///< The type that it emits at the next two.
    double particle_x = 0;
    double particle_y = 0;
    std::string dialog;    ///< Text keys joined by "|", one a page.
    std::string callback;  ///< What follows the dialogue: "dreamland" or nothing.
    std::string callback_dialog;
    std::string sell;        ///< The item that it offers.
    std::vector<int> quest;  ///< The quests that it gives.
};

}  // namespace bw
