/// Brings a hall's backdrop to life: the hero, the keeper, the smoke and the moving props.
#pragma once

#include "common/ui/tui_node.h"

#include <optional>
#include <string_view>
#include <utility>

namespace bw {

struct Context;
struct HallRow;

/// All that it makes lies in the backdrop, and goes with it. A group named "loop_NAME" gets the animation
/// NAME of the sprite `hall`.
class HallRoom {
public:
    HallRoom(Context& ctx, TuiNode& backdrop, const HallRow& hall);

    /// The hall that the save names, else the skill hall.
    static const HallRow& current(const Context& ctx);

    /// A backdrop just loaded takes the place of the room's old one, and comes to life.
    static void moveInto(std::optional<HallRoom>& room, Context& ctx, TuiNode& backdrop, const HallRow& hall);

    TuiNode& backdrop() const { return backdrop_; }

    /// Anew, in what the hero wears now.
    void dressHero();

private:
    void animateProps();

    Context& ctx_;
    TuiNode& backdrop_;
};

/// The buttons that lead from the other halls to each hall.
inline constexpr std::pair<std::string_view, std::string_view> kHallMoveButtons[] = {
    {"skill", "btnSkillMove"}, {"craft", "btnCraftMove"}, {"quest", "btnQuestMove"}, {"shop", "btnShopMove"}};

/// At the group's origin, so many particles a second.
Node& startEmitter(Context& ctx, Group& into, const std::string& type, double rate);

}  // namespace bw
