// A bullet's flight and looks.
#include "battle/world/obj_bullet.h"

#include "battle/world/gameengine.h"
#include "battle/world/obj_monster.h"
#include "state/context.h"

namespace bw {
namespace {

constexpr double kRangeInScreens = 2;

}  // namespace

// The owner's level, and a monster's attack, are copied now because `owner_` may be empty by the
// time the bullet hits. With an `x_offset` of 20 and `dir` -1 it starts 20 to the left of `at`.
Bullet::Bullet(GameEngine& engine, Fighter& owner, const BulletRow& row, Point at, int dir,
               std::optional<double> damageMul)
    : Actor(engine, bodies::kBullet), bulletData(row), owner_(owner), facing_(dir),
      ownerLevel_(owner.level()), damageFactor_(damageMul.value_or(1)),
      start_(at + Point{row.x_offset * dir, row.y_offset}), fromOwner_(start_ - owner.position()),
      sprite_(addSprite(*this, game().bulletSpriteData)) {
    setPosition(start_);
    xScale = dir;
    if (const auto* monster = dynamic_cast<const Monster*>(&owner)) monsterAtk_ = monster->getAtk();
    if (tables().skillData.contains(row.skill_param1))
        skillPercent_ = record().skills.getSkillParam1(row.skill_param1);
    game().audio(row.sound);
    addLooks();
    addSensor();
}

void Bullet::addLooks() {
    const BulletRow& row = bulletData;
    sprite_.xScale = row.x_sprite_scale;
    sprite_.yScale = row.y_sprite_scale;
    sprite_.rotation = row.angle;
    sprite_.play(row.eff_sprite, row.play_loop);

    // The bullet's own `xScale` mirrors its child `sprite_`, but this effect is added to the
    // world, so its scale has to carry `facing_` itself.
    if (!row.begin_eff_sprite.empty()) {
        beginEffect_ = ge.addASprite(game().bulletSpriteData, row.begin_eff_sprite, start_,
                                     {row.x_sprite_scale * facing_, row.y_sprite_scale}, 1);
    }
    if (!row.emitter.empty()) {
        // A bullet that flies left falls back on the plain emitter when the row names no mirrored
        // one.
        const bool mirrored = facing_ != 1 && !row.emitter_mirror.empty();
        emitter_ =
            ctx().platform.particles.addEmitter(ge.bulletLayer, mirrored ? row.emitter_mirror : row.emitter);
        emitter_->setPosition(start_);
        emitter_->start(AParticle::kDefaultRate);
    }
}

void Bullet::addSensor() {
    const BulletRow& row = bulletData;
    // Place and speed are given to the body as numbers, so `facing_` is multiplied in by hand:
    // facing left, a `hit_rect.x` of 10 becomes -10 and an `x_force` of 3 becomes -3.
    BodyDef def{.size = {row.hit_rect.w, row.hit_rect.h},
                .centre = {row.hit_rect.x * facing_, row.hit_rect.y},
                .isSensor = true,
                .gravityScale = row.g_scale,
                .notices = row.trigger_collision};
    // An empty list would make it hear of everything.
    if (!def.notices.empty()) def.onContact = [this](const Contact& contact) { collision(contact); };
    addBody(std::move(def));
    body.setVelocity({row.x_force * facing_, row.y_force});
}

void Bullet::step() {
    if (isPaused() || isEnd()) return;
    const BulletRow& row = bulletData;
    if (row.played_remove && sprite_.played() > 0) {
        end();
        burst({x - row.x_offset, y - row.y_offset});
    }
    if (emitter_) emitter_->setPosition(position());
    if (isOutOfRange()) end();
    if (row.rotation) sprite_.rotation += row.rotation_degree;
    // Each axis is tied on its own and keeps its starting distance from the owner, overriding what
    // the body's velocity did to it. Once the owner is gone, the bullet goes on from where it is.
    if (owner_ && row.x_follow) x = owner_->x + fromOwner_.x;
    if (owner_ && row.y_follow) y = owner_->y + fromOwner_.y;
}

// Measured from the starting point, not from the hero: on a stage 480 wide it may get 960 away on
// either side, and ends beyond that.
bool Bullet::isOutOfRange() const {
    const Size screen = ctx().platform.stage.size();
    return std::abs(x - start_.x) > kRangeInScreens * screen.width ||
           std::abs(y - start_.y) > kRangeInScreens * screen.height;
}

// `is_explode` is tested first, so only a bullet that can burst uses up its one chance. The pieces
// are bullets of the same owner, so without one there are none.
void Bullet::burst(Point at) {
    if (!bulletData.is_explode || std::exchange(exploded_, true) || !owner_) return;
    for (const std::string& piece : bulletData.explode_bullets)
        ge.addBullet({.owner = *owner_, .bulletId = piece, .at = at, .dir = facing_});
}

void Bullet::onPauseChanged() {
    keepInStep(sprite_);
    if (beginEffect_) keepInStep(*beginEffect_);
}

void Bullet::onSilenced() {
    if (emitter_) emitter_->removeSelf();
    if (beginEffect_) beginEffect_->removeSelf();
}

}  // namespace bw
