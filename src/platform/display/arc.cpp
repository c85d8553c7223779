#include "platform/display/arc.h"

#include <algorithm>

namespace bw {

Handle moveAlongArc(Tweens& tweens, Node& node, Arc arc, Origin origin) {
    const Point from = node.position();
    const double apex = std::min(from.y, arc.to.y) - std::max(arc.height, 0.0);
    // The depth below the apex is the square of something that grows evenly with time.
    const double rise = std::sqrt(from.y - apex);
    const double fall = std::sqrt(arc.to.y - apex);
    const auto place = [=, &node, to = arc.to](double progress) {
        const double root = std::lerp(-rise, fall, progress);
        node.setPosition(progress < 1 ? Point{std::lerp(from.x, to.x, progress), apex + root * root} : to);
    };
    return tweens.to(node, {.time = arc.time, .onUpdate = place, .onComplete = std::move(arc.onComplete)},
                     origin);
}

}  // namespace bw
