/// How a scroll view's content moves along one axis: under the finger, coasting, and springing back.
#pragma once

namespace bw {

/// Positions are 0 at the start and fall as the content scrolls on. Speeds are units a frame.
class ScrollAxis {
public:
    ScrollAxis(double viewLength, bool bounces, double friction)
        : length(viewLength), view_(viewLength), bounces_(bounces), friction_(friction) {}

    double length;  ///< Of the content.

    double position() const { return position_; }
    double speed() const { return speed_; }
    bool isHeld() const { return held_; }
    double end() const;  ///< The position that shows the content's end.
    double clamp(double position) const;

    /// -1 at the start or beyond it, 1 at the end or beyond it, 0 in between.
    int limit() const;

    /// Stands still there.
    void place(double position);

    void grab(double finger);
    void drag(double finger);
    void release();

    /// One frame: measures the finger's speed while held, and moves on its own while not.
    void step();

    /// Where a scroll bar lies along the view.
    struct Bar {
        double start, length;
    };
    Bar bar() const;

private:
    void coast();

    double view_;
    bool bounces_;
    double friction_;
    double position_ = 0;
    double speed_ = 0;
    bool held_ = false;
    double grip_ = 0;    ///< From the finger to where the content would be if nothing resisted.
    double before_ = 0;  ///< The position a frame ago, while held.
};

}  // namespace bw
