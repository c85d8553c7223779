/*
 * Turns SDL's events into touches on the stage and keys for the keyboard. The last place of the
 * mouse is kept in content units, because a cancelled touch needs a place and a loss of focus
 * brings none. Text arrives as events of its own, which SDL sends only while text input is on, so
 * following the focus is what makes typing work.
 */
#include "platform/sdl/input.h"

#include "platform/platform.h"

#include <SDL.h>

namespace bw {
namespace {

std::optional<Key> deviceKey(SDL_Keycode code) {
    switch (code) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return Key::back;
    // Many desktop keyboards have no volume keys.
    case SDLK_VOLUMEUP:
    case SDLK_PAGEUP: return Key::volumeUp;
    case SDLK_VOLUMEDOWN:
    case SDLK_PAGEDOWN: return Key::volumeDown;
    default: return std::nullopt;
    }
}

}  // namespace

void Input::handle(const SDL_Event& event, const Transform& toContent) {
    Stage& stage = platform_.stage;
    switch (event.type) {
    case SDL_MOUSEMOTION:
        // The half takes the middle of the pixel: column 10 becomes 10.5.
        finger_ = toContent.apply(Point{event.motion.x + 0.5, event.motion.y + 0.5});
        stage.touch(TouchPhase::moved, finger_);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.button != SDL_BUTTON_LEFT) break;
        finger_ = toContent.apply(Point{event.button.x + 0.5, event.button.y + 0.5});
        if (event.type == SDL_MOUSEBUTTONUP) {
            // A release counts even outside the stage, or a touch dragged off it would not end. A
            // press out there begins nothing.
            stage.touch(TouchPhase::ended, finger_);
        } else if (stage.bounds().contains(finger_)) {
            stage.touch(TouchPhase::began, finger_);
        }
        break;
    case SDL_WINDOWEVENT:
        // The release may now go to another window, so the touch is not left waiting for it.
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) cancelTouch();
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: handleKey(event); break;
    case SDL_TEXTINPUT: platform_.keyboard.type(event.text.text); break;
    default: break;
    }
}

void Input::handleKey(const SDL_Event& event) {
    Keyboard& keyboard = platform_.keyboard;
    const SDL_Keycode code = event.key.keysym.sym;
    const bool down = event.type == SDL_KEYDOWN;
    // Stands before the check for repeats, so that holding the key goes on deleting; the keys
    // below act once for each press.
    if (down && code == SDLK_BACKSPACE) keyboard.backspace();
    if (event.key.repeat) return;
    if (down && (code == SDLK_RETURN || code == SDLK_KP_ENTER)) keyboard.enter();
    if (const auto key = deviceKey(code)) keyboard.send(*key, down ? KeyPhase::down : KeyPhase::up);
}

void Input::cancelTouch() {
    platform_.stage.touch(TouchPhase::cancelled, finger_);
}

void Input::followFocus() {
    const bool wanted = platform_.keyboard.focus() != nullptr;
    // Acts only on a change, so repeated calls cost little.
    if (wanted == (SDL_IsTextInputActive() == SDL_TRUE)) return;
    if (wanted) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

}  // namespace bw
