/// A window of fixed size onto content that the finger scrolls, with momentum and a bounce at the ends.
#pragma once

#include "platform/display/scroll_axis.h"
#include "platform/display/shapes.h"
#include "platform/display/stage.h"
#include "platform/display/tweens.h"

#include <array>

namespace bw {

enum class ScrollEdge { left, right, top, bottom };

struct ScrollOptions {
    Size size;
    bool horizontal = true;
    bool vertical = true;
    bool isBounceEnabled = true;
    double friction = 0.96;  ///< The share of its speed that coasting content keeps each frame; 0: none.
    bool hideBackground = false;
    bool hideScrollBar = false;
    Color backgroundColor = kWhite;
};

/// What scrolls goes into `content()`. The view uses `onTouch` and `clip` itself.
class ScrollView : public Group {
public:
    static constexpr Millis kScrollTime = 400ms;

    /// Centred on its position, with a scroll area as large as the view.
    ScrollView(EventLoop& loop, Stage& stage, Tweens& tweens, const ScrollOptions& options);

    /// The phases of a touch that the view holds, each told after the view has acted on it.
    std::function<void(const TouchEvent&)> onDrag;

    /// Dragged or coasting content has come to one of its ends.
    std::function<void(ScrollEdge)> onLimit;

    /// Its origin is the top left of the scroll area.
    Group& content() { return content_; }

    Size size() const { return options_.size; }
    void setAnchor(double anchorX, double anchorY);  ///< Fractions of the size, from the top left.

    /// Content that a shorter area leaves beyond its end moves back over the next frames.
    void setScrollWidth(double width) { axes_[0].length = width; }
    void setScrollHeight(double height) { axes_[1].length = height; }
    Size scrollSize() const { return {axes_[0].length, axes_[1].length}; }

    /// (0, 0) at the start, and negative when scrolled on.
    Point contentPosition() const { return {axes_[0].position(), axes_[1].position()}; }

    /// A locked view still takes touches, and `scrollTo` still moves it, but the finger does not.
    void setLocked(bool locked);
    bool isLocked() const { return locked_; }

    /// Glides there, but no further than the ends; with no time it jumps. A touch or another scroll cuts
    /// the glide short, and then `onComplete` is not called.
    void scrollToPosition(Point position, Millis time = kScrollTime, std::function<void()> onComplete = {});
    void scrollTo(ScrollEdge edge, Millis time = kScrollTime, std::function<void()> onComplete = {});

    /// Takes the touch under way from a child, and treats it as beginning here and now.
    void takeFocus(const TouchEvent& event);

private:
    bool touch(TouchEvent event);
    void step();
    bool scrolls(std::size_t axis) const { return axis == 0 ? options_.horizontal : options_.vertical; }
    void place(Point position);
    void showBars(bool moving);

    /// Moves each axis that scrolls, shows the result and reports the ends that were reached.
    void move(const std::function<void(ScrollAxis&, std::size_t)>& change);

    Stage& stage_;
    Tweens& tweens_;
    ScrollOptions options_;
    std::array<ScrollAxis, 2> axes_;  ///< x, then y.
    Group& window_;                   ///< Its origin is the view's top left.
    Rectangle& background_;
    Group& content_;
    std::array<Rectangle*, 2> bars_{};
    Rectangle& catcher_;  ///< Over fast content, so that the touch that stops it presses nothing.
    Point shown_;         ///< The content's position a frame ago.
    bool locked_ = false;
    Ticket glide_;
};

}  // namespace bw
