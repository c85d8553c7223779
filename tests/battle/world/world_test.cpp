/*
 * The constructor puts art and tables in place, the test may then alter them, and `create` turns
 * them into a running game whose events come back through `listen`. `start` adds a loaded stage on
 * top. The helpers that reach for the hero or for monsters work on the engine behind `ge`, which
 * is null until `create` has run.
 */
#include "battle/world/world_test.h"

namespace bw::test {

WorldTest::WorldTest() {
    writeResources();
    fillTables();
}

void WorldTest::writeResources() {
    for (const char* shipped :
         {"images/ui", "images/texture_items.png", "dat/texture_items.jsn", "fonts", "audio", "obj_tip.tui",
          "ui_preload.tui", "ui_monster_hp.tui", "ui_label.tui", "ui_label_yellow.tui", "ui_label_blue.tui",
          "ui_label_green.tui", "ui_label_red.tui"})
        borrowShipped(dir, shipped);
    dir.write("res/dat/particle.jsn", R"({"trail": {}, "trail_left": {}})");
    // The width of 100 matters to the tests that work out where the scrolled floor lies.
    writeBlankImage(dir, "images/map/strip.png", 100, 40);
    writeSprite(
        dir, "body",
        {"stand", "walk", "alert", "jump_up", "jump_down", "victory", "whirl", "die", "windup", "strike"});
    writeSprite(dir, "slime", {"stand", "walk", "alert", "retreat", "attack", "hurt", "die"});
    writeSprite(dir, "common", {"coin", "coin_blink", "levelup", "glow"});
    writeSprite(dir, "dust", {"dust_fore", "dust_small"});
    writeSprite(dir, "scene", {"exit", "enter"});
    writeSprite(dir, "bullet", {"spark"});
    writeSprite(dir, "weather", {});
}

void WorldTest::fillTables() {
    addSmallDoll(tables);
    tables.characterData.at(1).speed = 1.5;
    tables.characterData.at(1).skills = {};
    // The field has nothing but a floor and the cave nothing at all, so a test adds just the
    // background or layers that it is about.
    tables.mapData = {{.id = "field", .floor = "strip.png", .floor_width = 200}, {.id = "cave"}};
    tables.audioData = {{.id = "step", .v1_fn = "step", .loop = 0},
                        {.id = "hurt", .v1_fn = "click"},
                        {.id = "tune", .type = AudioType::bgm, .v1_fn = "meadow"}};

    for (const char* id : {"fist", "slash", "stab", "arrow"}) {
        BulletRow& weapon =
            addBullet({.id = id, .fixed_damage = 10, .prepare_player_ani = "windup", .player_ani = "strike"});
        // The arrow reaches 120 and the three other weapons 30, which gives tests a far and a near
        // attack.
        weapon.attack_range = weapon.id == "arrow" ? 120 : 30;
    }
    // It names the player as its target, because `addBullet` would otherwise aim it at monsters.
    // Without fixed damage its damage kind is left as the row has it.
    addBullet({.id = "bite",
               .attack_range = 40,
               .prepare_player_ani = "windup",
               .player_ani = "strike",
               .trigger_collision = {"player"}});

    const MonsterRow slime{.id = "slime",
                           .sprite = "sprite_slime",
                           .hp = 20,
                           .hp_model = "tens",
                           .atk = 12,
                           .bullets = {"bite"},
                           .attack_trigger_begin = 4,
                           .attack_trigger_end = 6,
                           .attack_delay = 10};
    // Each row is copied from the one before, so the king also has the dummy's 990 HP and alert
    // range of 0, and a change to the slime reaches all three.
    MonsterRow dummy = slime;
    dummy.id = "dummy";
    dummy.hp = 990;
    dummy.alert_range_x = 0;
    MonsterRow king = dummy;
    king.id = "king";
    king.is_boss = true;
    tables.monsterData = {slime, dummy, king};
}

// Fills in what a test leaves out: a positive `fixed_damage` selects the fixed kind, an empty
// target list means monsters, and a default hit rectangle gets a usable one. `played_remove` and
// `eff_sprite` are overwritten whatever the row says, so a test that needs other values sets them
// on the returned row.
BulletRow& WorldTest::addBullet(BulletRow row) {
    if (row.fixed_damage > 0) row.damage = DamageKind::fixed;
    if (row.trigger_collision.empty()) row.trigger_collision = {"monster"};
    if (row.hit_rect == HitRect{}) row.hit_rect = {25, -10, 50, 10};
    row.played_remove = row.x_force == 0;
    row.eff_sprite = "spark";
    return tables.bulletData.add(std::move(row));
}

// Slots count from 1, so slot 1 is `skills[0][0]`. The id is copied before the row is moved into
// the table. The level cannot be set yet, because the game has not read the tables; `create` does
// it from `taught_`.
SkillRow& WorldTest::teach(int slot, SkillRow skill) {
    tables.characterData.at(1).skills[0][slot - 1] = skill.id;
    taught_.push_back(slot);
    return tables.skillData.add(std::move(skill));
}

// The order matters: skill levels need the tables that `init` reads, and the refill comes after
// both so that the hero starts with full values. The engine is a child of `layerGame`, and `ge`
// merely points to it.
void WorldTest::create() {
    game.loadArt();
    game.init(tables);
    for (const int slot : taught_) rec.skills.setSkillLevel(slot, 1);
    stats.refill();
    ge = &layerGame.add<GameEngine>(ctx, layerGame);
    ge->init([this](const BattleEvent& event) { listen(event); });
}

void WorldTest::start() {
    create();
    ge->loadMap("field");
    framesUntil([this] { return heard<event::Loaded>() > 0; });
    // Drops the events of loading, so that `heard` counts from here and a later map switch can be
    // awaited by its own `Loaded`.
    events.clear();
}

// The event is stored first, then the buff is applied to the stats and the hero, and the test's
// own `onEvent` comes last, so it already sees the new state.
void WorldTest::listen(const BattleEvent& event) {
    events.push_back(event);
    if (const auto* added = std::get_if<event::BuffAdded>(&event)) {
        stats.setCurrentBuff(added->buff.id, true);
        if (added->buff.buffData.player_whirl) hero().whirl();
    } else if (const auto* removed = std::get_if<event::BuffRemoved>(&event)) {
        stats.setCurrentBuff(removed->buff.id, false);
        if (removed->buff.buffData.player_whirl) hero().endWhirl();
    }
    if (onEvent) onEvent(event);
}

// Needs a built stage, since `addMonster` returns null before that and the result is used at once.
// A negative gap puts the monster behind.
Monster& WorldTest::spawn(std::string_view kind, double gap, int level) {
    Monster& monster = *ge->addMonster(kind, level, 0, 0);
    monster.x = hero().x + gap;
    return monster;
}

void WorldTest::shoot(Fighter& owner, std::string_view bulletId) {
    ge->addBullet({.owner = owner, .bulletId = bulletId, .at = owner.position(), .dir = owner.direction()});
    frames(2);
}

// The condition is tested before each step, so one that already holds gives 0 and moves no frame.
// The limit turns an endless wait into an exception.
int WorldTest::framesUntil(const std::function<bool()>& done) {
    for (int count = 0; count < 60 * kFramesPerSecond; ++count) {
        if (done()) return count;
        platform.step();
    }
    throw std::runtime_error("what the test waits for never happens");
}

std::vector<std::string> WorldTest::labels() const {
    std::vector<std::string> texts;
    for (const auto& label : ge->labelLayer.children()) {
        // Labels at alpha 0 can still be children of the layer, so counting the children would
        // give too many.
        if (label->alpha > 0) texts.push_back(static_cast<TuiNode&>(*label).label("lblCaption").getText());
    }
    return texts;
}

}  // namespace bw::test
