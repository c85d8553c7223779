#include "platform/display/scroll_axis.h"

#include <algorithm>
#include <cmath>

namespace bw {
namespace {

constexpr double kGive = 0.55;       ///< How much of a pull the content follows just beyond an end.
constexpr double kSmoothing = 0.45;  ///< The weight of the latest frame in the finger's speed.
constexpr double kMinFling = 0.75;
constexpr double kMaxFling = 30;
constexpr double kRest = 0.1;  ///< Slower and nearer than this is at rest.
constexpr double kMinBar = 8;

// Critically damped: back at the end in about a third of a second, without swinging past it.
constexpr double kSpringDamping = 0.64;
constexpr double kSpringPull = 0.04;

}  // namespace

double ScrollAxis::end() const {
    return std::min(0.0, view_ - length);
}

double ScrollAxis::clamp(double position) const {
    return std::clamp(position, end(), 0.0);
}

int ScrollAxis::limit() const {
    if (position_ > 0 || (position_ == 0 && end() < 0)) return -1;
    return position_ < end() || (position_ == end() && end() < 0) ? 1 : 0;
}

void ScrollAxis::place(double position) {
    position_ = position;
    speed_ = 0;
    held_ = false;
}

void ScrollAxis::grab(double finger) {
    // The inverse of the resistance in `drag`, so that content caught in a bounce does not jump.
    const double over = position_ - clamp(position_);
    const double pull = over * view_ / (kGive * std::max(view_ - std::abs(over), 1.0));
    grip_ = clamp(position_) + pull - finger;
    before_ = position_;
    speed_ = 0;
    held_ = true;
}

void ScrollAxis::drag(double finger) {
    if (!held_) return grab(finger);
    position_ = clamp(finger + grip_);
    const double pull = (finger + grip_ - position_) * kGive;
    if (!bounces_) {
        grip_ = position_ - finger;  // turning back moves the content at once
    } else if (pull != 0) {
        position_ += pull * view_ / (view_ + std::abs(pull));
    }
}

void ScrollAxis::release() {
    held_ = false;
    const bool flung = friction_ > 0 && std::abs(speed_) >= kMinFling;
    speed_ = flung ? std::clamp(speed_, -kMaxFling, kMaxFling) : 0;
}

void ScrollAxis::step() {
    if (!held_) return coast();
    speed_ = std::lerp(speed_, position_ - before_, kSmoothing);
    before_ = position_;
}

void ScrollAxis::coast() {
    const double over = position_ - clamp(position_);
    speed_ = over == 0 ? speed_ * friction_ : speed_ * kSpringDamping - over * kSpringPull;
    position_ += speed_;
    const double left = std::abs(position_ - clamp(position_));
    if ((left > 0 && !bounces_) || (left < kRest && std::abs(speed_) < kRest)) place(clamp(position_));
}

ScrollAxis::Bar ScrollAxis::bar() const {
    if (end() == 0) return {0, 0};
    const double over = std::abs(position_ - clamp(position_));
    const double size = std::max(kMinBar, view_ * view_ / length - over);
    return {(view_ - size) * clamp(position_) / end(), size};
}

}  // namespace bw
