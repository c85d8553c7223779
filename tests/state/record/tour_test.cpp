/*
 * Checks the guided tour, which walks the player through numbered steps by dialogues, spotlights,
 * hidden buttons and changes of scene. Two scenes, field and town, share a layout of three
 * buttons, and both are played by a Stagehand that triggers the tour when built and reports
 * released buttons to it. A test hands its steps to begin, which starts the game and enters the
 * field. From there it taps nodes, lets time run, and looks at the saved step, the overlays and
 * the scene's count of pauses.
 */
#include "common/ui/ui_focusedframe.h"
#include "state/screen.h"
#include "support/game_test.h"

namespace bw {
namespace {

/// Three buttons, and a world that counts its pauses.
class Stagehand final : public GameScene, public Pausable {
public:
    Stagehand(Context& context, const std::string& name) : GameScene(context, name + ".tui") {
        // Notes the id before telling the tour, since passing a step may lead to another scene.
        onAnyRelease([this](const std::string& id) {
            released += id;
            tourPass(id, this);
        });
        trigger();
    }

    void trigger() { tourTrigger(this); }
    void pause() override { ++pauses; }
    // Pauses nest: the world runs again once as many resumes as pauses have come. The count stops
    // at 0, so a surplus resume does no harm to the next pause.
    bool resume() override {
        pauses = std::max(0, pauses - 1);
        return pauses == 0;
    }

    int pauses = 0;
    std::string released;
};

class TourTest : public test::GameTest {
protected:
    TourTest() {
        std::string buttons;
        // Puts the buttons at 50, 100 and 150 so that they do not share a position. The doubled
        // braces are how fmt writes a single one.
        for (const char id : {'A', 'B', 'C'}) {
            buttons +=
                fmt::format(R"({}{{"type":"button","id":"{}","pos":[60,{},1],"imagedefault":["","{}"]}})",
                            buttons.empty() ? "" : ",", id, 50 * (id - 'A' + 1), "images/ui/btn_close.png");
        }
        for (const std::string name : {"field", "town"}) {
            dir.write("res/" + name + ".tui",
                      R"({"type":"group","id":"root","boxsize":[100,100,1],"children":[)" + buttons + "]}");
            // The name is captured by value because the factory is called long after the loop
            // variable is gone. It also keeps the parameters of the latest change of scene for the
            // tests.
            platform.scenes.define(name, [this, name](const std::any& params) {
                lastParams = params;
                return std::make_unique<Stagehand>(ctx, name);
            });
        }
    }

    // The steps and the first step's number have to be in the tables before start, so a test
    // cannot swap them in later through this helper.
    void begin(NumberedTable<TourStep> steps) {
        tables.tourData = std::move(steps);
        tables.basePropertiesData.at("tour_step").default_ = 1;
        start();
        enter("field");
    }

    // Lets a few frames pass so that the new scene is in place before a test looks at it.
    void enter(const std::string& name) {
        platform.scenes.gotoScene(name);
        platform.frames(3);
    }

    // Asks for the current scene afresh each time, because a change of scene builds a new
    // Stagehand. The cast throws if some other scene is showing.
    Stagehand& scene() const { return dynamic_cast<Stagehand&>(*platform.scenes.current()); }
    double savedStep() const { return game.values.getInt("tour_step"); }

    // Runs on for 700 ms after the tap, which gives a change of scene or a closing overlay time to
    // finish.
    void press(const Node& node) {
        platform.tap(node);
        platform.run(700ms);
    }

    Tour& tour = game.playerRec.tour;
    std::any lastParams;
};

TEST_F(TourTest, ThePlayerIsLedFromADialogueThroughASpotlightToAnotherScene) {
    begin({{.scene = "field",
            .invisible_buttons = {"B", "nothing", "C"},
            .settings = parseStructure("coins:7"),
            .dialog = "tour.none",
            .pause_engine = true},
           {.scene = "field",
            .focus_obj = "B",
            .pause_engine = true,
            .pass_button = "B",
            .pass_goto_scene = "town"},
           {.scene = "town", .pass_button = "A"}});
    // Showing the step applies its settings at once, and a name without a node in the list of
    // hidden buttons is passed over.
    EXPECT_EQ(game.playerRec.purse.getCoins(), 7);
    EXPECT_FALSE(scene().node("B").isVisible);
    platform.run(100ms);
    press(overlayNode("btnContinue"));

    EXPECT_EQ(savedStep(), 2);
    // The dialogue's pause has been given back and the spotlight has taken its own, hence 1 and
    // not 2.
    EXPECT_EQ(scene().pauses, 1);
    EXPECT_EQ(dynamic_cast<FocusedFrame&>(*overlays().at(0)).hole(), scene().node("B").contentBounds());
    EXPECT_FALSE(scene().node("C").isVisible);
    // The spotlight lets taps through its hole alone, so A does not even report its release.
    press(scene().node("A"));
    EXPECT_EQ(scene().released, "");

    press(scene().node("B"));
    EXPECT_EQ(platform.scenes.currentName(), "town");
    EXPECT_TRUE(overlays().empty());
    // In town B is an ordinary button, and the step waits for A.
    press(scene().node("B"));
    EXPECT_FALSE(tour.isFinished());
    press(scene().node("A"));
    EXPECT_TRUE(tour.isFinished());
    EXPECT_EQ(tour.getCurrentTourData(), nullptr);
    EXPECT_FALSE(tour.tourChangeScene());
}

TEST_F(TourTest, AStepThatShowsIsNotShownOrPausedForAgain) {
    begin({{.scene = "field", .dialog = "tour.none", .pause_engine = true}});
    // Keeps the address so that the later check can tell the same dialogue from a new one put in
    // its place.
    const Node* dialogue = overlays().at(0).get();
    scene().trigger();
    ASSERT_EQ(overlays().size(), 1u);
    EXPECT_EQ(overlays()[0].get(), dialogue);
    EXPECT_EQ(scene().pauses, 1);
    platform.run(100ms);
    press(overlayNode("btnContinue"));
    EXPECT_EQ(scene().pauses, 0);
}

TEST_F(TourTest, AStepWaitsForItsLayoutAndItsCondition) {
    begin({{.scene = "town", .condition = parseItemList("level:2"), .focus_obj = "A"}});
    game.playerRec.level.setLevel(2);
    // The level is right, but the step belongs to the town and the field's layout is showing.
    EXPECT_FALSE(tour.tourTrigger(scene().tui()));
    game.playerRec.level.setLevel(1);
    enter("town");
    EXPECT_TRUE(overlays().empty());
    game.playerRec.level.setLevel(2);
    EXPECT_TRUE(tour.tourTrigger(scene().tui()));
    EXPECT_EQ(overlays().size(), 1u);
}

TEST_F(TourTest, ASpotlightGoesWithItsSceneAndComesBackWithIt) {
    begin({{.scene = "field", .focus_obj = "A", .pause_engine = true, .pass_button = "A"}});
    enter("town");
    EXPECT_TRUE(overlays().empty());
    enter("field");
    EXPECT_EQ(overlays().size(), 1u);
    // This is a new Stagehand that counts from 0, so the spotlight has paused it once on its
    // return.
    EXPECT_EQ(scene().pauses, 1);
}

TEST_F(TourTest, ADialogueThatOutlastsItsSceneStillPassesItsStep) {
    begin({{.scene = "field", .dialog = "tour.none", .pause_engine = true},
           {.scene = "field", .focus_obj = "A"}});
    enter("town");
    // The dialogue is still there in town. Continuing passes its step, and the next one stays
    // hidden because it belongs to the field.
    press(overlayNode("btnContinue"));
    EXPECT_EQ(savedStep(), 2);
    EXPECT_TRUE(overlays().empty());
}

TEST_F(TourTest, AStepThatIsPassedWithoutItsEngineStillGivesItsPauseBack) {
    begin({{.scene = "field", .dialog = "tour.none", .pause_engine = true, .pass_button = "chosen"}});
    // This call names no world to resume, so the pause has to be given back to the one that was
    // paused when the step was shown.
    tour.tourPass(scene().tui(), "chosen");
    EXPECT_EQ(scene().pauses, 0);
    EXPECT_TRUE(overlays().empty());
}

TEST_F(TourTest, AnUnfinishedSequenceIsPlayedAgainFromItsAnchor) {
    begin({{.scene = "field", .pass_button = "A"},
           {.scene = "field", .scene_params = parseStructure("stageId:3"), .pass_button = "B"},
           {.rollback = 2, .scene = "field", .pass_button = "C"},
           {.rollback = 2, .scene = "town"}});
    for (const char* id : {"A", "B", "C"}) press(scene().node(id));
    EXPECT_EQ(tour.getCurrentTourData()->id, 4);

    // Starting again stands for a new session. Step 4 has 2 as its anchor, so the tour resumes at
    // 2, and changing the scene hands over that step's parameters.
    start();
    EXPECT_EQ(tour.getCurrentTourData()->id, 2);
    EXPECT_TRUE(tour.tourChangeScene());
    platform.run(700ms);
    EXPECT_EQ(std::any_cast<Structure>(lastParams).at("stageId"), Value(3));
    press(scene().node("B"));
    EXPECT_EQ(savedStep(), 3);
}

TEST_F(TourTest, AStepOfASequenceThatWaitsOnItsScreenLeadsBackToTheSequencesStart) {
    begin({{.scene = "field", .focus_obj = "A", .pass_button = "A"},
           {.rollback = 1, .scene = "field", .focus_obj = "B", .pass_button = "B"},
           {.rollback = 1, .scene = "field", .condition = parseItemList("level:2"), .focus_obj = "C"}});
    press(scene().node("A"));
    press(scene().node("B"));
    ASSERT_EQ(savedStep(), 3);

    // Step 3 belongs to this screen but its level is missing, so the trigger goes back to step 1
    // and reports that something is shown. Once level 2 is reached the same two taps lead to step
    // 3 and it stays.
    EXPECT_TRUE(tour.tourTrigger(scene().tui())) << "the level that the step waits for is not there";
    EXPECT_EQ(tour.getCurrentTourData()->id, 1);
    game.playerRec.level.setLevel(2);
    press(scene().node("A"));
    press(scene().node("B"));
    EXPECT_EQ(tour.getCurrentTourData()->id, 3);
    EXPECT_EQ(overlays().size(), 1u);

    enter("town");
    EXPECT_FALSE(tour.tourTrigger(scene().tui())) << "another screen's trigger leaves the sequence as it is";
    EXPECT_EQ(tour.getCurrentTourData()->id, 3);
}

TEST_F(TourTest, ASpotlightStandsAsideWhileADialogLiesOverItsScreen) {
    struct Notice final : Popup {
        using Popup::Popup;
    };
    ctx.mgr_popup.define("notice", [this](const std::any&) { return std::make_unique<Notice>(ctx); });
    begin({{.scene = "field", .focus_obj = "A", .pass_button = "A"}});
    // Holds the spotlight's node itself: it is hidden and shown again, not taken down and rebuilt,
    // so the reference stays good throughout.
    const Node& frame = *overlays().at(0);
    ctx.mgr_popup.showModal("notice", Effect::fade, 100ms);
    platform.run(200ms);
    EXPECT_FALSE(frame.isShown()) << "it would keep the dialog out of reach, and the dialog its hole";

    ctx.mgr_popup.hide(*ctx.mgr_popup.find("notice"));
    platform.run(500ms);
    EXPECT_TRUE(frame.isShown());
}

}  // namespace
}  // namespace bw
