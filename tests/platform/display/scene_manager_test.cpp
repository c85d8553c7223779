/*
 * Drives scene changes and compares the exact order of what the scenes live through. Each scene
 * writes its creation, phases, events, touches and destruction into one shared log, which the
 * tests clear once the starting scene is in place. A change asked for inside a loop callback is
 * carried out when that callback returns; one asked for outside waits for the next frame. Without
 * an effect the new scene is settled straight away, while an effect keeps both scenes alive until
 * it ends.
 */
#include "platform/display/scene_manager.h"

#include "support/platform_test.h"
#include "support/touch_log.h"

#include <gmock/gmock.h>

namespace bw::test {
namespace {

/// Fills the screen, and writes down all that happens to it.
struct Diary : Scene {
    Diary(Words& words, std::string title) : log(words), name(std::move(title)) {
        note("create");
        // Covers the whole screen, so a touch let through at any point of it would show up in the
        // log.
        add<Rectangle>(Rect{0, 0, 240, 400}).onTouch = logTouches(log, name);
    }
    ~Diary() override { note("destroy"); }
    void onShow() override { note("show"); }
    void onShown() override { note("shown"); }
    void onHide() override { note("hide"); }
    void onSceneEvent(const SceneEvent& event) override { note(event.name); }
    void note(const std::string& what) { log.push_back(name + " " + what); }

    Words& log;
    std::string name;
};

struct Logged {
    Words log;  // outlives the platform, whose last scene writes to it
};

// Bases are destroyed in reverse order, after the members of this struct. The log therefore has to
// sit in a base ahead of PlatformTest; as a member here it would be gone before the last scene
// writes its "destroy".
struct Scenes : Logged, PlatformTest {
    Scenes() {
        for (const std::string name : {"a", "b", "c"}) {
            // Captures the name by value, because the factory runs long after the loop variable
            // has gone.
            scenes.define(name, [this, name](const std::any&) { return std::make_unique<Diary>(log, name); });
        }
        go("a");
        log.clear();
    }

    void go(const std::string& name, SceneEffect effect = SceneEffect::none) {
        // Dispatching makes the request come from inside a callback, so a change without effect is
        // complete when this returns and callers can check it without a frame.
        platform.loop.dispatch([&] { scenes.gotoScene(name, {.effect = effect, .time = 100ms}); });
    }

    void expectSettledIn(const std::string& name) {
        EXPECT_FALSE(scenes.isChanging());
        EXPECT_EQ(scenes.currentName(), name);
        // One child means that the old scene has left the stage. A failed ASSERT leaves just this
        // helper, which is enough to keep the lines below from using a missing scene.
        ASSERT_EQ(stage.scenes().children().size(), 1U);
        ASSERT_TRUE(scenes.current());
        EXPECT_TRUE(scenes.current()->isShown());
        // No offset may remain from a slide.
        EXPECT_EQ(scenes.current()->localToContent(), Point{});
    }

    SceneManager& scenes = platform.scenes;
};

TEST_F(Scenes, EveryEffectRunsThePhasesInOrderAndTakesNoTouchesMeanwhile) {
    using enum SceneEffect;
    for (const SceneEffect effect : {fade, crossFade, slideLeft, slideRight, slideUp, slideDown}) {
        go("a");
        log.clear();
        go("b", effect);
        // A fade runs its 100ms twice, out and then in, and the others once. Both taps end within
        // the last frame before the finish, and neither scene may log a touch.
        platform.tap({120, 200}, effect == fade ? 180ms : 80ms);
        EXPECT_EQ(log, (Words{"a hide", "b create", "b show"}));
        EXPECT_TRUE(scenes.isChanging());
        platform.frames(1);
        EXPECT_EQ(log, (Words{"a hide", "b create", "b show", "b shown", "a destroy"}));
        expectSettledIn("b");
    }
}

TEST_F(Scenes, ASlideMovesBothScenesSideBySide) {
    const Scene& old = *scenes.current();
    go("b", SceneEffect::slideLeft);
    platform.run(50ms);
    // Halfway through, each scene is half the screen width of 240 from its place: the old one at
    // -120, the new one at 120.
    EXPECT_NEAR(old.localToContent().x, -120, 1e-6);
    EXPECT_NEAR(scenes.current()->localToContent().x, 120, 1e-6);
}

TEST_F(Scenes, ASceneLeftFromItsOwnCallbackLastsToTheEndOfItAndTheLastCallWins) {
    auto& scene = static_cast<Diary&>(*scenes.current());
    // The scene is still used after it has asked to leave, so it must survive until the callback
    // returns. The first request hides it at once; the second replaces the target, so "b" is never
    // created, and an event sent in between reaches nobody.
    scene.scope += platform.loop.every(1ms, [&] {
        scenes.gotoScene("b");
        scenes.gotoScene("c");
        scenes.send({.name = "unheard"});
        scene.note("still here");
    });
    platform.frames(3);
    scenes.send({.name = "news"});
    EXPECT_EQ(log, (Words{"a hide", "a still here", "c create", "c show", "c shown", "a destroy", "c news"}));
    expectSettledIn("c");
}

TEST_F(Scenes, LeavingDuringATransitionCutsItShort) {
    go("b", SceneEffect::fade);
    platform.frames(2);
    go("c", SceneEffect::slideUp);
    platform.run(1s);
    // "b" gets no "shown", since it is left before its fade ends. "a" is destroyed early, as soon
    // as "c" takes over the transition.
    EXPECT_EQ(log, (Words{"a hide", "b create", "b show", "b hide", "c create", "c show", "a destroy",
                          "c shown", "b destroy"}));
    expectSettledIn("c");
}

TEST_F(Scenes, ASceneThatMovesOnWhileItIsMadeIsNeverShown) {
    scenes.define("detour", [this](const std::any& params) {
        auto made = std::make_unique<Diary>(log, "detour");
        // Asks for another scene while this one is still being made, so the finished "detour" is
        // destroyed without a "show". The cast needs the exact type, which is why the parameter is
        // passed as a std::string and not as a literal.
        scenes.gotoScene(std::any_cast<std::string>(params));
        return made;
    });
    scenes.gotoScene("detour", {.params = std::string("b")});
    platform.frames(1);
    EXPECT_EQ(log, (Words{"a hide", "detour create", "detour destroy", "b create", "b show", "b shown",
                          "a destroy"}));
    expectSettledIn("b");
}

TEST_F(Scenes, AnUnknownNameChangesNothingAndABrokenSceneLeavesAWayOn) {
    // Thrown to the caller at once, before the current scene is hidden.
    EXPECT_THROW(scenes.gotoScene("nowhere"), std::invalid_argument);
    expectSettledIn("a");

    expectFailures();
    scenes.define("broken",
                  [](const std::any&) -> std::unique_ptr<Scene> { throw std::runtime_error("torn"); });
    go("broken");
    // The factory's exception ends up among the loop's failures instead of reaching the caller,
    // and the manager must still accept the next change.
    EXPECT_EQ(failed, Words{"torn"});
    go("b");
    expectSettledIn("b");
}

}  // namespace
}  // namespace bw::test
