/*
 * Stages are loaded and switched through `GameEngine`, and the tests read the outcome from the
 * recorded events, the overlay curtain and the children of `layerGame`. Tables and images have to
 * be changed before `create` or `start`, which hand them to the game. Tests that watch the loading
 * itself use `create` and call `loadMap`; the others use `start`, which returns after the load
 * with the event list emptied.
 */
#include "battle/world/floor_ring.h"
#include "battle/world/world_test.h"

namespace bw::test {
namespace {

using StageBuildTest = WorldTest;

TEST_F(StageBuildTest, TheStageIsBuiltBehindACurtainThatNamesTheMap) {
    // The context was started before the test body runs, so a language file written here has to be
    // loaded by hand.
    dir.write("res/lang/lang.jsn", R"({"map.field.name": "The Field"})");
    ctx.mgr_lang.load();
    create();
    // The unknown id throws without announcing a load, so the count below stays at one, and the
    // engine can still load another map.
    EXPECT_THROW(ge->loadMap("moon"), TableError);
    ge->loadMap("field");
    EXPECT_EQ(std::pair(heard<event::LoadBegan>(), heard<event::HideHint>()), std::pair(1, 1));
    // Until the stage is built, a monster is refused with a null pointer.
    EXPECT_EQ(ge->addMonster("slime", 1, 0, 0), nullptr);

    EXPECT_NEAR(framesUntil([&] { return ge->isLoaded(); }), 24 + 18 + 30, 1);
    auto& name = dynamic_cast<Label&>(*findTuiNode(platform.stage.overlays(), "lblMapName"));
    EXPECT_EQ(name.getText(), "The Field");
    EXPECT_EQ(name.localToContent().x, platform.stage.centre().x);

    // `isLoaded` turns true behind the closed curtain after about 72 frames; `Loaded` follows some
    // 42 frames later, when the curtain has opened.
    EXPECT_NEAR(framesUntil([&] { return heard<event::Loaded>() > 0; }), 18 + 24, 1);
    EXPECT_TRUE(std::holds_alternative<event::SimPadChanged>(events.back()));
    EXPECT_TRUE(platform.stage.overlays().children().empty());
}

TEST_F(StageBuildTest, TheCurtainGoesWithTheScene) {
    create();
    ge->loadMap("field");
    // Frame 40 comes before the 72 that the build takes, so the scene goes while the curtain is
    // still up.
    frames(40);
    layerGame.removeSelf();
    platform.run(3s);
    EXPECT_TRUE(platform.stage.overlays().children().empty());
    EXPECT_EQ(heard<event::Loaded>(), 0);
}

TEST_F(StageBuildTest, TheStripsLieInTheirOrderAndScrollAtTheirSpeeds) {
    for (const char* name : {"sky", "far", "near"})
        writeBlankImage(dir, fmt::format("images/map/{}.png", name), 100, 40);
    MapRow& map = tables.mapData.at("field");
    map.bg = "sky.png";
    // The near strip is listed first, but its front depth puts it after the engine among the
    // children. The empty layer makes no node.
    map.layers = {{{.image = "near.png", .speed = 0.5, .depth = Depth::front, .sprite = "glow"},
                   {},
                   {.image = "far.png", .sprite = "unknown"}}};
    start();
    ge->onEvent(event::UpdateDistance{130});

    std::vector<std::pair<std::string, double>> strips;
    for (const auto& node : layerGame.children()) strips.emplace_back(node->id, node->x);
    using testing::Pair;
    // At half speed the near strip has moved 130 * 0.5 = 65. The floor has moved 130 and wrapped
    // at its image width of 100, which leaves -30.
    EXPECT_THAT(strips,
                testing::ElementsAre(Pair("sky.png", 120), Pair("far.png", -100), Pair("strip.png", -30),
                                     Pair(ge->id, ge->x), Pair("near.png", -65)));
    const auto& nodes = layerGame.children();
    EXPECT_DOUBLE_EQ(nodes[0]->drawnSize().height, platform.stage.size().height);
    EXPECT_DOUBLE_EQ(nodes[2]->contentBounds().top, platform.stage.centre().y + 36);
    // An unknown sprite name is passed over and leaves 5 children, while the known "glow" brings
    // the near strip to 10.
    EXPECT_EQ(nodes[1]->asGroup()->children().size(), 5U);
    EXPECT_EQ(nodes[4]->asGroup()->children().size(), 10U);
}

TEST_F(StageBuildTest, TheSkyCoversTheScreenAndOverflowsOnlyOneWay) {
    writeBlankImage(dir, "images/map/wide.png", 100, 40);
    writeBlankImage(dir, "images/map/tall.png", 10, 100);
    tables.mapData.at("field").bg = "wide.png";
    tables.mapData.at("cave").bg = "tall.png";
    start();
    const Size screen = platform.stage.size();
    for (const bool wide : {true, false}) {
        const Node& sky = *layerGame.children().front();
        ASSERT_EQ(sky.id, wide ? "wide.png" : "tall.png");
        const Size drawn = sky.drawnSize();
        // The image keeps its shape: 100 x 40 fitted to the height of the screen is too wide, and
        // 10 x 100 fitted to the width is too high.
        EXPECT_DOUBLE_EQ(wide ? drawn.height : drawn.width, wide ? screen.height : screen.width);
        EXPECT_GT(wide ? drawn.width : drawn.height, wide ? screen.width : screen.height);
        EXPECT_EQ(sky.localToContent(), platform.stage.centre());
        ge->switchMap("cave");
        // `start` emptied the events, so the first pass waits for the cave's own `Loaded`. On the
        // second pass that event is still recorded and the wait ends at once.
        framesUntil([&] { return heard<event::Loaded>() > 0; });
    }
}

TEST_F(StageBuildTest, TheFloorLeapfrogsAheadOfTheHero) {
    start();
    const FloorRing& ring = *ge->floorRing();
    framesUntil([&] { return hero().x > 110; });
    // Segments move in steps of the table's `floor_width` of 200, so this one lies at 2 * 200 and
    // the next to move lands at 3 * 200.
    EXPECT_EQ(ring.segment(2).x, 400);
    framesUntil([&] { return hero().x > 320; });
    EXPECT_EQ(ring.segment(1).x, 600);

    hero().x = 290;  // knocked back
    frames(2);
    // Falling back below 320 does not bring the segment back, so the floor does not flicker around
    // the threshold.
    EXPECT_EQ(ring.segment(1).x, 600);
}

TEST_F(StageBuildTest, AnotherMapStartsTheHeroAfreshOnAnEmptyField) {
    start();
    spawn("dummy", 20);
    frames(40);
    ge->switchMap("cave");
    framesUntil([&] { return heard<event::Loaded>() > 0; });
    EXPECT_EQ(ge->mapID(), "cave");
    EXPECT_EQ(ge->getMonsterCount(), 0);
    // The cave has no background, floor or layers in the table, so the engine is the only child
    // left.
    EXPECT_EQ(layerGame.children().size(), 1U);
    EXPECT_EQ(hero().walkState(), WalkState::walk);
    // The hero sets out from 0 when the stage is built and walks 1.5 a frame while the curtain
    // opens for 42 frames, which makes 63.
    EXPECT_NEAR(hero().x, 42 * 1.5, 3);
}

TEST_F(StageBuildTest, MusicThatWasStoppedMeanwhileStartsAgainOnResuming) {
    create();
    ge->playBgm("tune");
    ge->pauseMapBgm();
    ge->resumeMapBgm();
    EXPECT_EQ(ctx.sounds.size(), 1U);
    ctx.mgr_audio.stopMusic();
    // The first resume found the paused tune and started nothing new. After `stopMusic` there is
    // nothing to resume, so the tune is played afresh and recorded a second time.
    ge->resumeMapBgm();
    EXPECT_THAT(ctx.sounds, testing::ElementsAre("meadow", "meadow"));
}

}  // namespace
}  // namespace bw::test
