/// Boxes that fall, slide and touch, in content units. It steps once a frame, before tweens and the game.
#pragma once

#include "platform/base/event_loop.h"
#include "platform/physics/body.h"

namespace bw {

/// A body lies at its node's `x` and `y`, whatever the node's parent does: keep the nodes in one group,
/// and move that group as a camera. Boxes have a skin: they touch from 0.02 m apart, and a solid one
/// rests about 0.015 m above what carries it.
class PhysicsWorld {
public:
    /// Paused at first. `gravity` is in metres a second squared, and `scale` in content units a metre.
    explicit PhysicsWorld(EventLoop& loop, Point gravity = {0, 9.8}, double scale = 90);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// Not counted. The contacts of a step all arrive, even if one of them pauses the world.
    void start();
    void pause() { stepping_.cancel(); }
    bool isRunning() const { return stepping_.active(); }

    void setGravity(Point gravity);

    /// The contacts of a step arrive by the age of their older body and then of the younger, and each goes
    /// to the older first. Throws `std::invalid_argument` for a place or size that is not finite.
    Body addBody(Node& node, BodyDef def);

    /// Keeps two points, one fixed to each body and given where they are now, at their present distance.
    /// The two bodies no longer touch each other. The joint also ends with either of them.
    Handle addDistanceJoint(Body& a, Body& b, Point anchorA = {}, Point anchorB = {});

    std::size_t bodyCount() const;

private:
    class Simulation;

    EventLoop& loop_;
    std::shared_ptr<Simulation> simulation_;  ///< Shared with the step, which may see the world go.
    Handle stepping_;
};

}  // namespace bw
