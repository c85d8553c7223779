/// Runs an action once in every world frame, and not while the world is paused. It ends with this object.
#pragma once

#include "battle/world/gameengine.h"

namespace bw {

class WorldFrames {
public:
    WorldFrames(GameEngine& engine, std::function<void()> action, Origin origin = Origin::here())
        : ge_(engine), action_(std::move(action)), origin_(origin) {
        arm();
    }

private:
    void arm() {
        next_ = ge_.addDelayEvent(
            0ms,
            [this] {
                arm();
                action_();
            },
            origin_);
    }

    GameEngine& ge_;
    std::function<void()> action_;
    Origin origin_;
    Handle next_;
};

}  // namespace bw
