/*
 * Runs the real game data through the battle, so that a row, a sprite or a skill that does not
 * work shows up. The fixture brings the shipped files into a temporary directory, fills the gaps
 * with blank art and loads it. One test lets each monster fight while the hero casts its skills.
 * The other lays out each monster's last frame of death and measures how deep it lies.
 */
#include "battle/world/gameengine.h"
#include "battle/world/obj_monster.h"
#include "battle/world/obj_player.h"
#include "state/context.h"
#include "support/small_art.h"
#include "support/test_core.h"

#include <gmock/gmock.h>

namespace bw::test {
namespace {

/// The shipped tables, with plain stand-ins for whatever art has not come yet.
class ShippedWorldTest : public testing::Test {
protected:
    ShippedWorldTest() {
        game.init();
        const MapRow& map = game.tables().mapData.at(game.tables().stageData.at(1).map);
        std::vector<std::string> images{map.bg, map.floor};
        for (const MapLayer& layer : map.layers) images.push_back(layer.image);
        for (const std::string& image : images) {
            if (!image.empty() && !fs::exists(dir / "res/images/map" / image))
                writeBlankImage(dir, "images/map/" + image, 100, 40);
        }
        for (const MonsterRow& row : game.tables().monsterData) {
            if (row.sprite.empty() || fs::exists(dir / "res/dat" / (row.sprite + ".jsn"))) continue;
            std::vector<std::string> animations;
            for (const char* name : {"stand", "walk", "alert", "retreat", "attack", "hurt", "die"})
                animations.push_back(name + row.ani_suffix);
            // The row's name carries the prefix "sprite_", which is cut off by length alone, so
            // the name is expected to begin with it. The animations end in the row's own suffix,
            // because the battle asks for them in that form.
            writeSprite(dir, std::string(row.sprite).erase(0, std::string_view("sprite_").size()),
                        animations);
        }
        game.loadArt();
    }

    struct Borrowed {
        explicit Borrowed(const TempDir& dir) {
            for (const auto& entry : fs::recursive_directory_iterator(BRASSWARDEN_RES)) {
                if (entry.is_regular_file())
                    borrowShipped(dir, entry.path().lexically_relative(BRASSWARDEN_RES));
            }
        }
    };

    // The order of these members matters: the directory is filled by borrowed before the context
    // starts on it, and the references after that point into the context.
    TempDir dir;
    Borrowed borrowed{dir};
    Started<Context> ctx{dir};
    MgrGame& game = ctx.mgr_game;
    RecPlayer& rec = game.playerRec;
    TuiNode& layerGame = ctx.platform.stage.scenes().add<TuiNode>();
};

TEST_F(ShippedWorldTest, EveryMonsterFightsAndDiesAndEverySkillOfTheFirstCareerGoesOff) {
    GameEngine& ge = layerGame.add<GameEngine>(ctx, layerGame);
    std::set<std::string> killed;
    double hurt = 0;
    // The engine announces buffs, and this listener carries them over to the stats and starts or
    // ends the whirl. Without it a whirl buff would not put the hero into its whirl here.
    ge.init([&](const BattleEvent& event) {
        if (const auto* added = std::get_if<event::BuffAdded>(&event)) {
            rec.stats.setCurrentBuff(added->buff.id, true);
            if (added->buff.buffData.player_whirl) ge.player()->whirl();
        } else if (const auto* removed = std::get_if<event::BuffRemoved>(&event)) {
            rec.stats.setCurrentBuff(removed->buff.id, false);
            if (removed->buff.buffData.player_whirl) ge.player()->endWhirl();
        } else if (const auto* hit = std::get_if<event::Hurt>(&event)) {
            hurt += hit->damage;
        } else if (const auto* death = std::get_if<event::MonsterKilled>(&event)) {
            killed.insert(death->monster.monsterData.id);
        }
    });
    ge.loadMap(game.tables().stageData.at(1).map);
    ctx.platform.run(4s);
    Player& hero = *ge.player();
    for (int page = 1; page <= Skills::kPages; ++page) {
        for (int slot = 1; slot <= Skills::kSlots; ++slot) rec.skills.setSkillLevelOn(page, slot, 3);
    }

    std::set<std::string> all;
    for (const MonsterRow& row : game.tables().monsterData) {
        all.insert(row.id);
        // Held through a Ref and tested before use further down, since the monster may have died
        // and gone while the skills were being cast.
        const Ref<Monster> monster(*ge.addMonster(row.id, 1, hero.x + 120, 0));
        // Health is refilled every second, so that the hero lasts through the four seconds in
        // which the monster may attack.
        for (int second = 0; second < 4; ++second) {
            rec.stats.refill();
            ctx.platform.run(1s);
        }
        for (int page = 1; page <= Skills::kPages; ++page) {
            // getSkillId() takes a slot and no page, so the page has to be chosen first.
            rec.skills.setSkillPage(page);
            for (int slot = 1; slot <= Skills::kSlots; ++slot) {
                const SkillRow* skill = game.tables().skillData.find(rec.skills.getSkillId(slot));
                if (!skill || skill->type == SkillType::passive) continue;
                if (hero.isDead()) ge.reborn();
                rec.stats.refill();
                // A cast during a whirl is refused, so the whirl is waited out. The limit of 600
                // frames, ten seconds, keeps a whirl that does not end from hanging the test.
                for (int frame = 0; frame < 600 && hero.actionState() == ActionState::whirl; ++frame)
                    ctx.platform.step();
                EXPECT_TRUE(hero.cast(*skill)) << skill->id;
                EXPECT_NO_THROW(ctx.platform.run(1500ms)) << skill->id;
            }
        }
        // Finishes off a monster that the skills have left alive, as each id has to turn up among
        // the killed.
        if (monster && !monster->isDead()) monster->hurt({.damage = 1e9});
        ctx.platform.run(3s);
        ge.clearMonster();
        ctx.platform.run(2s);
        if (hero.isDead()) ge.reborn();
    }
    EXPECT_EQ(killed, all);
    // Shows that the monsters did strike, which the list of the killed alone would not.
    EXPECT_GT(hurt, 0);
    EXPECT_THAT(ctx.errors, testing::IsEmpty());
}

/// A wave stands anywhere from 8 units above the floor line to 8 below it, so that it has some depth. What
/// lies dead must not lie deeper than that, or it is drawn in the earth: a figure that is flipped about its
/// feet falls as far below the line as it stood above it.
TEST_F(ShippedWorldTest, WhatLiesDeadLiesOnTheRoad) {
    GameEngine& ge = layerGame.add<GameEngine>(ctx, layerGame);
    ge.init([](const BattleEvent&) {});
    ge.loadMap(game.tables().stageData.at(1).map);
    ctx.platform.run(4s);
    // In the pause the monsters do not act, so each keeps the pose that is set by hand below.
    ge.pause();
    for (const MonsterRow& row : game.tables().monsterData) {
        Monster& monster = *ge.addMonster(row.id, 1, ge.player()->x + 400, 0);
        ASSERT_TRUE(monster.sprite.setAnimation("die" + row.ani_suffix)) << row.id;
        // Frames count from 1. The search ends with a call that fails, so the last good frame is
        // set once more before anything is measured.
        int last = 1;
        while (monster.sprite.setFrame(last + 1, true)) ++last;
        monster.sprite.setFrame(last, true);
        // The height of the figure's middle relative to the monster's own origin, with positive
        // values below it.
        const double middle = monster.sprite.contentBounds().centre().y - monster.localToContent().y;
        EXPECT_LE(middle, 8) << row.id;
    }
}

}  // namespace
}  // namespace bw::test
