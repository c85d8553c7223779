/*
 * Fills a loaded hall backdrop with its moving parts, found by the ids that the layout gives its
 * nodes. The room keeps only references, so the backdrop must stay in the scene as long as the
 * room is used; a change of hall goes through moveInto, which removes the old backdrop before it
 * builds the new room.
 */
#include "town/hall/hall_room.h"

#include "state/context.h"
#include "widgets/spr_player.h"

namespace bw {
namespace {

constexpr std::string_view kLoopPrefix = "loop_";

/// In place of whoever stood there. Nobody when the backdrop has no such spot.
SprPlayer* standOn(Context& ctx, TuiNode* spot) {
    if (!spot) return nullptr;
    // Emptied first, so that dressing the hero again replaces the figure and does not add a second
    // one.
    spot->removeChildren();
    SprPlayer& figure = spot->add<SprPlayer>(ctx);
    figure.play("stand");
    return &figure;
}

}  // namespace

const HallRow& HallRoom::current(const Context& ctx) {
    const Tables& tables = ctx.mgr_game.tables();
    const HallRow* hall = tables.hallData.find(ctx.mgr_game.values.getString("current_hall"));
    return hall ? *hall : tables.hallData.at("skill");
}

void HallRoom::moveInto(std::optional<HallRoom>& room, Context& ctx, TuiNode& backdrop, const HallRow& hall) {
    // Replacing the room would not take its backdrop out of the scene, since the room does not own
    // it.
    if (room) room->backdrop().removeSelf();
    backdrop.toBack();
    backdrop.centreOn();
    room.emplace(ctx, backdrop, hall);
}

HallRoom::HallRoom(Context& ctx, TuiNode& backdrop, const HallRow& hall) : ctx_(ctx), backdrop_(backdrop) {
    dressHero();
    if (SprPlayer* keeper = standOn(ctx, backdrop.tui_all("layerNpc/layerCharacter"))) {
        keeper->xScale = -1;
        keeper->dress(hall.sprite, "male");
    }
    if (!hall.smoke.empty())
        startEmitter(ctx, backdrop.node("layerSmoke"), hall.smoke, AParticle::kDefaultRate);
    animateProps();
}

void HallRoom::dressHero() {
    if (SprPlayer* hero = standOn(ctx_, backdrop_.tui_all("layerPlayer/layerCharacter")))
        ctx_.mgr_game.playerRec.equipment.updatePlayer(*hero);
}

void HallRoom::animateProps() {
    backdrop_.tui_all_type(TuiType::group, [this](TuiNode& spot) {
        if (!spot.id.starts_with(kLoopPrefix)) return;
        // A group "loop_fan" asks for the animation "fan".
        const std::string animation = spot.id.substr(kLoopPrefix.size());
        auto& prop = spot.add(ctx_.asprite.newSprite(ctx_.asprite.newSpriteData("dat/sprite_hall.jsn")));
        // A misnamed group stops the hall from loading, with the layout and the id in the error.
        if (!prop.isAnimationExists(animation))
            throw LayoutError(spot.filename, spot.id, "names no animation of the hall");
        prop.play(animation);
    });
}

Node& startEmitter(Context& ctx, Group& into, const std::string& type, double rate) {
    Emitter& emitter = *ctx.aparticle.getEmitter(ctx.aparticle.newEmitter(type, 0, 0, rate));
    into.insert(emitter);
    return emitter;
}

}  // namespace bw
