/// What our drawing of a frame costs next to the least that SDL needs to put the same triangles on a window.
#pragma once

#include "platform/display/draw_list.h"

#include <memory>

namespace bw {

class Stage;

class DrawTimer {
public:
    /// Two windows of the screen's size, one drawn by our renderer and one by bare SDL, neither waiting for
    /// the display. Throws `std::runtime_error` when there is no display.
    explicit DrawTimer(PixelSize screen);
    ~DrawTimer();
    DrawTimer(const DrawTimer&) = delete;
    DrawTimer& operator=(const DrawTimer&) = delete;

    /// Draws the stage as the game's window does, then the triangles that came of it the bare way, timing
    /// each. The first frame is not counted: both sides then upload their textures.
    void frame(const Stage& stage);

    int frames() const { return frames_; }
    double oursSeconds() const { return ours_; }
    double floorSeconds() const { return floor_; }

    /// Whether the bare side draws through the graphics card.
    bool accelerated() const;

private:
    struct Native;
    std::unique_ptr<Native> native_;
    DrawList list_;
    int frames_ = 0;
    bool warm_ = false;
    double ours_ = 0, floor_ = 0;
};

}  // namespace bw
