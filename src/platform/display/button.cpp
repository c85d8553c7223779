/*
 * Turns the touches on one node into the events of a press and draws the image that goes with its
 * state. `press` opens it, `follow` handles the touches after that, and it closes either with a
 * last event or through `interrupt`, not with both. `held_` decides which: it is cleared before
 * the owner hears of the end, so what the owner does in its callback cannot end the same press
 * again.
 */
#include "platform/display/button.h"

#include "platform/display/draw_list.h"

namespace bw {
namespace {

/// How far outside a held button the finger still counts as on it: owners sink a button as it is pressed.
constexpr double kHoldSlack = 4;

}  // namespace

Button::Button(Stage& stage, TexturePtr normal, TexturePtr pressed) : stage_(stage) {
    setImages(std::move(normal), std::move(pressed));
    onTap = [](const TouchEvent&) { return true; };
    onTouch = [this](const TouchEvent& event) {
        if (event.phase == TouchPhase::began) {
            press(event);
        } else if (held_) {
            follow(event);
        }
        return true;
    };
}

void Button::setImages(TexturePtr normal, TexturePtr pressed) {
    normal_ = std::move(normal);
    // Needs `normal_` to be set already, since that is the fallback.
    pressed_ = pressed ? std::move(pressed) : normal_;
    const Rect area = normal_ ? normal_->area() : Rect{};
    width = area.width;
    height = area.height;
}

void Button::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled) interrupt();
}

void Button::press(const TouchEvent& event) {
    // Comes before the check, so a disabled button takes the focus too.
    stage_.setFocus(*this);
    if (!enabled_) return;
    held_ = inside_ = true;
    tell(event);
    // Read after the listener has run, so that something it lays over the button at the press does
    // not count as covering it later.
    frontAtPress_ = frontmost();
}

void Button::follow(TouchEvent event) {
    const Node* front = frontmost();
    const bool covered = front != this && front != frontAtPress_;
    if (covered || !(isShown() || isHitTestable)) return interrupt();

    const Rect on = contentBounds();
    // With a left edge at 100, a finger at 97 is still on the button and one at 95 is not.
    inside_ =
        Rect{on.left - kHoldSlack, on.top - kHoldSlack, on.width + 2 * kHoldSlack, on.height + 2 * kHoldSlack}
            .contains(event.at);
    held_ = event.phase == TouchPhase::moved;
    if (!held_ && !inside_) event.phase = TouchPhase::cancelled;
    tell(event);
}

void Button::interrupt() {
    if (!std::exchange(held_, false)) return;
    if (const auto call = onInterrupted) call();
}

void Button::tell(const TouchEvent& event) const {
    if (const auto call = onEvent) call(event);  // a copy: the listener may replace itself
}

const Node* Button::frontmost() const {
    // Only the centre is probed, so a node over a mere edge does not cover the button.
    const auto listeners = stage_.listenersAt(contentBounds().centre());
    return listeners.empty() ? nullptr : listeners.front();
}

void Button::paint(DrawList& list, const Pen& pen) const {
    if (const TexturePtr& look = isPressed() ? pressed_ : normal_) list.image(pen, box(), look, look->area());
}

}  // namespace bw
