/// A townsman in the field who talks, sells one thing, and gives and takes quests of the quest table's
/// `start_npc` and `end_npc`. No map of ours has one.
#pragma once

#include "battle/world/interactables.h"
#include "common/core/aparticle.h"

namespace bw {

class AnimatedSprite;
class GameEngine;
struct NpcRow;
struct QuestRow;

enum class NpcState { none = 0, questBegin = 1, questEnd = 2 };

class ObjNpc final : public Talker {
public:
    /// Its emitter goes with it.
    ObjNpc(GameEngine& engine, const std::string& id, Size size);

    const NpcRow& npcData;
    NpcState state = NpcState::none;
    std::optional<int> startQid, endQid;

    void talk();
    void updateQuestState();
    void removeSprite();

    void changeTalk() override;
    void changeStand() override;

    std::string dreamWeapon = "sword_1";  ///< What the hero wakes from the dream holding.

    /// Once the hero has broken the dream, holding the weapon that it woke with; until then, nothing.
    std::function<void()> onDreamBroken;

private:
    void talkWithNoQuest();
    /// The dream's townsman goes, the hero wakes armed, and once it has struck, the dream's last words.
    void breakTheDream();
    void waitForTheFirstBlow(bool striking = false);
    void offerQuest(const QuestRow& quest);
    void handIn(const QuestRow& quest);
    void say(const std::string& dialog, std::function<void()> then);
    void showState(std::string_view animation);

    GameEngine& ge_;
    AnimatedSprite* figure_ = nullptr;
    AnimatedSprite& stateSprite_;
    EmitterName emitter_;
};

}  // namespace bw
