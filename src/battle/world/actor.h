/// What the hero, the monsters, the bullets and the pickups have in common: a node of the world with a body,
/// which the world runs, pauses and in the end removes.
#pragma once

#include "common/core/asprite.h"
#include "platform/physics/body.h"

namespace bw {

class GameEngine;
class MgrGame;
class Player;
class Random;
struct Context;
struct RecPlayer;
struct Tables;

/// The ids by which bodies know each other, and by which the bullet table names them.
namespace bodies {
inline constexpr const char* kPlayer = "player";
inline constexpr const char* kMonster = "monster";
inline constexpr const char* kTerrain = "terrain";
inline constexpr const char* kBullet = "bullet";
inline constexpr const char* kCoin = "coin";
inline constexpr const char* kItem = "item";
}  // namespace bodies

class Actor : public Group {
public:
    GameEngine& ge;
    Body body;

    /// It does nothing more, and the next world frame removes it.
    bool isEnd() const { return isEnd_; }
    bool isPaused() const { return isPaused_; }

    /// One world frame.
    virtual void step() = 0;
    void pause();
    void resume();

protected:
    Actor(GameEngine& engine, std::string bodyId);

    void end() { isEnd_ = true; }

    /// For animations and sounds, which run on real time.
    virtual void onPauseChanged() {}
    void keepInStep(AnimatedSprite& sprite) const { isPaused_ ? sprite.pause() : sprite.resume(); }

    /// Each contact is one batch of the save.
    void addBody(BodyDef def);

    /// Not yet playing.
    AnimatedSprite& addSprite(Group& into, SpriteDataPtr data) const;

    Context& ctx() const;
    MgrGame& game() const;
    const Tables& tables() const;
    RecPlayer& record() const;
    Random& random() const;
    Player& hero() const;

private:
    bool isEnd_ = false;
    bool isPaused_ = false;
};

}  // namespace bw
