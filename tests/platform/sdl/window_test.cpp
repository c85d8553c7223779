/*
 * Checks a real SDL window on a virtual desktop from the outside: input, frame rate, signals and
 * the pixels shown. A test builds its scene and hands play() a script; the window loop then runs
 * on the calling thread while a second thread carries out the script with xdotool. The two sides
 * meet in an atomic frame count and in a string behind a mutex, to which handlers add words with
 * note() and which the script compares with expect(). A signal to the process ends such a run.
 */
#include "platform/sdl/window.h"

#include "platform/device/text_field.h"
#include "platform/display/button.h"
#include "platform/display/capture.h"
#include "platform/platform.h"
#include "support/pictures.h"
#include "support/test_platform.h"
#include "support/virtual_desktop.h"

#include <gmock/gmock.h>

#include <atomic>
#include <ctime>
#include <mutex>
#include <thread>

namespace bw::test {
namespace {

/// The limit only keeps a failing test from hanging.
bool eventually(const std::function<bool()>& holds) {
    const auto limit = std::chrono::steady_clock::now() + 60s;
    // The condition is asked before the clock, so one that already holds returns true without a
    // sleep.
    while (!holds()) {
        if (std::chrono::steady_clock::now() > limit) return false;
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

/// The window runs on the test's thread, and a player at the desktop on another.
struct RealWindow : testing::Test {
    RealWindow() {
        listening += platform.loop.onFrame([this] { ++frames; });
        listening += platform.system.events.listen([this](SystemEvent event) {
            note(event == SystemEvent::applicationSuspend ? "suspend" : "resume");
        });
    }

    // Called while platform is being constructed, so it may use dir, which is declared earlier,
    // but no later member. The screen is twice the content, which starts the window at two pixels
    // to a unit.
    PlatformOptions options() const {
        PlatformOptions small = platformOptions(dir);
        small.screen = {200, 400};
        small.content = {100, 200};
        return small;
    }

    /// The signal ends the run as closing the window does.
    void play(const std::function<void()>& player, int signal = SIGTERM) {
        Window window("Test");
        // Declared after the window, so the thread is joined before the window is destroyed, and
        // whatever the player wrote may be read without a lock once play() has returned.
        const std::jthread thread([&] {
            EXPECT_TRUE(eventually([&] { return frames > 0; }));
            // In the desktop's corner, a place on the desktop is the same place in the window,
            // which the mouse positions in the tests rely on.
            act("windowmove 0 0 windowfocus --sync");
            player();
            // A failed EXPECT does not leave the player, so the signal is still sent and run()
            // still returns.
            kill(getpid(), signal);
        });
        window.run(platform);
        EXPECT_TRUE(platform.system.isExitRequested());
    }

    static void act(const std::string& commands) { EXPECT_TRUE(VirtualDesktop::xdotool("Test", commands)); }

    void note(const std::string& what) {
        const std::lock_guard lock(mutex);
        heard += heard.empty() ? what : " " + what;
    }

    /// Waits until the game has heard exactly this since the last call.
    void expect(const std::string& what) {
        // Length alone ends the wait, so wrong words show up in the comparison below. For "press
        // release" it waits for 13 characters, and "press" has 5. A timeout needs no check here,
        // because the comparison then fails and prints what was heard.
        eventually([&] {
            const std::lock_guard lock(mutex);
            return heard.size() >= what.size();
        });
        const std::lock_guard lock(mutex);
        EXPECT_EQ(std::exchange(heard, {}), what);
    }

    VirtualDesktop desktop;
    TempDir dir;
    TestPlatform platform{options()};
    Group& scene = platform.stage.scenes();
    // Declared after platform and therefore destroyed before it.
    Scope listening;
    std::atomic<int> frames = 0;
    std::mutex mutex;
    std::string heard;
};

TEST_F(RealWindow, AMouseClickReachesAButtonAlsoAfterAResize) {
    auto& button = scene.add<Button>(platform.stage, textureOf(Rows(10, "gggggggggg")));
    button.setPosition({20, 150});
    button.onEvent = [&](const TouchEvent& touch) {
        if (touch.phase == TouchPhase::began) note("press");
        if (touch.phase == TouchPhase::ended) note("release");
        if (touch.phase == TouchPhase::cancelled) note("cancel");
    };
    play([&] {
        // At two pixels to a unit the pointer is at 20, 150, the button's own position. The right
        // click comes first and must add no words.
        act("mousemove 40 300 click 3 click 1");
        expect("press release");
        // Now three pixels to a unit, between bars of 150.
        act("windowsize --sync 600 600 mousemove 40 300 click 1 mousemove 210 450 click 1");
        expect("press release");
        act("mousedown 1");
        expect("press");
        // 750 is outside the window's 600 pixels, so the press must end as a cancel and not as a
        // release.
        act("mousemove 750 450 mouseup 1");
        expect("cancel");
    });
}

TEST_F(RealWindow, KeysReachAFieldAndThenTheGame) {
    auto& field = scene.add<TextField>(platform, Rect{0, 0, 100, 20});
    field.onInput = [&](const InputEvent& event) {
        if (event.phase == InputPhase::submitted) note(event.text);
    };
    platform.keyboard.setFocus(&field);
    listening += platform.system.keys.listen([&](Key key, KeyPhase phase) {
        if (key == Key::back) note(phase == KeyPhase::down ? "back" : "up");
        if (key == Key::volumeUp && phase == KeyPhase::down) note("louder");
        if (key == Key::volumeDown && phase == KeyPhase::down) note("softer");
    });
    play([&] {
        // A window of 0 sends real key presses to whatever has the focus.
        act("key --window 0 h i x BackSpace Return Escape Escape");
        expect("hi back up");
        // Prior and Next are the X names of Page Up and Page Down, which stand for the volume
        // keys.
        act("key --window 0 Prior Next");
        expect("louder softer");
    });
}

/// Of all the threads of this process.
Millis processorTime() {
    timespec spent{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &spent);
    return std::chrono::seconds(spent.tv_sec) + std::chrono::nanoseconds(spent.tv_nsec);
}

TEST_F(RealWindow, ItStepsSixtyTimesASecondAndWhileMinimisedSleeps) {
    play(
        [&] {
            // Real time, on a loaded machine: the bounds only say sixty and not thirty or a hundred.
            const int first = frames;
            std::this_thread::sleep_for(2s);
            // Sixty a second gives 120 in two seconds; thirty would give 60 and a hundred 200.
            EXPECT_THAT(frames - first, testing::AllOf(testing::Ge(100), testing::Le(140)));

            act("windowunmap --sync");
            expect("suspend");
            const int before = frames;
            const Millis spent = processorTime();
            // The pointer moves would show a loop that draws on input. xdotool is a process of its
            // own, so its work does not count in processorTime(), while a busy loop here would use
            // about a whole second.
            act("mousemove 1 1 mousemove 2 2 sleep 1");
            EXPECT_EQ(frames, before);
            EXPECT_LT(processorTime() - spent, 100ms);

            act("windowmap --sync");
            expect("resume");
            EXPECT_TRUE(eventually([&] { return frames > before; }));
        },
        SIGINT);
}

TEST_F(RealWindow, AnAddressGoesToTheDesktopAsOneArgument) {
    // The script writes its pid first, so the pid is there once the address is. It then writes its
    // argument count and first argument; a shell in between would act on the $(b), the ; and the &
    // instead of passing them on.
    const auto opener =
        dir.write("bin/xdg-open", "#!/bin/sh\necho $$ > \"$0.pid\"\nprintf '%s' \"$#:$1\" > \"$0.got\"\n");
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    // The script's directory comes first in PATH, so it is found before an installed xdg-open.
    const ScopedEnv path("PATH", (opener.parent_path().string() + ":" + std::getenv("PATH")).c_str());
    listening += platform.loop.after(0ms, [&] { platform.system.openUrl("https://a.test/?$(b);c&d"); });
    play([&] {
        EXPECT_TRUE(eventually([&] { return dir.read("bin/xdg-open.got") == "1:https://a.test/?$(b);c&d"; }));
        // A zombie would still take signals.
        EXPECT_TRUE(
            eventually([&] { return kill(std::atoi(dir.read("bin/xdg-open.pid").c_str()), 0) != 0; }));
    });
}

TEST_F(RealWindow, ASignalEndsItAlsoWhileItIsMinimised) {
    std::chrono::steady_clock::time_point signalled;
    play([&] {
        act("windowunmap --sync");
        expect("suspend");
        signalled = std::chrono::steady_clock::now();
    });
    // The time includes joining the player and closing the window, not just leaving the loop.
    EXPECT_LT(std::chrono::steady_clock::now() - signalled, 2s);
}

TEST_F(RealWindow, TheGameMayQuitAndNoFrameFollows) {
    int lastFrame = 0;
    listening += platform.loop.after(100ms, [&] {
        lastFrame = frames;
        platform.system.requestExit();
    });
    // No player and no signal here: requestExit() alone has to bring run() back.
    Window window("Test");
    window.run(platform);
    EXPECT_GT(lastFrame, 0);
    EXPECT_EQ(frames, lastFrame + 1);  // timers come first in a frame, and the frame is finished
}

struct RealWindowDrawnBy : RealWindow, testing::WithParamInterface<const char*> {};

TEST_P(RealWindowDrawnBy, ItShowsWhatACaptureShows) {
    // SDL reads this when it makes a renderer, so it is set before play() creates the window.
    const ScopedEnv renderer("SDL_RENDER_DRIVER", GetParam());
    scene.add<Rectangle>(platform.stage.bounds(), Color::fromHex(0x5d5480));
    scene.add<Text>(platform.fonts, "Brass 黄铜", TextStyle{.size = 12}).setPosition({50, 20});
    auto& clipped = scene.add<Group>();
    clipped.clip = {{36, 0, 50, 135}};
    double y = 0;
    // With y at 0, 40 and 80 the images stand at 50, 90 and 130 and have rotations of 0, 90 and
    // 180, one for each blend mode.
    for (const BlendMode mode : {BlendMode::normal, BlendMode::add, BlendMode::multiply}) {
        auto& image = clipped.add<Image>(textureOf({"rgb", "y w"}));
        image.setPosition({45.3, 50 + y});
        image.setScale(9.1);
        image.rotation = y * 2.25;
        image.alpha = 0.6;
        image.blendMode = mode;
        y += 40;
    }
    // The content fits at 555 / 200 = 2.775 pixels to a unit, less than 333 / 100 = 3.33, so edges
    // fall between whole pixels.
    const PixelSize size{333, 555};
    const Bitmap captured = captureScreen(platform.stage, size);
    const auto alike = [](Pixel a, Pixel b) {
        // Drivers may round differently: a channel of 100 matches 103 but not 104. Alpha is not
        // compared.
        return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) <= 3;
    };
    play([&] {
        act("windowsize --sync 333 555");
        // Takes new screenshots until one matches, since the resized window may not have drawn
        // yet.
        EXPECT_TRUE(eventually(
            [&] { return std::ranges::equal(desktop.screenshot(size).pixels, captured.pixels, alike); }));
    });
}

TEST_P(RealWindowDrawnBy, ItTellsOfItsTexturesForAsLongAsItRuns) {
    const ScopedEnv renderer("SDL_RENDER_DRIVER", GetParam());
    scene.add<Image>(textureOf(Rows(10, "gggggggggg")));
    std::optional<RendererReport> told;
    // Runs on the window's thread, which is the test's own, so told needs no lock.
    listening += platform.loop.onFrame([&] {
        if (platform.renderer) told = platform.renderer();
    });
    play([&] { EXPECT_TRUE(eventually([&] { return frames > 3; })); });
    EXPECT_FALSE(platform.renderer) << "the window is gone";
    ASSERT_TRUE(told);
    if (std::string_view(GetParam()) == "software") {
        EXPECT_FALSE(told->largestTextureSide);
        EXPECT_FALSE(told->textureBytes);
    } else {
        EXPECT_GE(told->largestTextureSide.value_or(0), 2048);
        EXPECT_GE(told->textureBytes.value_or(0), 10 * 10 * sizeof(Pixel));
    }
}

INSTANTIATE_TEST_SUITE_P(, RealWindowDrawnBy, testing::Values("opengl", "software"));

TEST(Window, WithoutADisplayItSaysSo) {
    // The driver list lets SDL fall back to offscreen, which needs no display. The constructor
    // must throw even so.
    const ScopedEnv x11("DISPLAY", {}), wayland("WAYLAND_DISPLAY", "nowhere"),
        driver("SDL_VIDEODRIVER", "x11,offscreen");
    EXPECT_THAT([] { Window("Test"); },
                testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("no display")));
}

TEST(Window, TheScreenThatFitsADesktopKeepsArtPixelsEvenWhereItCan) {
    // All three results are 9 by 16, here with 853.33 cut to 853. The second is exactly twice the
    // third.
    EXPECT_EQ(portraitScreenWithin({1920, 1000}), (PixelSize{480, 853}));
    EXPECT_EQ(portraitScreenWithin({2560, 1360}), (PixelSize{720, 1280}));
    EXPECT_EQ(portraitScreenWithin({1366, 690}), (PixelSize{360, 640}));
}

}  // namespace
}  // namespace bw::test
