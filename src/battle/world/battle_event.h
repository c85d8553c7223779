/// What the world tells the battle scene. Whatever an event refers to is good for the length of the call,
/// and a buff until it is reported removed.
#pragma once

#include <functional>
#include <string>
#include <variant>

namespace bw {

class Buff;
class Monster;

namespace event {

struct LoadBegan {};
struct Loaded {};  ///< The curtain is open.
struct Paused {};  ///< At every pause, also of a world that stands still.
struct Resumed {};
struct Shaking {};  ///< In every frame of a shake.
struct Shaked {};   ///< After the last of them.
struct Reborn {};
struct SkillChanged {};
struct UpdateHud {};
struct UpdateCoin {};
struct BuffUpdated {};  ///< In every frame, buffs or not.
struct Levelup {};
struct GameOver {};  ///< The hero has finished falling.

/// In every frame, walking or not.
struct UpdateDistance {
    int distance;
};

struct MonsterKilled {
    const Monster& monster;
};

struct BossHP {
    double hp, maxhp;
};

struct BuffAdded {
    const Buff& buff;
};

struct BuffRemoved {
    const Buff& buff;
};

struct Hurt {
    double damage;  ///< What got past the shield.
};

struct PlayerTriggered {
    std::string id;
};

/// What the action button of a pad would do now.
struct SimPadChanged {
    std::string pad_id = "a";
    std::string pad_type = "attack";
};

/// A line of help over the field, by its text key, until `HideHint`.
struct ShowHint {
    std::string text;
};
struct HideHint {};

/// The quest that teaches touching the field has been taken.
struct ShowTap {};

/// A townsman's quests have changed.
struct UpdateNpc {};

}  // namespace event

using BattleEvent =
    std::variant<event::LoadBegan, event::Loaded, event::Paused, event::Resumed, event::Shaking,
                 event::Shaked, event::Reborn, event::SkillChanged, event::UpdateHud, event::UpdateCoin,
                 event::BuffUpdated, event::Levelup, event::GameOver, event::UpdateDistance,
                 event::MonsterKilled, event::BossHP, event::BuffAdded, event::BuffRemoved, event::Hurt,
                 event::PlayerTriggered, event::SimPadChanged, event::ShowHint, event::HideHint,
                 event::ShowTap, event::UpdateNpc>;

using BattleListener = std::function<void(const BattleEvent&)>;

}  // namespace bw
