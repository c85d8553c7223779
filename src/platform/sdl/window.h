/// The game's window on the desktop, and the loop that runs a platform in it in real time.
#pragma once

#include "platform/display/texture.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace bw {

class Platform;

/// A portrait 9:16 screen for a desktop with that much room, if possible a whole multiple of 240 wide so
/// that all art pixels come out alike.
PixelSize portraitScreenWithin(PixelSize room);

/// SDL's video on a real display, for as long as it lives. Finding no display, SDL falls back on drivers that
/// show nothing; then this throws `std::runtime_error`, saying that there is no display to do `what`. The
/// hints are set before the video starts.
class VideoOnDisplay {
public:
    explicit VideoOnDisplay(std::string_view what,
                            std::initializer_list<std::pair<const char*, const char*>> hints = {});
    ~VideoOnDisplay();
    VideoOnDisplay(const VideoOnDisplay&) = delete;
    VideoOnDisplay& operator=(const VideoOnDisplay&) = delete;
};

class Window {
public:
    /// Stays hidden until `run`. From here on SIGINT and SIGTERM end the run instead of the process.
    /// Throws `std::runtime_error` when there is no display.
    explicit Window(const std::string& title);
    ~Window();

    /// The device screen that suits this desktop.
    PixelSize fittingScreen() const;

    void setIcon(const Bitmap& icon);

    /// Shows the window at the size of the device's screen, as far as the desktop allows, and runs frames
    /// until it is closed, a signal comes or the game asks to exit. Sends suspend and resume; start and exit
    /// are the caller's.
    void run(Platform& platform);

private:
    struct Native;
    std::unique_ptr<Native> native_;
};

}  // namespace bw
