/// A world on small tables and blank art, with a listener that does for buffs what the battle scene does.
#pragma once

#include "battle/world/gameengine.h"
#include "battle/world/obj_bullet.h"
#include "battle/world/obj_monster.h"
#include "battle/world/obj_player.h"
#include "state/context.h"
#include "support/small_art.h"
#include "support/small_tables.h"
#include "support/test_core.h"

#include <gmock/gmock.h>

namespace bw::test {

/// The hero has 100 HP, 50 MP and 50 spell attack, walks 1.5 a frame, never dodges, blocks or strikes a
/// critical blow, and punches for 10 once a second. A "dummy" has 1000 HP and never moves. A "slime" has 30
/// HP, walks up and bites for 12. Every animation lasts 400 ms.
class WorldTest : public testing::Test {
protected:
    WorldTest();

    /// Takes `tables` as the test has left them, and makes the engine.
    void create();

    /// The same, then loads a stage and waits for the curtain. The hero stands at `hero().x`, far from 0.
    void start();

    Player& hero() const { return *ge->player(); }

    /// That far ahead of the hero.
    Monster& spawn(std::string_view kind, double gap, int level = 1);

    /// At once from its owner's feet, in the way that it faces; then the two frames in which it hits.
    void shoot(Fighter& owner, std::string_view bulletId);

    /// Into a slot of the first skill page, at level 1. Before `start`.
    SkillRow& teach(int slot, SkillRow skill);
    BulletRow& addBullet(BulletRow row);

    /// The frames that it took. Fails the test after a minute.
    int framesUntil(const std::function<bool()>& done);
    void frames(int count) { platform.frames(count); }

    template <class Event>
    int heard() const {
        return static_cast<int>(std::ranges::count_if(
            events, [](const BattleEvent& each) { return std::holds_alternative<Event>(each); }));
    }

    /// The floating labels that show.
    std::vector<std::string> labels() const;

    TempDir dir;
    Started<Context> ctx{dir};
    TestPlatform& platform = ctx.platform;
    MgrGame& game = ctx.mgr_game;
    RecPlayer& rec = game.playerRec;
    Stats& stats = rec.stats;
    Tables tables = smallTables();

    TuiNode& layerGame = platform.stage.scenes().add<TuiNode>();
    GameEngine* ge = nullptr;
    std::vector<BattleEvent> events;  ///< What they refer to may be gone.
    BattleListener onEvent;

private:
    void writeResources();
    void fillTables();
    void listen(const BattleEvent& event);

    std::vector<int> taught_;
};

}  // namespace bw::test
