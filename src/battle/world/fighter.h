/// What the hero and the monsters share: a figure over its shadow, buffs, and the blows that they take.
#pragma once

#include "battle/world/actor.h"
#include "battle/world/obj_buff.h"

#include <cmath>

namespace bw {

/// Cut down to a whole number, as every gain and loss in battle is.
inline double percentOf(double amount, double percent) {
    return std::floor(amount * percent / 100);
}

struct Hit {
    double damage = 0;           ///< Before levels, cuts and shields.
    int fromLevel = 1;           ///< The attacker's; a monster takes the hero's by itself.
    std::string_view hitSprite;  ///< An animation of the bullet sprite, or none.
    Point at;
    std::optional<int> direction;  ///< Which way its labels fly; else the way that the hero faces.
    bool critical = false;         ///< Doubles it on a monster.
};

/// Its origin lies between its feet.
class Fighter : public Actor {
public:
    int direction() const { return direction_; }  ///< 1 faces right, -1 left.
    virtual int level() const = 0;
    virtual bool isDead() const = 0;
    virtual void hurt(const Hit& hit) = 0;

    /// Oldest first, one for each id.
    const std::vector<std::unique_ptr<Buff>>& buffArray() const { return buffArray_; }
    Buff* findBuff(std::string_view buffId) const;

    /// Updates the buffs, and drops those that are over.
    virtual void checkBuff();

    /// There is one place for it, and the end of any buff clears that.
    AnimatedSprite* headSprite() const { return headSprite_.get(); }
    const Image& shadowSprite() const { return shadowSprite_; }

protected:
    static constexpr int kShakeFrames = 10;

    Fighter(GameEngine& engine, std::string bodyId, int direction);

    /// Each level that the attacker is ahead adds a tenth of a point.
    static double withLevelStep(double damage, int attackerLevel, int targetLevel);

    Buff& startBuff(Buff::Spec spec);

    /// Empty when there is none of that id.
    std::unique_ptr<Buff> takeBuff(std::string_view buffId);
    virtual void onBuffExpired(const Buff& /*buff*/) {}

    AnimatedSprite& showHeadSprite(std::string_view animation);
    void removeHeadSprite();

    /// The higher above the floor, the smaller.
    void placeShadow();

    void showHitSprite(const Hit& hit, int facing);
    void flash(Node& figure);

    int direction_;
    double floorY_ = 0;
    Image& shadowSprite_;

private:
    std::vector<std::unique_ptr<Buff>> buffArray_;
    Ref<AnimatedSprite> headSprite_;
    Handle flash_;
};

}  // namespace bw
