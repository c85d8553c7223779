/*
 * Passes keys and text to the alert, the focused field or the game, and moves the focus; fields
 * are changed inside `loop_.dispatch`.
 */
#include "platform/device/keyboard.h"

#include "platform/device/alerts.h"
#include "platform/device/text_field.h"

namespace bw {

void Keyboard::setFocus(TextField* field) {
    if (field == focus()) return;
    loop_.dispatch([&] {
        // The focus is cleared first, so `endEditing` may itself set a new one.
        if (const auto left = std::exchange(focus_, {})) left->endEditing();
        if (focus_ || !field || !field->isAlive()) return;  // the farewell may have settled it otherwise
        focus_ = *field;
        field->beginEditing();
    });
}

void Keyboard::send(Key key, KeyPhase phase) {
    if (key == Key::back) {
        if (phase == KeyPhase::down) backTaken_ = takeBack();
        // By the release the alert or focus is gone, so the press's outcome is remembered and then
        // cleared.
        if (phase == KeyPhase::down ? backTaken_ : std::exchange(backTaken_, false)) return;
    }
    system_.send(key, phase);
}

bool Keyboard::takeBack() {
    if (alerts_.dismiss()) return true;
    if (!focus_) return false;
    setFocus(nullptr);
    return true;
}

void Keyboard::type(std::string_view characters) {
    edit([&](TextField& field) { field.insert(characters); });
}

void Keyboard::backspace() {
    edit([](TextField& field) { field.eraseLast(); });
}

void Keyboard::enter() {
    if (!alerts_.answer(1)) edit([](TextField& field) { field.enter(); });
}

void Keyboard::edit(const std::function<void(TextField&)>& change) {
    // While an alert is open, text meant for the field is dropped.
    if (focus_ && !alerts_.current()) loop_.dispatch([&] { change(*focus_); });
}

}  // namespace bw
