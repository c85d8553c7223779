// A monster's making: its look, its body and its stats.
#include "battle/world/obj_monster.h"

#include "battle/world/gameengine.h"
#include "battle/world/obj_player.h"
#include "state/context.h"

namespace bw {

// `addHpBar` prints `level_`, so `level_` must stay declared before `hpBar_`. The boss event comes
// last because it needs the HP that `rollStats` sets.
Monster::Monster(GameEngine& engine, const MonsterRow& row, int level)
    : Fighter(engine, bodies::kMonster, -1), monsterData(row), monsterId(game().monsterId++),
      sprite(addFigure()), level_(std::clamp(level, 1, tables().dataModelData.size())), hpBar_(addHpBar()),
      machine_({.change = [this](MonsterState, MonsterState state) { enter(state); },
                .update = [this](MonsterState state) { update(state); }}) {
    turnAround(-1);
    const HitRect box = hitBox();
    shadowSprite_.width = std::max(shadowSprite_.width, box.w);
    // A common monster is a sensor that others pass through, while a boss is solid and blocks the
    // way.
    addBody({.size = {box.w, box.h},
             .centre = {box.x, box.y},
             .isSensor = !row.is_boss,
             .density = 100,
             .friction = 10,
             .gravityScale = 0});
    // The longest reach among its bullets counts: ranges of 30 and 80 give 80.
    for (const std::string& bullet : row.bullets)
        attackRange_ = std::max(attackRange_, tables().bulletData.at(bullet).attack_range);
    rollStats();
    rollDrop();
    if (row.is_boss) ge.onEvent(event::BossHP{hp_, maxhp_});
}

AnimatedSprite& Monster::addFigure() {
    const auto addDoll = [this]() -> AnimatedSprite& {
        SprPlayer& doll = add<SprPlayer>(ctx());
        doll.dress(monsterData.body_model, monsterData.sexual);
        return doll;
    };
    AnimatedSprite& figure =
        isDoll() ? addDoll()
                 : addSprite(*this, ctx().asprite.newSpriteData("dat/" + monsterData.sprite + ".jsn"));
    figure.setAnimation("stand" + monsterData.ani_suffix);
    figure.setFrame(1);
    figure.setScale(monsterData.scale);
    return figure;
}

TuiNode& Monster::addHpBar() {
    TuiNode& bar = add(ctx().mgr_tui.loadtui("ui_monster_hp.tui"));
    bar.label("lblLevel").setTextParams(level_);
    // The y axis points down and the box is placed by its centre, so this is its top edge: a y of
    // -20 and a height of 40 put the bar at -40.
    bar.setPosition({0, hitBox().y - hitBox().h / 2});
    return bar;
}

HitRect Monster::hitBox() const {
    const HitRect& box = monsterData.hit_rect;
    const double scale = monsterData.scale;
    return {box.x * scale, box.y * scale, box.w * scale, box.h * scale};
}

// Each stat is the row's own value plus the level model's: 50 HP in the row and 200 in the model
// make 250. The speed loses up to 0.1, so 1 becomes 0.9 to 1.
void Monster::rollStats() {
    const MonsterRow& row = monsterData;
    const LevelRow& model = tables().dataModelData.at(level_);
    walkSpeed_ = row.move_speed - random().between(0, 10) * 0.01;  // so that a wave does not march in step
    exp_ = model.at(record().level.getMonsterExpModel());
    hp_ = maxhp_ = row.hp + model.at(row.hp_model);
    atk_ = row.atk + model.at(row.atk_model);
    coin_ = row.coin + model.at(row.coin_model);
    hpBar_.setProgress(hp_, maxhp_);
}

// One entry is drawn, and then its `count` serves as a percentage: with four entries, one whose
// count is 20 drops in about 5 of 100 monsters. An entry without a count drops nothing.
void Monster::rollDrop() {
    const ItemList& drops = tables().stageData.at(record().progress.getStage()).dropitems;
    if (drops.empty() || ge.nodrop) return;
    const ItemListEntry& drop = drops[random().between(1, static_cast<int>(drops.size())) - 1];
    if (random().between(1, 100) <= drop.count.value_or(0)) dropItem_ = drop.itemId;
}

void Monster::setInitPos(Point at) {
    setPosition(at);
    floorY_ = at.y;
}

void Monster::step() {
    if (isPaused() || isEnd()) return;
    // Nothing would ever slow a solid body that has been bumped, since it has no weight on the floor.
    if (monsterData.is_boss) body.setVelocity({});
    checkBuff();
    machine_.step();
}

// `direction` must be 1 or -1, since it is multiplied into the scale; `std::abs` keeps the size
// and discards the old side. The bar is mirrored twice, by its parent and by itself, which cancels
// out.
void Monster::turnAround(int direction) {
    direction_ = direction;
    xScale = std::abs(xScale) * direction;
    hpBar_.node().xScale = direction;  // so that it still reads from the left
}

// A positive x means that the monster stands to the right of the hero.
Point Monster::getDistanceWithPlayer() const {
    return position() - hero().position();
}

// The flag makes repeated calls harmless, so one monster adds at most 1 to the hero's count.
// Changing that count elsewhere would break the balance with `leaveReach`.
void Monster::enterReach() {
    if (!std::exchange(alreadyCollision, true)) hero().incCollision();
}

void Monster::leaveReach() {
    if (std::exchange(alreadyCollision, false)) hero().decCollision();
}

}  // namespace bw
