/*
 * Turns touches into movement and button calls, and keeps one sheet for each image. A `Dragger`
 * remembers where the finger took hold and may start a timed glide when it lifts. `OldButtons`
 * remembers the pressed button from press to release, so a release counts only for the button that
 * was pressed.
 */
#include "common/core/display_tools.h"

#include "common/core/sptools.h"

#include <cmath>

namespace bw::sptools {
namespace {

constexpr double kFlickDistance = 50;
constexpr Millis kFlickTime = 300ms;
constexpr Millis kGlideStep = 10ms;
constexpr double kGlideDamping = 20;

/// Inside a dragging parent, a touch that moved this far was meant for the parent.
constexpr double kDragSlack = 3;

// `_onEvent` wins over the plain listener. With neither, the touch counts as handled.
bool tell(OldButton& button, OldButton::Phase phase, const TouchListener& plain, const TouchEvent& event) {
    if (button._onEvent) return button._onEvent({button._id, button.isActive, &button, phase});
    return !plain || plain(event);
}

}  // namespace

bool Dragger::dragObject(const TouchEvent& event) {
    if (!node_) return false;
    // Any new touch event halts a glide still under way, so the two do not both move the node.
    glide_.clear();
    if (event.phase == TouchPhase::began) {
        offset_ = event.at - node_->position();
        beganAt_ = event.time;
    } else if (event.phase == TouchPhase::moved) {
        // Without a press seen first, the first move sets the hold, so the node does not jump to
        // the finger.
        if (!offset_) offset_ = event.at - node_->position();
        node_->setPosition(event.at - *offset_);
    } else if (event.phase == TouchPhase::ended) {
        const Point way = event.at - event.start;
        const bool far = std::max(std::abs(way.x), std::abs(way.y)) > kFlickDistance;
        if (far && event.time - beganAt_ < kFlickTime) glide(way.x);
    }
    return true;
}

void Dragger::glide(double distance) {
    // Each step is shorter than the one before: a flick of 60 units makes 61 steps, 10 ms apart,
    // from 3 units sideways down to 0.
    for (int i = 0; i <= std::abs(distance); ++i) {
        const Point step{std::copysign((std::abs(distance) - i) / kGlideDamping, distance), -1};
        glide_ += loop_.after(i * kGlideStep, [this, step] {
            if (node_) node_->setPosition(node_->position() + step);
        });
    }
}

bool OldButtons::ButtonHandeler(OldButton& button, const TouchEvent& event) {
    // A listener that throws leaves no result, which counts as not handled.
    const auto handled = safe_call(log_, "sptools.buttonHandler", {}, [&] { return handle(button, event); });
    return handled.value_or(false) && !button.inDragParent;
}

bool OldButtons::handle(OldButton& button, const TouchEvent& event) {
    if (event.phase == TouchPhase::began) {
        const bool handled = tell(button, OldButton::Phase::press, button._onPress, event);
        btnPress.emit(button);
        focused_ = &button;
        button.isFocus = !button.inDragParent;
        return handled;
    }
    // A button in a dragging parent never takes `isFocus`, so it is known by the pointer alone.
    const bool followed = button.isFocus || (button.inDragParent && focused_ == &button);
    if (!followed || event.phase == TouchPhase::moved) return true;

    // Focus is dropped before the listener runs, so it is gone even if that throws.
    button.isFocus = false;
    focused_ = nullptr;
    const Point way = event.at - event.start;
    // Both directions add up: 2 across and 1 down make 3, which is a drag and no release.
    const bool dragged = button.inDragParent && std::abs(way.x) + std::abs(way.y) >= kDragSlack;
    if (event.phase != TouchPhase::ended || !button.bounds.contains(event.at) || dragged) return true;
    return tell(button, OldButton::Phase::release, button._onRelease, event);
}

}  // namespace bw::sptools

namespace bw::tinyutils {

const ImageSheet& SheetCache::sheet(const std::filesystem::path& image, std::vector<Rect> frames) {
    // References handed out stay good as sheets are added, because a map does not move its
    // entries.
    return sheets_.try_emplace(image, ImageSheet{textures_.load(image), std::move(frames)}).first->second;
}

}  // namespace bw::tinyutils
