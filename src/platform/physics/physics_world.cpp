/*
 * Steps a Box2D world once a frame and reports contacts afterwards. In a step, bodies first follow
 * their nodes, the passive ones are put to sleep, Box2D runs, and the nodes follow their bodies.
 * Contacts that Box2D announces are only collected in `meetings_`, because its world is locked
 * during a step; they are then sorted and told to both sides, when handlers are free to change the
 * world.
 */
#include "platform/physics/physics_world.h"

#include "platform/physics/body_state.h"

#include <algorithm>

namespace bw {
namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

// Ends in one of two ways: its handle is cancelled and destroys the Box2D joint, or Box2D destroys
// that with a body and SayGoodbye cancels this.
struct Joint final : Pending {
    b2World* world = nullptr;
    b2Joint* joint = nullptr;  ///< Null once Box2D has destroyed it with one of its bodies.

    void onCancelled() override {
        if (joint) world->DestroyJoint(joint);
    }
};

}  // namespace

class PhysicsWorld::Simulation final : b2ContactListener, b2ContactFilter, b2DestructionListener {
public:
    explicit Simulation(double scale) : metric{scale} {
        world.SetAllowSleeping(false);  // `step` alone decides that
        world.SetContactListener(this);
        world.SetContactFilter(this);
        world.SetDestructionListener(this);
    }

    void step(EventLoop& loop) {
        // Box2D tests a pair only if one of the two is awake, and a fixed body never is. So passive bodies
        // can be spared the solver just as long as no fixed one listens for them.
        bool fixedListener = false;
        bodies.run([&](BodyState& each) {
            each.followNode();
            fixedListener |= each.onContact && each.body->GetType() == b2_staticBody;
        });
        // Needs a pass of its own, since any body in the first may turn out to be a fixed
        // listener.
        bodies.run([&](BodyState& each) { each.body->SetAwake(fixedListener || !each.isPassive()); });
        // The time step is fixed, however long the frame really took.
        world.Step(1.0F / kFramesPerSecond, kVelocityIterations, kPositionIterations);
        bodies.run([](BodyState& body) { body.moveNode(); });

        // Emptied first, because a handler may end contacts, by setType for instance, and so add
        // to `meetings_` during the loop. Those are told after the next step.
        auto met = std::exchange(meetings_, {});
        // By age of the bodies, not in Box2D's order: (3,7), (1,9), (1,4) are told as (1,4),
        // (1,9), (3,7). Being stable, the sort keeps an end and a new beginning of one pair in
        // order.
        std::ranges::stable_sort(
            met, {}, [](const Meeting& each) { return std::pair(each.older->serial, each.younger->serial); });
        for (const auto& [phase, older, younger] : met) {
            tell(loop, phase, *older, *younger);
            tell(loop, phase, *younger, *older);
        }
    }

    // Declared before the lists and so destroyed after them; their entries point into it.
    b2World world{b2Vec2_zero};
    Metric metric;
    PendingList<BodyState> bodies;
    PendingList<Joint> joints;
    std::uint64_t bodiesMade = 0;

private:
    struct Meeting {
        ContactPhase phase;
        std::shared_ptr<BodyState> older, younger;
    };

    static void tell(EventLoop& loop, ContactPhase phase, BodyState& self, BodyState& other) {
        // Asked anew for each call, as an earlier handler may have removed either body.
        if (!self.active() || !other.active() || !self.hearsOf(other)) return;
        loop.dispatch([&] { self.onContact({phase, self.node, other.node}); });
    }

    void note(ContactPhase phase, b2Contact& contact) {
        BodyState* older = &BodyState::of(contact.GetFixtureA());
        BodyState* younger = &BodyState::of(contact.GetFixtureB());
        if (!older->active() || !younger->active()) return;
        if (older->serial > younger->serial) std::swap(older, younger);
        // Shared ownership keeps both states in memory until the meeting is told, even if a body
        // is removed before.
        meetings_.push_back({phase, older->shared_from_this(), younger->shared_from_this()});
    }

    void BeginContact(b2Contact* contact) override { note(ContactPhase::began, *contact); }
    void EndContact(b2Contact* contact) override { note(ContactPhase::ended, *contact); }

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        const BodyState& one = BodyState::of(a);
        const BodyState& other = BodyState::of(b);
        // Solid pairs always meet. A pair with a sensor needs a listener on at least one side.
        return (!a->IsSensor() && !b->IsSensor()) || one.hearsOf(other) || other.hearsOf(one);
    }

    void SayGoodbye(b2Fixture*) override {}
    void SayGoodbye(b2Joint* gone) override {
        auto& joint = *reinterpret_cast<Joint*>(gone->GetUserData().pointer);
        // Must come before cancel, whose onCancelled would otherwise destroy the joint a second
        // time.
        joint.joint = nullptr;
        joint.cancel();
    }

    std::vector<Meeting> meetings_;
};

PhysicsWorld::PhysicsWorld(EventLoop& loop, Point gravity, double scale)
    : loop_(loop), simulation_(std::make_shared<Simulation>(scale)) {
    setGravity(gravity);
}

PhysicsWorld::~PhysicsWorld() {
    // The frame callback shares the simulation, so a handler may destroy this world in the middle
    // of a step. With the bodies cancelled, the meetings left over are skipped.
    simulation_->bodies.run([](BodyState& body) { body.cancel(); });
}

void PhysicsWorld::start() {
    if (isRunning()) return;
    stepping_ = loop_.onFrame([simulation = simulation_, &loop = loop_] { simulation->step(loop); },
                              FramePhase::physics);
}

void PhysicsWorld::setGravity(Point gravity) {
    simulation_->world.SetGravity(Metric{1}.toMetres(gravity));
}

Body PhysicsWorld::addBody(Node& node, BodyDef def) {
    Simulation& simulation = *simulation_;
    const auto state = std::make_shared<BodyState>(simulation.world, simulation.metric, node, std::move(def),
                                                   simulation.bodiesMade++);
    // The node's scope holds the handle too, so the body cannot outlast it.
    node.scope += simulation.bodies.add(state);
    return Body(state);
}

Handle PhysicsWorld::addDistanceJoint(Body& a, Body& b, Point anchorA, Point anchorB) {
    if (!a || !b || &a == &b) return {};
    // Both bodies must be where their nodes are now, as Initialize fixes the anchors relative to
    // them. It also takes the length from the anchors: at scale 100, (0, 0) and (0, 50) give 0.5
    // metres.
    a.state_->followNode();
    b.state_->followNode();
    auto joint = std::make_shared<Joint>();
    b2DistanceJointDef def;
    def.Initialize(a.state_->body, b.state_->body, simulation_->metric.toMetres(anchorA),
                   simulation_->metric.toMetres(anchorB));
    // Set before CreateJoint, which copies it into the joint for SayGoodbye to find.
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(joint.get());
    joint->world = &simulation_->world;
    joint->joint = joint->world->CreateJoint(&def);
    return simulation_->joints.add(std::move(joint));
}

std::size_t PhysicsWorld::bodyCount() const {
    return simulation_->bodies.activeCount();
}

}  // namespace bw
