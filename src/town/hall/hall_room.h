/// Brings a hall's backdrop to life: the hero, the keeper, the smoke and the moving props.
#pragma once

#include "common/ui/tui_node.h"

namespace bw {

struct Context;
struct HallRow;

/// All that it makes lies in the backdrop, and goes with it. A group named "loop_NAME" gets the animation
/// NAME of the sprite `hall`.
class HallRoom {
public:
    HallRoom(Context& ctx, TuiNode& backdrop, const HallRow& hall);

    TuiNode& backdrop() const { return backdrop_; }

    /// Anew, in what the hero wears now.
    void dressHero();

private:
    void animateProps();

    Context& ctx_;
    TuiNode& backdrop_;
};

/// At the group's origin, so many particles a second.
Node& startEmitter(Context& ctx, Group& into, const std::string& type, double rate);

}  // namespace bw
