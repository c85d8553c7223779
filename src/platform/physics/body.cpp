/*
 * Makes a Box2D body with a single box fixture for a node and keeps the two in step. Around each
 * world step followNode carries the node's moves to the body, and moveNode carries the body's
 * motion back; `placed` tells a move made by others from one made here. The Body methods reach the
 * state through a handle and do nothing once it is cancelled.
 */
#include "platform/physics/body_state.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace bw {
namespace {

/// Box2D gives density 0 no mass at all: such a body would not fall, and would pin whatever is jointed to it.
constexpr double kLeastMass = 1e-6;

/// In metres. Box2D cannot weigh a box without area.
constexpr float kLeastSide = 0.002F;

/// Slower than this, in units a second, is the solver's noise, and would round down to -1.
constexpr double kStill = 0.01;

b2BodyType toBox2d(BodyType type) {
    if (type == BodyType::dynamic) return b2_dynamicBody;
    return type == BodyType::kinematic ? b2_kinematicBody : b2_staticBody;
}

}  // namespace

BodyState::BodyState(b2World& world, Metric units, Node& owner, BodyDef def, std::uint64_t number)
    : metric(units), node(owner), notices(std::move(def.notices)), onContact(std::move(def.onContact)),
      serial(number), placed(owner.position()) {
    const b2Vec2 position = metric.toMetres(placed);
    const b2Vec2 centre = metric.toMetres(def.centre);
    const b2Vec2 size = b2Abs(metric.toMetres({def.size.width, def.size.height}));
    // The sum is finite only if all three are, so one test does for them. It comes before
    // CreateBody, so a throw leaves nothing in the world.
    if (!(position + centre + size).IsValid()) {
        throw std::invalid_argument("the body of \"" + node.id + "\" has no finite place or size");
    }
    b2BodyDef bodyDef;
    bodyDef.type = toBox2d(def.type);
    bodyDef.position = position;
    bodyDef.fixedRotation = true;
    bodyDef.gravityScale = static_cast<float>(def.gravityScale);
    // `of` reads this back, so the state must keep its address as long as the body exists.
    bodyDef.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    body = world.CreateBody(&bodyDef);

    const b2Vec2 sides = b2Max(size, {kLeastSide, kLeastSide});
    b2PolygonShape box;
    box.SetAsBox(sides.x / 2, sides.y / 2, centre, 0);
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.isSensor = def.isSensor;
    // A box of 0.5 by 0.2 metres with density 0 gets 0.00001, and so weighs kLeastMass.
    fixture.density = static_cast<float>(std::max(def.density, kLeastMass / (sides.x * sides.y)));
    fixture.friction = static_cast<float>(def.friction);
    fixture.restitution = static_cast<float>(def.bounce);
    body->CreateFixture(&fixture);
}

BodyState& BodyState::of(b2Fixture* fixture) {
    return *reinterpret_cast<BodyState*>(fixture->GetBody()->GetUserData().pointer);
}

// Goes by the other node's id at the time of the call. Without onContact it is false for every
// node.
bool BodyState::hearsOf(const BodyState& other) const {
    return onContact && (notices.empty() || std::ranges::find(notices, other.node.id) != notices.end());
}

// Passive bodies are put to sleep, which in Box2D clears velocity and waiting forces; a body with
// either must not pass.
bool BodyState::isPassive() const {
    return !onContact && !pushed && body->GetFixtureList()->IsSensor() && !body->GetJointList() &&
           body->GetLinearVelocity() == b2Vec2_zero &&
           (body->GetGravityScale() == 0 || body->GetType() != b2_dynamicBody);
}

void BodyState::followNode() {
    if (node.position() != placed) {
        placed = node.position();
        if (const b2Vec2 to = metric.toMetres(placed); to.IsValid()) body->SetTransform(to, 0);
    }
    // Taken after SetTransform, or moveNode would count the jump to the node's place as motion.
    beforeStep = body->GetWorldCenter();
}

void BodyState::moveNode() {
    // The step has used up the force. This must precede the return below, or a body that stayed
    // put would count as pushed for good.
    pushed = false;
    // By the difference: far down an endless road Box2D's floats are too coarse to be the node's position.
    const b2Vec2 moved = body->GetWorldCenter() - beforeStep;
    if (moved == b2Vec2_zero) return;
    // The node gets the same value, so the next followNode sees no move and leaves the body's
    // transform alone.
    placed = placed + metric.toUnits(moved);
    node.setPosition(placed);
}

Body::Body(const std::shared_ptr<BodyState>& state) : handle_(state), state_(state.get()) {}

void Body::setType(BodyType type) {
    if (BodyState* state = live()) state->body->SetType(toBox2d(type));
}

void Body::setSensor(bool sensor) {
    if (!live() || sensor == isSensor()) return;
    b2Fixture& fixture = *state_->body->GetFixtureList();
    fixture.SetSensor(sensor);
    // The contact filter's answer depends on the sensor flag, and Box2D asks it again only when
    // told to.
    fixture.Refilter();
}

bool Body::isSensor() const {
    return live() && state_->body->GetFixtureList()->IsSensor();
}

void Body::setGravityScale(double scale) {
    if (BodyState* state = live()) state->body->SetGravityScale(static_cast<float>(scale));
}

Point Body::velocity() const {
    if (!live()) return {};
    const Point speed = state_->metric.toUnits(state_->body->GetLinearVelocity());
    // Each axis is judged alone: (0.004, -3) becomes (0, -3).
    return {std::abs(speed.x) < kStill ? 0 : speed.x, std::abs(speed.y) < kStill ? 0 : speed.y};
}

void Body::setVelocity(Point velocity) {
    if (BodyState* state = live()) state->body->SetLinearVelocity(state->metric.toMetres(velocity));
}

void Body::applyForce(Point force) {
    if (!live()) return;
    // Newtons are not content units, hence the scale of 1. `true` wakes the body; a sleeping one
    // would ignore the force.
    state_->body->ApplyForceToCenter(Metric{1}.toMetres(force), true);
    state_->pushed = true;
}

// Box2D gives 0 for a body that is not dynamic, too.
double Body::mass() const {
    return live() ? state_->body->GetMass() : 0;
}

}  // namespace bw
