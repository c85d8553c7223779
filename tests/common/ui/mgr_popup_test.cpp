/*
 * Checks the popup manager by having a popup and a scene write each phase they go through into one
 * shared list. The fixture defines two popups, "a" and "b", over a scene, with buttons that do not
 * overlap, so a press shows who receives touches. Tests show, hide or unload popups, let time run
 * and compare the list. Many of them start a second operation while the first is still moving,
 * since the order of phases is easiest to upset there.
 */
#include "common/ui/layout_scene.h"
#include "support/test_toolkit.h"

namespace bw::test {
namespace {

using namespace ::testing;
using Events = std::vector<std::string>;

// Gives " 7" for a 7 and nothing when there is no value. Something other than an int would throw,
// so tests pass ints.
std::string textOf(const std::any& params) {
    return params.has_value() ? fmt::format(" {}", std::any_cast<int>(params)) : "";
}

class TellingPopup final : public Popup {
public:
    TellingPopup(Toolkit& kit, Events& events, const std::any& params)
        : Popup(kit, "popup.tui"), events_(events) {
        events_.push_back("create" + textOf(params));
        // Goes through the member rather than binding its present value, so a test can replace
        // what a press does after the popup is made.
        onRelease("btn", [this] { pressed(); });
    }

    std::function<void()> pressed = [this] { events_.emplace_back("pressed"); };

private:
    void enterScene(const std::any& params) override { events_.push_back("enter" + textOf(params)); }
    void didEnterScene(const std::any&) override { events_.emplace_back("didEnter"); }
    void exitScene() override { events_.emplace_back("exit"); }
    void didExitScene() override { events_.emplace_back("didExit"); }
    void destroyScene() override { events_.emplace_back("destroy"); }

    Events& events_;
};

class TellingScene final : public LayoutScene {
public:
    TellingScene(Toolkit& kit, Events& events) : LayoutScene(kit, "scene.tui"), events_(events) {
        onRelease("btn", [this] { events_.emplace_back("scene pressed"); });
    }

    // Runs as the last step of overlayEnded, so a test can show a popup or throw at exactly that
    // moment.
    std::function<void()> ended = [] {};

private:
    void overlayBegan(const std::string& name) override { events_.push_back("began " + name); }
    void overlayEnded(const std::string& name, const std::any& params) override {
        // The count is read during the call, which shows that the closing popup is no longer
        // counted by then.
        events_.push_back(
            fmt::format("ended {}{}, {} left", name, textOf(params), toolkit().mgr_popup.popupCount()));
        ended();
    }

    Events& events_;
};

struct Popups : ToolkitTest {
    Popups() {
        // The popup's button sits at x 50 and the scene's at 150, so a press on the scene's button
        // does not hit the popup's.
        writeLayout("popup.tui", buttonAt("btn", 50, 50));
        writeLayout("scene.tui", buttonAt("btn", 150, 50));
        for (const char* name : {"a", "b"}) {
            popups.define(name, [this](const std::any& params) {
                return std::make_unique<TellingPopup>(kit, events, params);
            });
        }
        platform.scenes.define("scene",
                               [this](auto&) { return std::make_unique<TellingScene>(kit, events); });
        platform.scenes.gotoScene("scene");
        // The scene is entered in the loop's next step; scene() would find nothing to return
        // before it.
        platform.step();
    }

    // Only for a popup that is loaded, as the result of find() is dereferenced unchecked. One of
    // another class throws std::bad_cast.
    TellingPopup& popup(const char* name) { return dynamic_cast<TellingPopup&>(*popups.find(name)); }
    TellingScene& scene() { return dynamic_cast<TellingScene&>(*platform.scenes.current()); }

    // Returns with the popup at rest and the list emptied, so the tests see just what follows the
    // opening.
    TellingPopup& open(const char* name) {
        popups.showModal(name, Effect::fromTop, 100ms);
        platform.run(100ms);
        events.clear();
        return popup(name);
    }

    MgrPopup& popups = kit.mgr_popup;
    Events events;
};

TEST_F(Popups, GoThroughTheirPhasesAndHandAResultToTheScene) {
    popups.show("a", {.params = 1});
    EXPECT_THAT(events, ElementsAre("create 1", "enter 1", "began a"));
    EXPECT_EQ(popups.popupCount(), 1);
    platform.run(50ms);
    EXPECT_EQ(events.back(), "didEnter");

    events.clear();
    popup("a").hide(Effect::fade, 200ms, 7);
    // The popup is closing, so its button must not answer: "pressed" is missing from the list. The
    // press also lets enough time pass for the close to finish.
    press(popup("a").node("btn"));
    EXPECT_THAT(events, ElementsAre("exit", "didExit", "ended a 7, 0 left", "destroy"));
    // One sound for the opening and one for the closing.
    EXPECT_THAT(kit.sounds, ElementsAre("swing", "swing"));
    EXPECT_FALSE(popups.isSceneLoaded("a"));
    EXPECT_THAT(platform.stage.overlays().children(), IsEmpty());
}

TEST_F(Popups, LetTouchesPastOnlyWhenTheyAreNotModal) {
    // Hiding the background or making it fully transparent must not let touches through; only
    // isModal decides.
    const std::pair<ShowOptions, bool> cases[] = {
        {{}, true},
        {{.isModal = true}, false},
        {{.isModal = true, .isHidebg = true, .effect = Effect::fromTop}, false},
        {{.isModal = true, .bgalpha = 0}, false},
    };
    for (const auto& [options, passes] : cases) {
        popups.show("a", options);
        events.clear();
        press(scene().node("btn"));
        EXPECT_THAT(events, Contains("scene pressed").Times(passes ? 1 : 0));
        // Without this the next round would meet the same popup still open, with the old options.
        popups.unloadScene("a");
    }
}

TEST_F(Popups, ComeToRestAfterEveryEffect) {
    // Starts at 1 and relies on crossfade being the last value, so an effect added after it would
    // go untested.
    for (int effect = 1; effect <= static_cast<int>(Effect::crossfade); ++effect) {
        popups.showModal("a", static_cast<Effect>(effect), 100ms);
        const Group& view = popup("a").view;
        const auto rests = [&] {
            return view.position() == Point{} && view.xScale == 1 && view.yScale == 1 && view.rotation == 0 &&
                   view.alpha == 1;
        };
        EXPECT_FALSE(rests()) << effect;
        platform.run(50ms);
        // Showing it again halfway must not leave the view with an offset, scale or alpha from the
        // interrupted movement.
        popups.showModal("a", static_cast<Effect>(effect), 100ms);
        platform.run(100ms);
        EXPECT_TRUE(rests()) << effect;
        EXPECT_EQ(popup("a").bg.alpha, 1);
        EXPECT_FALSE(popups.isAnimating());
        popups.unloadScene("a");
    }
}

TEST_F(Popups, SlideInWithAnEaseAndOutEvenlyOnTheOtherSide) {
    popups.show("a", {.effect = Effect::slideLeft, .time = 200ms});
    platform.run(100ms);
    // Halfway through the time a sixteenth of the way is done, (1/2) to the fourth power, so 225
    // of the 240 units remain.
    EXPECT_NEAR(popup("a").view.x, 240 * 15.0 / 16, 1e-6);
    platform.run(100ms);
    popup("a").hide(Effect::slideLeft, 200ms);
    platform.run(100ms);
    // The way out is even: half the time brings half the distance, and to the left.
    EXPECT_NEAR(popup("a").view.x, -120, 1e-6);
}

TEST_F(Popups, AreCountedOnceAndCountedDownWhenUnloaded) {
    open("a");
    open("b");
    popups.show("a");
    // An open popup is entered again without being created anew, and it keeps its place in the
    // order.
    EXPECT_THAT(events, ElementsAre("enter", "began a"));
    EXPECT_THAT(popups.openNames(), ElementsAre("a", "b"));

    events.clear();
    popups.unloadScene("a");
    popups.unloadScene("a");
    platform.run(100ms);
    // Unloading skips the exit phases and tells the scene nothing. The second call finds nothing
    // to unload.
    EXPECT_THAT(events, ElementsAre("destroy"));
    EXPECT_EQ(popups.popupCount(), 1);
}

TEST_F(Popups, RefuseACloseDuringAnotherUnlessAShowCameBetween) {
    open("a");
    open("b").hide(Effect::fade, 200ms);
    // Refused with an error because "b" is still closing, and not made up for later: "a" stays
    // open.
    popup("a").hide();
    EXPECT_THAT(kit.errors, ElementsAre(StartsWith("mgr_popup is busy.")));
    platform.run(200ms);
    EXPECT_THAT(popups.openNames(), ElementsAre("a"));

    popup("a").hide(Effect::fade, 200ms);
    // Showing "b" lifts the refusal, so both closes run side by side. "a" has used up 100 of its
    // 200 ms inside open(), so 100 more finish both.
    open("b").hide();
    platform.run(100ms);
    EXPECT_EQ(popups.popupCount(), 0);
    EXPECT_EQ(kit.errors.size(), 1u);
}

TEST_F(Popups, ThatAreClosingAreNotClosedOrUnloadedAgain) {
    open("a").hide(Effect::fade, 200ms);
    open("b");
    popup("a").hide();
    popups.unloadScene("a");
    platform.run(500ms);
    // The first "exit" was cleared by opening "b". What remains must come once, despite the extra
    // hide and unload.
    EXPECT_THAT(events, ElementsAre("didExit", "ended a, 1 left", "destroy"));
    EXPECT_EQ(popups.operateStatus(), PopupStatus::idle);
}

TEST_F(Popups, ShownAgainWhileTheyCloseStayOpenAndUsable) {
    open("a").hide(Effect::fromTop, 200ms);
    platform.run(100ms);
    popups.show("a", {.params = 2});
    platform.run(500ms);
    press(popup("a").node("btn"));
    EXPECT_THAT(events,
                ElementsAre("exit", "destroy", "create 2", "enter 2", "began a", "didEnter", "pressed"));

    // Here the show comes from inside the scene's own notice of the end, while the close is still
    // being wound up.
    scene().ended = [&] { popups.show("a"); };
    popup("a").hide();
    platform.run(500ms);
    press(popup("a").node("btn"));
    EXPECT_EQ(events.back(), "pressed");
    EXPECT_EQ(popups.popupCount(), 1);
}

TEST_F(Popups, MayBeRemovedFromInsideTheirOwnHandler) {
    TellingPopup& removed = open("a");
    removed.pressed = [&] {
        popups.unloadScene("a");
        removed.hide();
        // The popup's destroy phase has already run, yet the object must stay alive until its
        // handler returns.
        events.push_back(removed.node("btn").id);
    };
    press(removed.node("btn"));
    EXPECT_THAT(events, ElementsAre("destroy", "btn"));
    // Nothing that blocked touches may be left over from the removed popup.
    press(scene().node("btn"));
    EXPECT_EQ(events.back(), "scene pressed");
}

TEST_F(Popups, ThatCannotBeMadeLeaveNothingBehind) {
    popups.define("broken", [this](auto&) {
        auto made = std::make_unique<Popup>(kit, "popup.tui");
        // The layout has no such label, so making the popup throws after it has been partly built.
        made->label("lblGone");
        return made;
    });
    popups.showModal("broken", Effect::fade, 100ms);
    popups.show("unknown");
    EXPECT_THAT(kit.errors,
                ElementsAre(AllOf(StartsWith("Failed to load scene 'broken'"), HasSubstr("lblGone")),
                            StartsWith("Failed to load scene 'unknown'")));
    EXPECT_THAT(events, IsEmpty());
    EXPECT_THAT(platform.stage.overlays().children(), IsEmpty());
    EXPECT_FALSE(popups.isSceneLoaded("broken"));
    // Back to idle, so a failed show does not hold up the operations that come after it.
    EXPECT_EQ(popups.operateStatus(), PopupStatus::idle);
}

TEST_F(Popups, FinishClosingThoughTheSceneThrows) {
    // Takes the place of the platform's own failure listener and puts the exception into the list,
    // where its position can be checked.
    platform.failures = platform.loop.failed.listen([&](const std::string& what) { events.push_back(what); });
    scene().ended = [] { throw std::runtime_error("oops"); };
    open("a").hide();
    platform.run(50ms);
    // The exception arrives between the notice and the destruction, and the popup is still
    // destroyed.
    EXPECT_THAT(events, ElementsAre("exit", "didExit", "ended a, 0 left", "oops", "destroy"));
}

TEST_F(Popups, LieBeneathWhatTheirConstructorOpensAndOutlastTheScene) {
    Group* spotlight = nullptr;
    popups.define("guided", [&](auto&) {
        // Added while the popup is being made, yet it must end up in front of it, as the last
        // child.
        spotlight = &platform.stage.overlays().add<Group>();
        return std::make_unique<Popup>(kit);
    });
    popups.show("guided");
    // Changing the scene, even to the same one, does not close the popups.
    platform.scenes.gotoScene("scene");
    platform.run(100ms);
    EXPECT_EQ(platform.stage.overlays().children().back().get(), spotlight);
    EXPECT_TRUE(popups.isSceneLoaded("guided"));
}

}  // namespace
}  // namespace bw::test
