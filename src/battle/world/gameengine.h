/// The battle's world. It holds the hero, the monsters, the bullets and the pickups, runs them once a frame
/// on a clock that stands still while it is paused, and tells one listener what happens.
#pragma once

#include "battle/world/battle_event.h"
#include "battle/world/floating_labels.h"
#include "common/core/taskengine.h"
#include "platform/physics/physics_world.h"
#include "state/battle_world.h"
#include "state/cst.h"

namespace bw {

class AnimatedSprite;
class Bullet;
class Coin;
class DroppedItem;
class Fighter;
class FloorRing;
class Player;
class Scenery;
class Step;
struct Context;
struct MapRow;

struct BulletRequest {
    Fighter& owner;
    std::string_view bulletId;
    Point at;
    int dir = 1;
    Millis delay{};                   ///< On the game clock.
    std::optional<double> damageAdd;  ///< A factor on the damage.
};

/// The ground is y = 0. All that one frame or one contact saves reaches the disk as one batch, the
/// listener's own writes included. Leaving the scene ends everything, with or without `uninit`.
class GameEngine final : public BattleWorld {
public:
    /// Add it to `layerGame`, whose origin must be the top left corner of the screen. The scenery goes in
    /// there as well, so that the camera moves the world alone.
    GameEngine(Context& context, TuiNode& layer);
    ~GameEngine() override;

    Context& ctx;
    TuiNode& layerGame;
    bool nodrop = false;  ///< Monsters that are made from now on carry no item.

    void init(BattleListener listener) { listener_ = std::move(listener); }
    void onEvent(const BattleEvent& event);
    void uninit();

    // The stage

    /// Builds the stage behind a curtain, and the hero with it the first time. Throws `TableError` at once
    /// for an unknown map.
    void loadMap(const std::string& mapId);

    /// Takes the monsters, bullets and pickups away; with `removeAll` the hero and the scenery too.
    void unloadMap(bool removeAll = false);
    void switchMap(const std::string& mapId) override;

    /// From the moment that the stage stands, which is before the curtain has opened.
    bool isLoaded() const { return isLoaded_; }
    const MapRow* mapData() const { return mapData_; }
    std::string mapID() const;
    int distance() const { return distance_; }

    void playBgm(const std::string& name);
    void playMapBgm();
    void pauseMapBgm();
    void resumeMapBgm();

    // Time

    /// The game clock: the time that the world has run.
    Millis clock() const { return frameTask_ ? frameTask_->getTotalTime() : 0ms; }

    /// Runs in a later world frame, even without a delay. Of two that are due together, the newer is first.
    Handle addDelayEvent(Millis delay, std::function<void()> action, Origin origin = Origin::here());

    /// Counted: two pauses need two resumes. A resume too many is not remembered.
    void pause() override;

    /// False while pauses remain. Otherwise the hero puts on what it has been given meanwhile.
    bool resume() override;

    /// Popups pause on an account of their own, which `resume` cannot touch and which is given back all at
    /// once. So neither they nor the tutorial can release, or leave behind, a pause of the other's.
    void pauseForPopup();
    bool resumeAfterPopups();

    bool isPaused() const { return pausedCount_ > 0 || heldByPopups_; }

    // Actors

    /// Null until the first stage stands.
    Player* player() const { return player_; }

    /// In the order of their making, the dying included.
    const std::vector<Monster*>& monsters() const { return monsters_; }
    const std::vector<Bullet*>& bullets() const { return bullets_; }
    const std::vector<Coin*>& coins() const { return coins_; }
    const std::vector<DroppedItem*>& items() const { return items_; }
    int getMonsterCount() const { return static_cast<int>(monsters_.size()); }

    /// With its left edge at `x`. Null before the first stage stands.
    Monster* addMonster(std::string_view monsterId, int level, double x, double y);

    /// Kills all that still live.
    void clearMonster();

    /// Dropped if its owner has gone by the end of the delay.
    void addBullet(const BulletRequest& request);

    void addCoin(Point at, double amount);
    void addItem(int idx, Point at, const std::string& itemId, bool visible = true);

    void reborn() override;
    void updateSkill() override { onEvent(event::SkillChanged{}); }

    /// Things on the road that a map may bring. None of ours does.
    std::vector<Ref<Node>> gears;
    std::vector<Ref<Step>> steps;
    Node* getGearById(std::string_view gearId) const;

    PhysicsWorld physics;

    /// These all lie at the world's origin. From back to front:
    Group& groundLayer = add<Group>();   ///< The floor's bodies and the pickups.
    Group& fighterLayer = add<Group>();  ///< Whoever stands lower is drawn nearer.
    Group& bulletLayer = add<Group>();
    FloatingLabels& labelLayer;
    Group& effectLayer = add<Group>();

    FloorRing* floorRing() const { return floorRing_; }

    // Effects

    /// An animation above everything else, which removes itself after its last play.
    AnimatedSprite& addASprite(SpriteDataPtr data, std::string_view animation, Point at, Point scale = {1, 1},
                               int loops = kForever);
    void clearASprite() { effectLayer.removeChildren(); }

    void throwLabel(LabelColor color, const std::string& text, Point at, int dir) {
        labelLayer.throwLabel(color, text, at, dir);
    }

    /// In place of what is left of an earlier shake. The listener does the moving.
    void shake(int frames) { shakeTime_ = frames; }

    // The camera

    void forceCamera(Point to) { setPosition(to); }

    /// A twentieth of the way with each call.
    void setCamera(Point to);

    bool skillFocus = cst::SKILL_FOCUS;  ///< Without it the two below do nothing.
    void focusScale(Millis time = 500ms, Point scale = {1.2, 1.2}, Point offset = {});
    void restoreScale(Millis time = 500ms);

private:
    struct DelayEvent;

    void onSilenced() override;

    void buildStage(const MapRow& map);
    void removeScenery();
    void start();
    void dressHero();
    void holdStill();
    bool runOnIfFree();

    void step();
    void stepShaking();
    void runDelayEvents();
    void followHero();
    void sortFighters();

    template <class Visitor>
    void forEachActor(Visitor visit);

    /// One that comes into a world that stands still, by a timer or a popup, waits with the others.
    template <class Kind>
    Kind& enlist(Kind& actor) {
        if (isPaused()) actor.pause();
        return actor;
    }

    BattleListener listener_;
    TaskPtr frameTask_;
    std::vector<std::shared_ptr<DelayEvent>> delayEvents_;
    int pausedCount_ = 0;
    bool heldByPopups_ = false;
    int distance_ = 0;
    int shakeTime_ = 0;
    Handle scaleTrans_;

    bool isLoaded_ = false;
    const MapRow* mapData_ = nullptr;
    std::string bgm_;
    Ref<Node> curtain_;
    std::unique_ptr<Scenery> scenery_;
    FloorRing* floorRing_ = nullptr;

    Player* player_ = nullptr;
    std::vector<Monster*> monsters_;
    std::vector<Coin*> coins_;
    std::vector<DroppedItem*> items_;
    std::vector<Bullet*> bullets_;
};

}  // namespace bw
