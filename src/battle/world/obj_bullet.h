/// Every attack is a bullet: a swing, an arrow, a monster's bite, an explosion. Its row of the bullet table
/// says how it flies, what it touches, and what it does then.
#pragma once

#include "battle/world/fighter.h"

namespace bw {

class Emitter;
class Monster;
struct BulletRow;

class Bullet final : public Actor {
public:
    /// It starts at the row's offset from `at`, and faces `dir`.
    Bullet(GameEngine& engine, Fighter& owner, const BulletRow& row, Point at, int dir,
           std::optional<double> damageMul = {});

    const BulletRow& bulletData;

    void step() override;

private:
    void onPauseChanged() override;
    void onSilenced() override;
    void addLooks();
    void addSensor();
    bool isOutOfRange() const;

    /// Only the first time counts.
    void burst(Point at);

    void collision(const Contact& contact);
    double rollDamage() const;
    Hit rollHit() const;
    Ref<Node> caster() const { return owner_ ? Ref<Node>(*owner_) : Ref<Node>(); }
    void hitMonster(Monster& monster);
    void hitHero();
    void steal();

    Ref<Fighter> owner_;
    const int facing_;
    const int ownerLevel_;
    std::optional<double>
        monsterAtk_;  ///< Of a monster's bullet: its attack then, should the monster go first.
    double damageFactor_;
    double skillPercent_ = 100;
    Point start_;
    Point fromOwner_;  ///< Where it started, from its owner.
    bool exploded_ = false;

    AnimatedSprite& sprite_;
    Ref<AnimatedSprite> beginEffect_;  ///< This and the next stay behind in the world.
    Ref<Emitter> emitter_;
};

}  // namespace bw
