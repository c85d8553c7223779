/*
 * Shows a boss standing in the given group: a dressed `SprPlayer` if its row names no sprite,
 * otherwise the sprite from its data file, and a plain mark if that file does not exist.
 */
#include "town/browsers/boss_preview.h"

#include "widgets/spr_player.h"

namespace bw {
namespace {

constexpr double kBossMarkScale = 1.5, kBossMarkRise = -18;  // y runs down

}  // namespace

void showBossPreview(Context& ctx, Group& into, std::string_view monsterId) {
    into.removeChildren();
    const MonsterRow* boss = ctx.mgr_game.tables().monsterData.find(std::string(monsterId));
    // The group is already empty here, so an unknown id shows nothing.
    if (!boss) return;
    std::unique_ptr<AnimatedSprite> preview;
    if (boss->sprite.empty()) {
        auto doll = std::make_unique<SprPlayer>(ctx);
        doll->dress(boss->body_model, boss->sexual);
        preview = std::move(doll);
    } else if (const std::string data = "dat/" + boss->sprite + ".jsn"; ctx.mgr_res.exists(data)) {
        preview = ctx.asprite.newSprite(ctx.asprite.newSpriteData(data));
    }
    if (!preview) {
        Image& mark = into.add(ctx.mgr_res.newImage("images/ui/hud_boss.png"));
        mark.setScale(kBossMarkScale);
        mark.y = kBossMarkRise;
        return;
    }
    into.add(std::move(preview)).play("stand");
}

}  // namespace bw
