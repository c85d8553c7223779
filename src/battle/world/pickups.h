/// What a monster leaves behind. It flies to the ground ahead, waits a little, and is then drawn to the hero,
/// who takes it by touching it.
#pragma once

#include "battle/world/actor.h"

namespace bw {

struct ItemRow;

class Pickup : public Actor {
public:
    /// Only the first time counts.
    virtual void get() = 0;
    void step() override;

protected:
    /// Its body is a square that stands on its position.
    Pickup(GameEngine& engine, std::string bodyId, Point from, BodyType type, double side);

    bool isGot_ = false;

private:
    int waitTime_ = 0;  ///< In world frames.
    Handle arc_;
};

/// One that the hero passes is lost.
class Coin final : public Pickup {
public:
    Coin(GameEngine& engine, Point from, double amount);

    void get() override;
    void step() override;

private:
    void onPauseChanged() override { keepInStep(sprite_); }

    double amount_;
    AnimatedSprite& sprite_;
};

/// It follows the hero until it is taken, and is lost if the bag is full then.
class DroppedItem final : public Pickup {
public:
    /// `idx` tells apart the places of a map at which a once-only item drops.
    DroppedItem(GameEngine& engine, Point from, std::string itemId, int idx);

    /// False for an unknown item, and for a once-only item that has been taken on this map.
    static bool canDrop(const GameEngine& engine, const std::string& itemId, int idx);

    const std::string& itemId() const { return itemId_; }
    void get() override;

private:
    std::string itemId_;
    int idx_;
    const ItemRow& itemData_;
    Image& sprite_;
};

}  // namespace bw
