/*
 * Opens a hidden window on a real display and runs a platform in it. Native holds SDL's video, the
 * window and the renderer; run shows the window, then takes events, steps the platform as often as
 * real time asks, draws and sleeps until the next step. While minimised, the loop neither steps
 * nor draws, but waits for events and delivers HTTP results. SDL counts window sizes in points and
 * the renderer in pixels, and density converts between them.
 */
#include "platform/sdl/window.h"

#include "platform/base/frame_pacer.h"
#include "platform/device/url_opener.h"
#include "platform/display/letterbox.h"
#include "platform/platform.h"
#include "platform/sdl/input.h"
#include "platform/sdl/renderer.h"
#include "platform/sdl/surface.h"

#include <SDL.h>
#include <fmt/core.h>

#include <cmath>
#include <stdexcept>
#include <thread>

#ifdef __SANITIZE_ADDRESS__
/// SDL unloads the graphics driver and D-Bus, and what their globals held would then count as leaked.
/// Keeping them loaded needs no suppression, which could hide a leak of our own.
extern "C" int dlclose(void* /*library*/) noexcept {
    return 0;
}
#endif

namespace bw {
namespace {

constexpr PixelSize kSmallestWindow{120, 160};

/// Of the desktop's height, what is left for the title bar.
constexpr int kTitleBar = 48;

/// While minimised, how long to sleep at a time. A signal that another thread took does not end the sleep.
constexpr int kIdleWaitMs = 500, kBusyWaitMs = 20;

Millis realTime() {
    return std::chrono::steady_clock::now().time_since_epoch();
}

SDL_Window* createWindow(const std::string& title) {
    SDL_Window* window = SDL_CreateWindow(
        title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kSmallestWindow.width,
        kSmallestWindow.height, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) throw std::runtime_error(fmt::format("cannot open a window: {}", SDL_GetError()));
    return window;
}

}  // namespace

struct Window::Native {
    explicit Native(const std::string& title) : window(createWindow(title), SDL_DestroyWindow) {}

    /// Pixels to one of the points in which the desktop counts.
    double density() const {
        int points = 0;
        SDL_GetWindowSize(window.get(), &points, nullptr);
        // A window 240 points wide drawn 480 pixels wide gives 2. Counting at least one point
        // avoids a division by zero.
        return static_cast<double>(renderer.size().width) / std::max(points, 1);
    }

    /// The most pixels that the window can have on this desktop.
    PixelSize room() const {
        SDL_Rect usable{0, 0, 1280, 720};
        SDL_GetDisplayUsableBounds(std::max(SDL_GetWindowDisplayIndex(window.get()), 0), &usable);
        return {static_cast<int>(usable.w * density()), static_cast<int>((usable.h - kTitleBar) * density())};
    }

    void show(PixelSize screen) {
        // Capped at 1, so that a screen is shrunk to the desktop but not enlarged, then turned
        // from pixels into points. Where nothing needs shrinking, a density of 2 shows a 480 by
        // 854 screen at 240 by 427 points.
        const double fit =
            std::min(
                letterbox(Size{static_cast<double>(screen.width), static_cast<double>(screen.height)}, room())
                    .a,
                1.0) /
            density();
        SDL_SetWindowMinimumSize(window.get(), kSmallestWindow.width, kSmallestWindow.height);
        SDL_SetWindowSize(window.get(), static_cast<int>(std::lround(screen.width * fit)),
                          static_cast<int>(std::lround(screen.height * fit)));
        SDL_SetWindowPosition(window.get(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        SDL_ShowWindow(window.get());
    }

    bool isMinimised() const {
        return (SDL_GetWindowFlags(window.get()) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
    }

    void takeEvents(Platform& platform, Input& input) const {
        for (SDL_Event event; SDL_PollEvent(&event);) {
            if (event.type == SDL_QUIT) platform.system.requestExit();
            // Worked out anew for each event, as a resize among them changes the mapping.
            input.handle(event, pointerToContent(platform.stage.size(), renderer.size(), density()));
        }
        input.followFocus();
    }

    void draw(const Stage& stage) {
        drawStage(list, stage, renderer.size());
        renderer.present(list);
    }

    // The order of the members matters: video starts before the window is made, and the renderer
    // needs the window. They are destroyed the other way round.
    VideoOnDisplay video{"open a window on",
                         {{SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1"},
                          {SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1"},
                          {SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0"}}};
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window;
    Renderer renderer{*window};
    DrawList list;
};

VideoOnDisplay::VideoOnDisplay(std::string_view what,
                               std::initializer_list<std::pair<const char*, const char*>> hints) {
    const auto fail = [what](std::string_view why) {
        throw std::runtime_error(fmt::format("there is no display to {} ({})", what, why));
    };
    for (const auto& [name, value] : hints) SDL_SetHint(name, value);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) fail(SDL_GetError());
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    if (driver == "offscreen" || driver == "dummy" || driver == "evdev") {
        // A constructor that throws gets no destructor call, so the video is given back here.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        fail("neither DISPLAY nor WAYLAND_DISPLAY leads to one");
    }
}

VideoOnDisplay::~VideoOnDisplay() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

PixelSize portraitScreenWithin(PixelSize room) {
    constexpr int kArtWidth = 240;
    // The widest 9:16 screen that fits. A room of 1920 by 992 gives 558, which rounds down to 480,
    // so 480 by 853. A room of 1280 by 672 gives 378, and steps of 60 make it 360 by 640. Below
    // 240 the width stays 240, and show shrinks the window instead.
    const int most = std::min(room.width, room.height * 9 / 16);
    // On a small desktop, size matters more than even pixels.
    const int step = most >= 2 * kArtWidth ? kArtWidth : kArtWidth / 4;
    const int width = std::max(most / step * step, kArtWidth);
    return {width, static_cast<int>(std::lround(width * 16.0 / 9))};
}

Window::Window(const std::string& title) : native_(std::make_unique<Native>(title)) {}

Window::~Window() = default;

PixelSize Window::fittingScreen() const {
    return portraitScreenWithin(native_->room());
}

void Window::setIcon(const Bitmap& icon) {
    // SDL keeps its own copy of the icon, so the surface may go after the call.
    if (const SurfacePtr surface = surfaceOver(icon)) SDL_SetWindowIcon(native_->window.get(), surface.get());
}

void Window::run(Platform& platform) {
    System& system = platform.system;
    UrlOpener opener;
    const Handle opening = system.urlOpened.listen([&](const std::string& url) { opener.open(url); });
    Input input(platform);
    native_->show(platform.device.screen);
    platform.renderer = [this] { return native_->renderer.report(); };
    // Used as a scope guard: it deletes nothing, but clears the callback, which holds this window,
    // however run ends, by an exception too.
    const std::unique_ptr<Platform, void (*)(Platform*)> forgetRenderer(
        &platform, [](Platform* done) { done->renderer = nullptr; });

    FramePacer pacer(realTime());
    for (native_->takeEvents(platform, input); !system.isExitRequested();
         native_->takeEvents(platform, input)) {
        opener.reap();
        if (native_->isMinimised()) {
            input.cancelTouch();
            // Sent on each pass while minimised, not only on the change, just as resume is below.
            system.send(SystemEvent::applicationSuspend);
            platform.http.deliver();
            // Without an event to fill in, SDL leaves what woke it in the queue for takeEvents.
            // Requests under way shorten the wait, so that their results are not held up.
            SDL_WaitEventTimeout(nullptr, platform.http.busy() ? kBusyWaitMs : kIdleWaitMs);
            // Starts the count afresh, so that the time spent minimised is not made up in steps.
            pacer = FramePacer(realTime());
            continue;
        }
        system.send(SystemEvent::applicationResume);
        // Checked between steps too, so that a game that asks to exit gets no further step.
        for (int steps = pacer.takeSteps(realTime()); steps > 0 && !system.isExitRequested(); --steps) {
            platform.step();
        }
        native_->draw(platform.stage);
        // When drawing overran the next step, the time is negative and the sleep returns at once.
        std::this_thread::sleep_for(pacer.nextStep() - realTime());
    }
}

}  // namespace bw
