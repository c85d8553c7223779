/// The ground that carries the hero: three unseen segments that leapfrog, so that the road has no end.
#pragma once

#include "platform/physics/physics_world.h"

#include <array>

namespace bw {

class FloorRing final : public Group {
public:
    class Segment final : public Group {
        friend FloorRing;

        Body body_;
        Segment* front_ = nullptr;  ///< To the right.
        Segment* back_ = nullptr;
        std::optional<double> tx_;  ///< Where it is about to go.
    };

    /// Their top edge is y = 0. The first lies around x = 0, the second to its left, the third to its right.
    FloorRing(PhysicsWorld& physics, Size segmentSize);

    /// From 1.
    const Segment& segment(int number) const { return *segments_.at(number - 1); }

    /// The hero has come onto that segment. If it is an end of the road, the far one is to go beyond it.
    void advance(Segment& touched);

    /// Makes the moves that `advance` has asked for.
    void step();

private:
    double width_;
    std::array<Segment*, 3> segments_{};
};

}  // namespace bw
