/*
 * Turns touches, frame ticks and timed glides into the position of one content group inside a
 * clipped window. Touches and frames reach the two axes through `move`, which shows the result and
 * reports ends reached; jumps and glides go through `place`, which reports none. The stage's focus
 * decides who holds the touch, so each frame checks the axes against it. While a glide runs, the
 * axes do not move on their own.
 */
#include "platform/display/scroll_view.h"

#include <algorithm>
#include <cmath>

namespace bw {
namespace {

constexpr double kCatchSpeed = 2;  ///< Units a frame.
constexpr double kBarWidth = 2;
constexpr double kBarInset = 1;
constexpr double kBarFadeIn = 0.2, kBarFadeOut = 0.04;  ///< Alpha a frame.
constexpr Color kBarColor{0.5, 0.5, 0.5, 0.8};

double along(Point point, std::size_t axis) {
    return axis == 0 ? point.x : point.y;
}

Rect areaOf(Size size) {
    return {0, 0, size.width, size.height};
}

}  // namespace

ScrollView::ScrollView(EventLoop& loop, Stage& stage, Tweens& tweens, const ScrollOptions& options)
    : stage_(stage), tweens_(tweens),
      options_(options), axes_{ScrollAxis(options.size.width, options.isBounceEnabled, options.friction),
                               ScrollAxis(options.size.height, options.isBounceEnabled, options.friction)},
      window_(add<Group>()), background_(window_.add<Rectangle>(areaOf(size()), options.backgroundColor)),
      content_(window_.add<Group>()), catcher_(window_.add<Rectangle>(areaOf(size()))) {
    background_.isVisible = !options.hideBackground;
    // Lets gaps in the content take touches even with the background hidden, since the stage's hit
    // test passes over an invisible node unless this is set.
    background_.isHitTestable = true;
    catcher_.isVisible = false;
    for (Rectangle*& bar : bars_) {
        bar = &window_.add<Rectangle>(Rect{}, kBarColor);
        bar->setAnchor(0, 0);
        bar->cornerRadius = kBarWidth / 2;
        bar->alpha = 0;
    }
    setAnchor(0.5, 0.5);
    onTouch = catcher_.onTouch = [this](const TouchEvent& event) { return touch(event); };
    catcher_.onTap = [](const TouchEvent&) { return true; };
    scope += loop.onFrame([this] { step(); }, FramePhase::effects);
}

void ScrollView::setAnchor(double anchorX, double anchorY) {
    window_.setPosition({-anchorX * size().width, -anchorY * size().height});
    // The clip is in the view's own coordinates and must follow the window: a size of 200 by 100
    // with anchor 0.5 puts both at (-100, -50).
    clip = {{window_.x, window_.y, size().width, size().height}};
}

void ScrollView::setLocked(bool locked) {
    locked_ = locked;
    // Stops coasting and lets go of the finger. If the lock ends during the same touch, the next
    // move finds the axis not held and grabs afresh, so the content does not jump.
    if (locked) place(contentPosition());
}

void ScrollView::scrollToPosition(Point position, Millis time, std::function<void()> onComplete) {
    glide_.cancel();
    const Point from = contentPosition();
    // Clamps the target at each update, so a scroll area resized during the glide still bounds it.
    // Both axes are placed, even one that the finger may not scroll.
    const auto glide = [=, this](double progress) {
        place({std::lerp(from.x, axes_[0].clamp(position.x), progress),
               std::lerp(from.y, axes_[1].clamp(position.y), progress)});
    };
    if (time <= Millis::zero()) {
        glide(1);
        if (onComplete) onComplete();
        return;
    }
    glide_ = scope.keep(tweens_.to(*this, {.time = time,
                                           .transition = easing::outQuart,
                                           .onUpdate = glide,
                                           .onComplete = std::move(onComplete)}));
}

// Only the edge's own axis gets a new target. In a view 100 high, content of 300 has its bottom at
// -200, and content of 80 at 0.
void ScrollView::scrollTo(ScrollEdge edge, Millis time, std::function<void()> onComplete) {
    Point to = contentPosition();
    switch (edge) {
    case ScrollEdge::left: to.x = 0; break;
    case ScrollEdge::right: to.x = axes_[0].end(); break;
    case ScrollEdge::top: to.y = 0; break;
    case ScrollEdge::bottom: to.y = axes_[1].end(); break;
    }
    scrollToPosition(to, time, std::move(onComplete));
}

void ScrollView::takeFocus(const TouchEvent& event) {
    if (!stage_.isTouching() || stage_.hasFocus(*this)) return;
    touch({.phase = TouchPhase::began, .at = event.at, .start = event.start, .time = event.time});
}

bool ScrollView::touch(TouchEvent event) {
    if (event.phase == TouchPhase::began) stage_.setFocus(*this);
    if (!stage_.hasFocus(*this)) return true;  // a finger that came down elsewhere
    if (!locked_) {
        const bool down = event.phase == TouchPhase::began || event.phase == TouchPhase::moved;
        if (down) glide_.cancel();
        const Point finger = contentToLocal(event.at);
        move([&](ScrollAxis& axis, std::size_t i) {
            if (!down) return axis.release();
            event.phase == TouchPhase::began ? axis.grab(along(finger, i)) : axis.drag(along(finger, i));
        });
    }
    event.target = this;
    // Moving may have called `onLimit`, whose listener may have removed the view. The copy lets a
    // listener replace `onDrag` while it runs.
    if (const auto call = onDrag; call && isAlive()) call(event);
    return true;
}

void ScrollView::step() {
    const bool held = stage_.hasFocus(*this);
    if (!glide_.active()) {
        move([held](ScrollAxis& axis, std::size_t) {
            if (!held && axis.isHeld()) axis.release();  // the touch went to another node
            axis.step();
        });
    }
    // Both axes count together: speeds of 1.5 and 1.5 make about 2.1, enough to put the catcher in
    // the way.
    catcher_.isHitTestable = std::hypot(axes_[0].speed(), axes_[1].speed()) > kCatchSpeed;
    showBars(std::exchange(shown_, contentPosition()) != contentPosition());
}

void ScrollView::move(const std::function<void(ScrollAxis&, std::size_t)>& change) {
    for (std::size_t i = 0; i < axes_.size(); ++i) {
        if (!scrolls(i)) continue;
        // Taken before the change, so that an end is told on arrival and not again for each frame
        // spent there.
        const int before = axes_[i].limit();
        change(axes_[i], i);
        content_.setPosition(contentPosition());
        const int limit = axes_[i].limit();
        if (limit == 0 || limit == before || !onLimit || !isAlive()) continue;
        const auto call = onLimit;
        call(i == 0 ? (limit < 0 ? ScrollEdge::left : ScrollEdge::right)
                    : (limit < 0 ? ScrollEdge::top : ScrollEdge::bottom));
    }
}

// Does not clamp. Content locked in the middle of a bounce stays beyond its end until the next
// `step` starts it back.
void ScrollView::place(Point position) {
    axes_[0].place(position.x);
    axes_[1].place(position.y);
    content_.setPosition(position);
}

void ScrollView::showBars(bool moving) {
    if (options_.hideScrollBar) return;
    const auto [across, down] = std::pair(axes_[0].bar(), axes_[1].bar());
    const std::array<Rect, 2> areas{
        Rect{across.start, size().height - kBarWidth - kBarInset, across.length, kBarWidth},
        Rect{size().width - kBarWidth - kBarInset, down.start, kBarWidth, down.length}};
    for (std::size_t i = 0; i < bars_.size(); ++i) {
        Rectangle& bar = *bars_[i];
        bar.setPosition({areas[i].left, areas[i].top});
        bar.width = areas[i].width;
        bar.height = areas[i].height;
        bar.isVisible = scrolls(i) && axes_[i].end() < 0;
        // Full after 5 frames of movement, and gone 25 frames after it stops.
        bar.alpha = std::clamp(bar.alpha + (moving ? kBarFadeIn : -kBarFadeOut), 0.0, 1.0);
    }
}

}  // namespace bw
