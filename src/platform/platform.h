/// Everything that a phone and its 2D engine would give the game, in one object. It knows nothing of the
/// game, needs no window, and any number of them can live in one process.
#pragma once

#include "platform/base/random.h"
#include "platform/device/alerts.h"
#include "platform/device/calendar.h"
#include "platform/device/device.h"
#include "platform/device/files.h"
#include "platform/device/http.h"
#include "platform/device/keyboard.h"
#include "platform/device/leaderboards.h"
#include "platform/device/mixer.h"
#include "platform/device/system.h"
#include "platform/display/particles.h"
#include "platform/display/renderer_report.h"
#include "platform/display/scene_manager.h"
#include "platform/display/texture.h"
#include "platform/sdl/fonts.h"

#include <thread>

namespace bw {

struct PlatformOptions {
    Folders folders;
    DeviceKind device = DeviceKind::desktop;
    PixelSize screen{720, 1280};
    Size content{240, 1280.0 / 3};  ///< Letterboxed into the screen.
    Locale locale;
    std::optional<std::string> deviceId;  ///< Else one made from the machine and the data folder.
    std::optional<std::string> playerId;
    std::optional<std::uint64_t> seed;  ///< Else the calendar's time.

    /// Makes time virtual: the calendar starts here and follows the frames, and a frame waits for the
    /// requests under way, so that a run does not depend on the machine's speed.
    std::optional<TimeStamp> virtualStart;

    bool audible = false;
};

class Platform {
public:
    explicit Platform(const PlatformOptions& options);
    ~Platform();

    EventLoop loop;
    Files files;
    const Device device;
    Calendar calendar;
    Random random;
    System system;
    Http http;
    Mixer mixer;
    Textures textures;
    Fonts fonts;
    Stage stage;
    Tweens tweens;
    Particles particles;
    SceneManager scenes;
    Alerts alerts;
    Keyboard keyboard{loop, system, alerts};
    Leaderboards leaderboards{files, alerts, device.locale};

    /// Set by a window for as long as it puts the frames on the screen. Without one, nothing is drawn but
    /// pictures, which our own rasterizer paints straight from the bitmaps in memory.
    std::function<RendererReport()> renderer;

    /// Content units to a pixel of the device's screen.
    double screenScale() const { return stage.size().width / device.screen.width; }

    /// Runs one frame. It draws nothing.
    void step();

    /// Runs the frames of that much time.
    void run(Millis time);

    /// Loads the libraries of the films on a thread of their own, so that the first film need not wait for
    /// them. Later calls do nothing.
    void preloadVideo();

private:
    std::jthread videoLoader_;  ///< Last, so that it is joined before anything else goes.
};

}  // namespace bw
