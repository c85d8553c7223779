/// What lies behind a `Body`. Only this folder includes it, so that Box2D stays out of the game.
#pragma once

#include "platform/physics/body.h"

#include <box2d/box2d.h>

namespace bw {

/// Content units to Box2D's metres and back.
struct Metric {
    double scale;

    b2Vec2 toMetres(Point p) const {
        return {static_cast<float>(p.x / scale), static_cast<float>(p.y / scale)};
    }
    Point toUnits(b2Vec2 v) const { return Point{v.x, v.y} * scale; }
};

struct BodyState final : Pending, std::enable_shared_from_this<BodyState> {
    BodyState(b2World& world, Metric units, Node& owner, BodyDef def, std::uint64_t number);

    static BodyState& of(b2Fixture* fixture);

    bool hearsOf(const BodyState& other) const;

    /// A sensor that hears nothing and that only its node moves, as most of a crowd are.
    bool isPassive() const;

    /// Around a step: the body goes where the node was put, and the node as far as the body went.
    void followNode();
    void moveNode();

    Metric metric;
    Node& node;  ///< Alive while this is active.
    std::vector<std::string> notices;
    std::function<void(const Contact&)> onContact;
    std::uint64_t serial;
    b2Body* body;
    Point placed;  ///< The node's position when the two last agreed.
    b2Vec2 beforeStep{};
    bool pushed = false;  ///< A force waits for the next step.

private:
    void onCancelled() override { body->GetWorld()->DestroyBody(body); }
};

}  // namespace bw
