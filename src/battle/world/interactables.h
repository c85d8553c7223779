/// What the hero does not fight but answers to when it touches it. Each kind sets the id by which the hero's
/// body notices it; whoever builds one adds it to the world and gives it a body. No map of ours has any.
#pragma once

#include "platform/physics/body.h"

namespace bw {

namespace bodies {
inline constexpr const char* kTrigger = "trigger";
inline constexpr const char* kNpc = "npc";
inline constexpr const char* kTrap = "trap";
inline constexpr const char* kProp = "prop";
inline constexpr const char* kDoor = "door";
inline constexpr const char* kStep = "step";
inline constexpr const char* kFloat = "float";
inline constexpr const char* kBox = "box";  ///< Any node; touching it hides the hint.
}  // namespace bodies

class Interactable : public Group {
public:
    Body body;

protected:
    explicit Interactable(std::string bodyId) { id = std::move(bodyId); }
};

class Trigger : public Interactable {
public:
    Trigger() : Interactable(bodies::kTrigger) {}

    std::string triggerId;
};

class Talker : public Interactable {
public:
    Talker() : Interactable(bodies::kNpc) {}

    std::string npcId;
    bool isEnabled = true;

    virtual void changeTalk() = 0;
    virtual void changeStand() = 0;
};

class Trap : public Interactable {
public:
    Trap() : Interactable(bodies::kTrap) {}

    double damage = 1;
};

class Prop : public Interactable {
public:
    Prop() : Interactable(bodies::kProp) {}

    virtual void get() = 0;
};

/// Counts only while it is visible.
class Door : public Interactable {
public:
    Door() : Interactable(bodies::kDoor) {}

    std::string doorId, nextMapID, nextDoorID;

    virtual void setActive(bool active) = 0;
};

/// A ledge that carries whoever comes down on it, and lets all others through. It must be in the world's
/// `steps`.
class Step : public Interactable {
public:
    explicit Step(std::string bodyId = bodies::kStep) : Interactable(std::move(bodyId)) {}

    Size size;  ///< Around its position.

    Rect area() const { return {x - size.width / 2, y - size.height / 2, size.width, size.height}; }
};

class MovingStep : public Step {
public:
    MovingStep() : Step(bodies::kFloat) {}

    /// How far it moves in a frame.
    virtual Point motion() const = 0;
};

}  // namespace bw
