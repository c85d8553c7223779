/// The hero in battle. It walks to the right and attacks by itself, and casts when told. It has no stats of
/// its own: each is read from the player record when it is needed.
#pragma once

#include "battle/world/fighter.h"
#include "battle/world/floating_labels.h"
#include "battle/world/statemachine.h"
#include "widgets/spr_player.h"

namespace bw {

class AttackSensor;
class Door;
class Monster;
class MovingStep;
class Talker;
enum class Depth;
enum class EquipSlot;
struct BulletRow;

enum class WalkState { none = -1, stand, walk };
enum class JumpState { onGround = -1, jumpBegin, jumpUp, jumpOnTop, fall };

enum class ActionState {
    idle = -1,  ///< About to walk on or to attack again.
    attackPrepare = 1,
    attackBegin,
    attackEnd,
    hurt,  ///< This and the next are never entered: the hero does not flinch.
    hurtEnd,
    dead,
    victory = 8,
    castPrepare,
    castBegin,
    castEnd,
    whirl,
};

/// A buff counts for the hero's rules while the player record has it on; the battle scene keeps the record
/// in line by the buff events.
class Player final : public Fighter {
public:
    static constexpr double rectWidth = 14, rectHeight = 25;

    explicit Player(GameEngine& engine);

    SprPlayer& sprite;
    double walkSpeed = 1;  ///< Units a frame, for each point of the speed stat.
    double shield = 0;     ///< Damage that it still absorbs.

    WalkState walkState() const { return walk_.currentState(); }
    JumpState jumpState() const { return jump_.currentState(); }
    ActionState actionState() const { return action_.currentState(); }
    bool isDead() const override { return action_.inState(ActionState::dead); }
    bool isVictory() const { return action_.inState(ActionState::victory); }
    int level() const override;

    void step() override;

    /// Drops whatever it was doing, even lying dead, and walks on or attacks.
    void reset();

    /// From now on it changes no state again.
    void victory();

    /// Its animations end and it stands.
    void clear();

    // Walking

    /// It takes the direction only while it is idle.
    void walk(int direction);

    /// Nothing happens unless it faces that way.
    void stopWalk(int direction);

    void jump();
    bool doubleJumpAvaliabled = false;

    /// While it falls, the steps under its feet turn solid and all others let it through.
    void updateStepTerrain();

    // Attacking

    /// From now on it attacks whatever is in reach. False when it is busy just now.
    bool startAttack();
    void stopAttack() { autoAttack_ = false; }

    /// One attack, unless it is busy or stands before someone to talk to or a door.
    void attack();

    void resetAttackRange(double range);

    /// Whether the item in that slot is of one of the styles.
    bool holds(EquipSlot slot, const std::vector<std::string>& styles) const;

    /// Of the monsters in reach. After the last of them it walks on.
    int collisionMonsterCount() const { return collisionMonsterCount_; }
    void incCollision() { ++collisionMonsterCount_; }
    void decCollision();

    // Casting

    /// Breaks off an attack. False while it casts or whirls, or is dead. The row must outlive the battle.
    bool cast(const SkillRow& skill);

    /// From whatever it does, but not from death: a whirl buff that comes to a dead hero leaves it lying.
    void whirl() {
        if (!isDead()) action_.switchState(ActionState::whirl);
    }

    /// For the end of the whirl's buff. A hero that has stopped whirling, by dying for one, is left alone.
    void endWhirl();

    // Health

    void hurt(const Hit& hit) override;

    /// Straight off the HP; a negative amount heals. False for a dead hero.
    bool effectDamage(double amount);

    /// Stops its body, and gives it a shove of so many newtons.
    void push(Point force);

    /// With a floating label.
    void gainHP(double amount);
    void gainMP(double amount);

    void reborn();
    void levelup();

    // Buffs

    /// True when one of that id was on, and has only been started again. A new one is stored for later
    /// battles, unless `noStore`.
    bool addBuff(std::string_view buffId, Ref<Node> caster, Millis durationAdd = {}, bool noStore = false);
    void removeBuff(std::string_view buffId);
    void checkBuff() override;

    // Animations of the common sprite. The empty name shows nothing.

    /// Once, over the hero; stretched to `seconds` if that is above 0.
    void playAni(std::string_view name, double seconds = 0, std::function<void()> onComplete = {});
    void clearExtraAni() { extraAnis_.removeChildren(); }

    /// Loops until it is removed.
    void addBGAni(std::string_view name, Depth depth);
    void removeBGAni(std::string_view name);

    // What it stands at

    Talker* currentNpc() const { return npc_.get(); }
    Door* currentDoor() const { return door_.get(); }
    bool isInTrap() const { return inTrap_; }

    struct DelegateEvent {
        std::string phase;
        int id = 0;  ///< The position of the delegate that is being called.
    };

    /// Gives the position, from 1. Whoever adds one must remove it before what it captured goes.
    int addDelegate(std::function<void(const DelegateEvent&)> delegate);
    void removeDelegate(int position);
    void triggerDelegate(DelegateEvent event);

    void changeBody(int model) { sprite.changeBody(model); }
    void changeHair(int model) { sprite.changeHair(model); }
    void changeBeard(int model) { sprite.changeBeard(model); }
    void changeFace(std::string_view style, int model) { sprite.changeFace(style, model); }
    void changeCloth(int model, std::string_view sexual) { sprite.changeCloth(model, sexual); }
    void changePants(int model) { sprite.changePants(model); }
    void changeHat(int model) { sprite.changeHat(model); }
    void changeCape(int model) { sprite.changeCape(model); }
    void changeHand(int model) { sprite.changeHand(model); }
    void changeOffhand(int model) { sprite.changeOffhand(model); }

private:
    void onPauseChanged() override;
    void onSilenced() override;
    bool isIdle() const { return action_.inState(ActionState::idle); }
    bool isOnGround() const { return jump_.inState(JumpState::onGround); }
    void show(std::string_view animation, int loop = kForever, std::function<void()> onComplete = {});
    void showFor(std::string_view animation, Millis time);
    Point middle() const { return {x, y - rectHeight / 2}; }
    void faceDirection() { sprite.xScale = direction_; }
    void enterAction(ActionState state);
    void updateAction(ActionState state);
    void zoomIn(Millis time);

    void enterWalk(WalkState state);
    void updateWalk(WalkState state);
    void enterJump(JumpState from, JumpState state);
    void updateJump(JumpState state);
    void leap();
    void land(bool fromFall);
    void showGait();
    void throwDust(std::string_view animation);
    void startStepSound();
    void stopStepSound();

    void chooseNextAction();
    void beginAttack();
    void beginHalf(std::string_view animation, double share);
    void prepareAttack();
    void strike();
    const BulletRow& chooseHandBullet();
    void fire(std::string_view bulletId, int dir, Millis delay = {});

    void prepareCast();
    void releaseCast();
    void endCast();

    double damageTaken(const Hit& hit) const;
    double absorb(double damage, Point at, int labelDirection);
    void regenerate();
    void die();
    void say(LabelColor color, const std::string& text, double rise = 0);

    void tickBuff(const BuffRow& buff);
    void onBuffExpired(const Buff& buff) override;

    void onContact(const Contact& contact);
    void touchMonster(Monster& monster, bool began);
    void touchInteractable(Node& other, bool began);
    void touchNpc(Talker& npc, bool began);

    Group& backAnis_ = add<Group>();
    Group& frontAnis_ = add<Group>();
    Group& extraAnis_ = add<Group>();

    StateMachine<WalkState> walk_;
    StateMachine<JumpState> jump_;
    StateMachine<ActionState> action_;

    int heading_ = 1;  ///< The way that it walks, even after a monster has made it turn round.
    int dustCountdown_ = 10;
    int jumpsMade_ = 0;
    std::optional<int> stepAudio_;  ///< The channel.

    Ref<AttackSensor> bodyJoint_;
    int collisionMonsterCount_ = 0;
    bool autoAttack_ = false;
    bool struckInThisFall_ = false;
    Millis stateTimer_{};  ///< When this half of the attack ends, on the game clock.

    const SkillRow* skillData_ = nullptr;
    int castDir_ = 1;
    Millis prepareEndTime_{};  ///< On the device's timer, which no pause stops.

    std::optional<int> lastMPRecoverTime_;  ///< A whole second of the game clock.

    Ref<Talker> npc_;
    Ref<Door> door_;
    Ref<MovingStep> ridden_;
    bool inTrap_ = false;
    std::vector<std::function<void(const DelegateEvent&)>> delegates_;
};

}  // namespace bw
