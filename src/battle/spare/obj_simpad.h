/// A simple platform character driven by a pad: it walks left or right, jumps twice at most, and stands on
/// the world's steps when it comes down on them. No stage of ours makes one. It runs in every world frame.
#pragma once

#include "battle/spare/world_frames.h"
#include "battle/world/actor.h"

namespace bw {

enum class PadState { none = -1, stand = 0, walk = 1, hurt = 2, hurtInvincible = 3 };

class SimPad final : public Actor {
public:
    static constexpr double kWalkSpeed = 100;
    static constexpr double kJumpVelocity = -320;  ///< Up is negative.
    static constexpr Size kRect{16, 48};

    explicit SimPad(GameEngine& engine);

    PadState state = PadState::stand;
    PadState lastState = PadState::stand;
    int dir = 0;
    bool isJumping = false;
    int jumpTimes = 1;
    bool doubleJumpAvaliabled = true;
    Millis beginTime{};

    void changeState(PadState next);
    bool inState(std::initializer_list<PadState> states) const;

    void walk(int direction);
    void jump();
    void stand();

    /// Each of the world's steps is solid while the character comes down on it with a foot inside it.
    void checkStepTerrain();
    void step() override;

    AnimatedSprite& sprite;

private:
    void onStepContact(const Contact& contact);
    bool footInside(const Rect& area, double leftFootBelow) const;

    WorldFrames frames_{ge, [this] { step(); }};
};

}  // namespace bw
