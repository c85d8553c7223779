/// A box in the physics world, tied to a node: each follows the other's position.
#pragma once

#include "platform/display/node.h"

namespace bw {

/// Two bodies meet only if at least one of them is dynamic, be they sensors or not.
enum class BodyType {
    dynamic,    ///< Falls, and is pushed by forces and by solid bodies.
    kinematic,  ///< Moves by its velocity alone.
    fixed,      ///< Static: moves only with its node.
};

enum class ContactPhase { began, ended };

struct Contact {
    ContactPhase phase;
    Node& self;
    Node& other;
};

/// Written with designated initialisers, in this order.
struct BodyDef {
    BodyType type = BodyType::dynamic;
    Size size;              ///< The box stays upright and ignores the node's scale and rotation.
    Point centre;           ///< Of the box, from the node's position.
    bool isSensor = false;  ///< Reports contacts but neither pushes nor is pushed.
    double density = 0;     ///< Kilograms a square metre. With 0 a body still falls, but drags nothing.
    double friction = 0;
    double bounce = 0;
    double gravityScale = 1;

    /// The ids of the nodes that `onContact` hears of; all when empty. A sensor's pairs that nobody hears
    /// of are not even tested, which is what keeps a crowd cheap. Give a node its id before its body.
    std::vector<std::string> notices;

    /// Called after the step, so it may do anything. A body that is removed ends its contacts silently.
    std::function<void(const Contact&)> onContact;
};

/// Owns the body. The body also goes with its node's `scope` and with its world; from then on, as for an
/// empty `Body`, the setters do nothing and the getters give zero.
class [[nodiscard]] Body {
public:
    Body() = default;

    explicit operator bool() const { return handle_.active(); }
    void remove() { handle_.cancel(); }

    /// Contacts under way end, and begin again where the new type allows.
    void setType(BodyType type);
    void setSensor(bool isSensor);
    bool isSensor() const;
    void setGravityScale(double scale);

    /// Content units a second. A resting body's is exactly 0.
    Point velocity() const;
    void setVelocity(Point velocity);

    /// In newtons, for the next step alone: the velocity changes by force / mass / 60 metres a second.
    void applyForce(Point force);
    double mass() const;  ///< Kilograms.

private:
    friend class PhysicsWorld;

    explicit Body(const std::shared_ptr<struct BodyState>& state);
    BodyState* live() const { return handle_.active() ? state_ : nullptr; }

    Handle handle_;
    BodyState* state_ = nullptr;
};

}  // namespace bw
