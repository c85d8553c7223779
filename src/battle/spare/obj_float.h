/// A platform that floats to and fro, and up and down, within its range, and carries the hero. No map of
/// ours has one.
#pragma once

#include "battle/spare/world_frames.h"
#include "battle/world/interactables.h"

namespace bw {

struct FloatTrack {
    int style = 0;  ///< 1 shows "images/obj/1.png"; the others show nothing.
    bool horizontal = false;
    bool vertical = false;
    double speed = 1;  ///< A frame.
    Point at;
    Size size;
    Size range;  ///< Of the whole way, the platform's own size included.
};

class FloatStep final : public MovingStep {
public:
    FloatStep(GameEngine& engine, const FloatTrack& given);

    const FloatTrack track;
    int hDir = 1, vDir = 1;
    bool isPaused = false;

    void pause() { isPaused = true; }
    void resume() { isPaused = false; }
    void clear() {}

    /// One world frame.
    void step();
    Point motion() const override;

private:
    WorldFrames frames_;
};

}  // namespace bw
