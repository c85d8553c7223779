/// The mouse as the finger, and the desktop's keyboard as the device's keys.
#pragma once

#include "platform/base/geometry.h"

union SDL_Event;

namespace bw {

class Platform;

class Input {
public:
    explicit Input(Platform& platform) : platform_(platform) {}

    /// `toContent` takes the mouse's place in the window to content units.
    void handle(const SDL_Event& event, const Transform& toContent);

    /// Ends the touch under way, if any, without a release.
    void cancelTouch();

    /// Lets the desktop compose characters only while a text field wants them.
    void followFocus();

private:
    void handleKey(const SDL_Event& event);

    Platform& platform_;
    Point finger_;
};

}  // namespace bw
