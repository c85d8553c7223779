/*
 * Drives the spare actors of a battle through a live engine: a pad-controlled figure, steps and
 * floating platforms, a map stitcher, particle effects, the tour frame and talking NPCs. One
 * fixture starts a plain battle and offers a pad and one-way steps; the other fills the NPC and
 * quest tables before it starts and taps through dialogues as a player would. The tests act, let
 * frames or milliseconds pass, then read positions, records and events. The y axis points down, so
 * the ground is at 0 and heights are negative.
 */
#include "battle/spare/effects.h"
#include "battle/spare/obj_float.h"
#include "battle/spare/obj_joggled_map.h"
#include "battle/spare/obj_npc.h"
#include "battle/spare/obj_simpad.h"
#include "battle/world/world_test.h"
#include "common/ui/ui_focusedframe.h"

#include <fmt/core.h>

namespace bw::test {
namespace {

using namespace testing;

struct SpareActors : WorldTest {
    SpareActors() {
        for (const char* shipped : {"images/particle/particle_smoke.png", "images/focus_mask.png"})
            borrowShipped(dir, shipped);
        start();
    }

    /// Standing on the ground, far from the hero.
    SimPad& makePad() {
        // Set one unit above the ground and given 30 frames, half a second, to come to rest; a
        // test that jumped at once might start from the air.
        SimPad& pad = ge->fighterLayer.add<SimPad>(*ge);
        pad.setPosition({hero().x + 60, -1});
        frames(30);
        return pad;
    }

    // Takes the rectangle by its top left corner, while a Step is placed by its centre, hence the
    // half sizes. An area with top -48 and height 8 gives a centre at -44 and a surface at -48,
    // where a pad comes to stand.
    Step& ledge(Rect area) {
        Step& ledge = ge->groundLayer.add<Step>();
        ledge.size = {area.width, area.height};
        ledge.setPosition({area.left + area.width / 2, area.top + area.height / 2});
        // Starts as a sensor, so it holds nothing up until it is switched to solid.
        ledge.body =
            ge->physics.addBody(ledge, {.type = BodyType::fixed, .size = ledge.size, .isSensor = true});
        ge->steps.emplace_back(ledge);
        return ledge;
    }
};

TEST_F(SpareActors, ThePadCharacterWalksAndJumpsTwiceAtMost) {
    SimPad& pad = makePad();
    ASSERT_NEAR(pad.y, 0, 2) << "it stands on the ground";
    pad.walk(-1);
    frames(2);
    EXPECT_NEAR(pad.body.velocity().x, -SimPad::kWalkSpeed, 1e-3);
    EXPECT_EQ(pad.sprite.xScale, -1);
    EXPECT_EQ(pad.lastState, PadState::stand);

    pad.jump();
    EXPECT_NEAR(pad.body.velocity().y, SimPad::kJumpVelocity, 1e-3);
    frames(5);
    pad.jump();
    EXPECT_EQ(pad.jumpTimes, 2);
    frames(5);
    // Upward speed is negative and gravity raises it frame by frame, so a larger value one frame
    // later means the third call changed nothing; an accepted jump would have set it back to
    // kJumpVelocity.
    const double rising = pad.body.velocity().y;
    pad.jump();
    frames(1);
    EXPECT_GT(pad.body.velocity().y, rising) << "a third jump is refused";

    pad.stand();
    EXPECT_EQ(pad.body.velocity().x, 0);
    // The sideways speed was gone before another frame had run, but landing takes time: 120 frames
    // are two seconds.
    frames(120);
    EXPECT_FALSE(pad.isJumping);
    EXPECT_EQ(pad.sprite.currentAniName(), "stand");
    EXPECT_NEAR(pad.y, 0, 2);
}

TEST_F(SpareActors, AStepIsSolidOnlyUnderAPadComingDownOnIt) {
    SimPad& pad = makePad();
    // Centred over the pad, so that the jump goes straight up through it.
    Step& step = ledge({pad.x - 30, -48, 60, 8});
    frames(2);
    EXPECT_TRUE(step.body.isSensor());
    pad.jump();
    frames(2);
    EXPECT_TRUE(step.body.isSensor()) << "it jumps up through it";
    // Both must hold in the same frame: a step already solid under a rising pad would block it,
    // and one still a sensor under a falling pad would let it through.
    EXPECT_EQ(framesUntil([&] { return pad.body.velocity().y > 0 && !step.body.isSensor(); }) > 0, true);
    frames(90);
    EXPECT_NEAR(pad.y, -48, 3) << "it came down on the step";
}

TEST_F(SpareActors, AFloatingPlatformTurnsAtTheEndsOfItsRange) {
    // The local platform hides the fixture's member of that name, so time passes through frames()
    // in this test.
    FloatStep& platform = ge->groundLayer.add<FloatStep>(
        *ge,
        FloatTrack{.horizontal = true, .speed = 2, .at = {500, -40}, .size = {40, 8}, .range = {100, 0}});
    std::vector<double> xs;
    for (int frame = 0; frame < 80; ++frame) {
        frames(1);
        xs.push_back(platform.x);
    }
    // The range bounds the platform's edges, not its centre: 100 wide less its own 40 leaves 60 of
    // travel, 30 to either side of 500. The 80 frames have to take in both turns.
    EXPECT_EQ(std::ranges::max(xs), 530);
    EXPECT_EQ(std::ranges::min(xs), 470);
    platform.pause();
    const double still = platform.x;
    frames(5);
    EXPECT_EQ(platform.x, still);
    EXPECT_EQ(platform.motion(), Point{});
    // Its own pause is lifted before the world is stopped, so what holds it still now is the
    // engine's pause.
    platform.resume();
    ge->pause();
    frames(5);
    EXPECT_EQ(platform.x, still) << "it keeps to the world's clock";
}

/// A map of 2 x 2 tiles of 16 pixels, with neighbours.
void writeMap(const TempDir& dir, const std::string& name, const std::string& neighbours, int tiles = 2) {
    // The first tile is number 1 and the rest are number 2: a map of two tiles a side gets
    // "1,2,2,2".
    std::string cells = "1";
    for (int cell = 1; cell < tiles * tiles; ++cell) cells += ",2";
    // The first argument fills both width and height, so the maps are square; the others are the
    // neighbour properties and the CSV cells.
    dir.write("res/map/" + name + ".tmx", fmt::format(R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.10" orientation="orthogonal" width="{0}" height="{0}" tilewidth="16" tileheight="16">
 <properties>{1}</properties>
 <tileset firstgid="1" name="ground" tilewidth="16" tileheight="16" tilecount="2" columns="2">
  <image source="tiles.png" width="32" height="16"/>
 </tileset>
 <layer id="1" name="floor" width="{0}" height="{0}"><data encoding="csv">
{2}
</data></layer>
</map>)",
                                                      tiles, neighbours, cells));
}

// One neighbour as a map property: side("right", "east") gives joggled_right with the value east.
// Several are simply joined.
std::string side(const char* name, const char* map) {
    return fmt::format(R"(<property name="joggled_{}" value="{}"/>)", name, map);
}

TEST_F(SpareActors, TheStitcherWalksFromMapToMapAndDropsWhatLiesBehind) {
    writeBlankImage(dir, "map/tiles.png", 32, 16);
    writeMap(dir, "home", side("right", "east") + side("down", "cellar"));
    writeMap(dir, "east", side("right", "far") + side("left", "home"));
    writeMap(dir, "far", "");
    writeMap(dir, "cellar", "");
    writeMap(dir, "big", "", 3);
    dir.write("res/map/broken.tmx", "<map width=\"2\"");

    // The stitcher is made for maps of 32 x 32. Two tiles of 16 fit; three make 48 and are turned
    // down with false, while a file that cannot be parsed throws.
    JoggledMap& world = ge->add<JoggledMap>(*ge, Size{32, 32});
    EXPECT_FALSE(world.loadMap("big"));
    EXPECT_THROW(world.loadMap("broken"), TileMapError);
    ASSERT_TRUE(world.loadMap("home"));
    EXPECT_EQ(world.currentMap()->children().size(), 4u) << "a tile an image";
    EXPECT_EQ(world.neighbour(MapSide::right), "east");
    EXPECT_EQ(world.neighbour(MapSide::down), "cellar");

    world.setCamera({32, 32});
    EXPECT_EQ(world.currentName(), "home") << "the edge is inside";
    // 33 is past the right edge and 40 past the lower one, so two neighbours compete for the move.
    world.setCamera({33, 40});
    EXPECT_EQ(world.currentName(), "east") << "left and right come before up and down";
    EXPECT_EQ(world.currentMap()->x, 32);
    EXPECT_EQ(world.neighbour(MapSide::left), "home");
    EXPECT_EQ(world.neighbour(MapSide::right), "far");
    EXPECT_EQ(world.neighbour(MapSide::down), "") << "the cellar hung on home alone";
    // East itself, home on its left and far on its right.
    EXPECT_EQ(world.children().size(), 3u);
    EXPECT_FALSE(world.moveMap(MapSide::up));
}

TEST_F(SpareActors, SmokePuffsOnceAndCrossesScatterUntilTakenAway) {
    SmokeEffect smoke(ctx);
    bool done = false;
    auto& puff = dynamic_cast<Emitter&>(smoke.newEmitter({100, 100}, [&] { done = true; }));
    platform.run(500ms);
    EXPECT_FALSE(puff.poses().empty());
    // The puff may be gone after this run, so it is not touched again; the callback tells that it
    // ended.
    platform.run(6s);
    EXPECT_TRUE(done);

    {
        // The dust lives in a block of its own, for its end is what takes the fog away. The smoke
        // effect is still alive at the last check.
        CrossDust dust(ctx);
        Node& fog = dust.newEmitter("7", {50, 50});
        EXPECT_EQ(fog.id, "emitter_fog7");
        platform.run(1s);
        EXPECT_THAT(dynamic_cast<Emitter&>(fog).poses(), SizeIs(Gt(5)));
    }
    platform.run(100ms);
    EXPECT_TRUE(platform.stage.overlays().children().empty());
}

TEST_F(SpareActors, TheTourFrameDarkensAllButItsWindow) {
    tables.tourData = {{.scene = "scn_hall"}};
    // start() has already run in the fixture, so the tables are handed to the game again to bring
    // in the tour row.
    game.init(tables);
    const FocusedFrame& frame = showTourFrame(ctx, 1);
    // The row names a scene but no window, so these numbers are defaults. Rows count from 1, and
    // with one in the table number 2 does not exist.
    EXPECT_EQ(frame.hole(), (Rect{20, 20, 120, 40}));
    EXPECT_THROW(showTourFrame(ctx, 2), TableError);
}

/// An elder who gives a quest that is done as soon as it is taken, and pays for it in coins.
struct SpareNpc : WorldTest {
    SpareNpc() {
        for (const char* shipped : {"pop_talking.tui", "pop_msgbox.tui"}) borrowShipped(dir, shipped);
        writeSprite(dir, "common",
                    {"coin", "coin_blink", "levelup", "glow", "button", "no_quest", "quest_begin",
                     "quest_progress", "quest_end"});
        tables.npcData = {
            {.id = "elder", .dialog = "hello", .quest = {1}},
            {.id = "pedlar", .dialog = "hello", .sell = "ore"},
            {.id = "dreamer", .dialog = "hello", .callback = "dreamland", .callback_dialog = "awake"}};
        // Numbered by its place: this first row is the quest 1 that the elder names. It sets no
        // task, which is why it can be handed in at once.
        tables.questData = {{.start_npc = "elder",
                             .end_npc = "elder",
                             .start_dialog = "please",
                             .uncomp_dialog = "not_yet",
                             .end_dialog = "thanks",
                             .award_item = parseItemList("gold:50")}};
        start();
    }

    /// Through every page of the dialogue, and OK in the box that may follow.
    void talkTo(ObjNpc& npc, bool answer = true) {
        npc.talk();
        // Each round turns a page, if there is one, and gives it 300 ms. When the dialogue has
        // fewer pages the button is not found and the round just lets time pass.
        for (int page = 0; page < 6; ++page) {
            if (Node* next = findTuiNode(platform.stage.overlays(), "btnContinue")) platform.tap(*next);
            platform.run(300ms);
        }
        if (Node* ok = findTuiNode(platform.stage.overlays(), answer ? "btnOk" : "btnCancel"))
            platform.tap(*ok);
        platform.run(500ms);
    }
};

TEST_F(SpareNpc, GivesItsQuestAndTakesItBackWhenItIsDone) {
    ObjNpc& npc = ge->fighterLayer.add<ObjNpc>(*ge, "elder", Size{20, 40});
    ASSERT_EQ(npc.state, NpcState::questBegin);
    talkTo(npc, false);
    EXPECT_FALSE(rec.quests.isQuestInAccepted(1)) << "refused";
    talkTo(npc);
    EXPECT_TRUE(rec.quests.isQuestInAccepted(1));
    EXPECT_EQ(npc.state, NpcState::questEnd);

    // Read after the quest was accepted, so the 50 has to come from handing it in.
    const double coins = rec.purse.getCoins();
    talkTo(npc);
    EXPECT_TRUE(rec.quests.isQuestFinished(1));
    EXPECT_FALSE(rec.quests.isQuestInAccepted(1));
    EXPECT_EQ(rec.purse.getCoins(), coins + 50);
    EXPECT_EQ(npc.state, NpcState::none);
    talkTo(npc);
    EXPECT_EQ(rec.purse.getCoins(), coins + 50) << "nothing more to give";
}

TEST_F(SpareNpc, SellsItsWareForItsPriceToOneWhoCanPay) {
    ObjNpc& pedlar = ge->fighterLayer.add<ObjNpc>(*ge, "pedlar", Size{20, 40});
    EXPECT_EQ(pedlar.state, NpcState::none);
    // Seven coins buy one ore at 5 and leave 2, too few for the next.
    rec.purse.setCoins(7);
    talkTo(pedlar, false);
    EXPECT_EQ(rec.purse.getCoins(), 7) << "refused";
    for (int bought = 1; bought <= 2; ++bought) talkTo(pedlar);
    EXPECT_EQ(rec.purse.getCoins(), 2) << "the second was too dear";
    EXPECT_EQ(rec.bag.getItemCountFromBag("ore"), 1);
}

TEST_F(SpareNpc, TheDreamEndsWithTheHeroArmedAndItsLastWordsAfterTheFirstBlow) {
    ObjNpc& dreamer = ge->fighterLayer.add<ObjNpc>(*ge, "dreamer", Size{20, 40});
    dreamer.dreamWeapon = "sword";
    rec.equipment.setEquipHand("");
    talkTo(dreamer);
    EXPECT_FALSE(dreamer.isEnabled);
    EXPECT_EQ(rec.equipment.getEquipHand(), "sword");
    EXPECT_EQ(rec.bag.getItemCountFromBag("sword"), 0) << "it is worn, not carried";
    EXPECT_EQ(heard<event::ShowHint>(), 1);
    EXPECT_EQ(heard<event::HideHint>(), 0);

    // The hint stays until a blow is struck at the slime 30 ahead, and that blow also opens the
    // closing dialogue.
    spawn("slime", 30);
    ge->player()->walk(1);
    framesUntil([&] { return heard<event::HideHint>() == 1; });
    EXPECT_NE(findTuiNode(platform.stage.overlays(), "btnContinue"), nullptr) << "the dream's last words";
    dreamer.talk();
    EXPECT_EQ(rec.bag.getItemCountFromBag("sword"), 0) << "a dream is broken once";
}

}  // namespace
}  // namespace bw::test
