#include "battle/world/floor_ring.h"

#include "battle/world/actor.h"

namespace bw {

FloorRing::FloorRing(PhysicsWorld& physics, Size segmentSize) : width_(segmentSize.width) {
    const auto lay = [&](double centre) {
        Segment& segment = add<Segment>();
        segment.id = bodies::kTerrain;
        segment.setPosition({centre, segmentSize.height / 2});
        segment.body_ = physics.addBody(
            segment, {.type = BodyType::fixed, .size = segmentSize, .density = 10, .friction = 1});
        return &segment;
    };
    segments_ = {lay(0), lay(-width_), lay(width_)};
    const auto [middle, left, right] = segments_;
    left->front_ = right->back_ = middle;
    middle->back_ = left;
    middle->front_ = right;
}

void FloorRing::advance(Segment& touched) {
    // The segment that is left at the far end keeps its link, and so never counts as an end: a hero who is
    // knocked back onto it does not pull the road ahead away.
    const auto extend = [&](Segment* Segment::*onward, Segment* Segment::*behind, double offset) {
        Segment& moved = *(touched.*behind->*behind);
        touched.*onward = &moved;
        moved.*onward = nullptr;
        moved.*behind = &touched;
        moved.tx_ = touched.x + offset;
    };
    if (!touched.front_) {
        extend(&Segment::front_, &Segment::back_, width_);
    } else if (!touched.back_) {
        extend(&Segment::back_, &Segment::front_, -width_);
    }
}

void FloorRing::step() {
    for (Segment* segment : segments_) segment->x = std::exchange(segment->tx_, {}).value_or(segment->x);
}

}  // namespace bw
