/// An enemy or a boss, as its row of the monster table makes it. It waits for the hero, walks up, attacks and
/// rests, counting in frames; dying, it pays and fades away.
#pragma once

#include "battle/world/fighter.h"
#include "battle/world/statemachine.h"
#include "common/ui/ui_progressbar.h"
#include "state/tables/world_rows.h"

namespace bw {

enum class MonsterState {
    none = -1,
    stand,
    walk,
    attackPrepare,
    attackFire,
    attackRecover,
    attackEnd,
    hurt,
    die,
    fade,
    alert = 10,
    attackCooldown = 12,
    stunned,
    airborne,
    retreat,
};

class Monster final : public Fighter {
public:
    static constexpr int MONSTER_DIE_DELAY_FRAMES = 60;

    /// A level beyond the level model counts as the nearest that is in it.
    Monster(GameEngine& engine, const MonsterRow& row, int level = 1);

    const MonsterRow& monsterData;
    const std::int64_t monsterId;  ///< A serial number. What kind of monster it is, `monsterData.id` says.
    AnimatedSprite& sprite;

    /// Whether the hero counts it as being in reach.
    bool alreadyCollision = false;

    /// Also fixes the line of the floor that it stands on.
    void setInitPos(Point at);
    void start() { switchTo(MonsterState::stand); }
    void step() override;

    MonsterState state() const { return machine_.currentState(); }
    bool isDead() const override { return machine_.inState(MonsterState::die, MonsterState::fade); }
    bool isHurt() const { return machine_.inState(MonsterState::hurt); }
    int level() const override { return level_; }
    double hp() const { return hp_; }
    double maxhp() const { return maxhp_; }
    double walkSpeed() const { return walkSpeed_; }  ///< Units a frame.
    const ProgressBar& hpBar() const { return hpBar_; }

    /// Less while it is weakened, and then not a whole number.
    double getAtk() const;

    void turnAround(int direction);
    Point getDistanceWithPlayer() const;
    bool isInAttackRange(double dx) const { return std::abs(dx) <= attackRange_; }

    /// One that is hit to death dies in its next frame.
    void hurt(const Hit& hit) override;

    /// At once, and only once.
    void die() { switchTo(MonsterState::die); }

    /// As `die`, for one swept away with the rest when the boss falls: a splitter leaves no children behind
    /// on a field that has been won.
    void clearAway() {
        sweptAway_ = true;
        die();
    }

    /// Knocks it up, if its row allows. The arc runs on real time.
    void traject(Millis time, double distance, double height, double direction);

    bool isBuffed(std::string_view buffId) const { return findBuff(buffId) != nullptr; }

    /// One that is on starts again. A new one is taken from the hero alone.
    void addBuff(std::string_view buffId, Ref<Node> caster, Millis durationAdd = {});

    /// Enters and leaves the hero's count of the monsters in reach, each at most once at a time.
    void enterReach();
    void leaveReach();

private:
    void onPauseChanged() override { keepInStep(sprite); }
    AnimatedSprite& addFigure();
    TuiNode& addHpBar();
    HitRect hitBox() const;
    void rollStats();
    void rollDrop();

    void switchTo(MonsterState state);
    void enter(MonsterState state);
    void update(MonsterState state);
    void show(const std::string& animation, int loop = kForever, double timescale = 1);
    bool hasPlayed() const { return sprite.played() > 0; }
    bool isDoll() const { return monsterData.sprite.empty(); }
    const BulletRow& dollBullet() const;
    bool isFightOver() const;
    void watch();
    void approach();
    void advance();
    void fire();
    void rest();
    void retreat();
    void fallBehind();
    void fade();

    void bleed(const BuffRow& buff, const SkillRow* skill);
    void payOut();
    void split();

    const int level_;
    ProgressBar hpBar_;
    StateMachine<MonsterState> machine_;

    double maxhp_ = 0, hp_ = 0, atk_ = 0, coin_ = 0, exp_ = 0;
    double walkSpeed_ = 0;
    double attackRange_ = 0;
    std::optional<std::string> dropItem_;

    bool alerted_ = false;
    bool sweptAway_ = false;
    double attackDelayFrames_ = 0;
    int delayFrames_ = 0;
    double retreatStartX_ = 0;
    Handle arc_;
};

}  // namespace bw
