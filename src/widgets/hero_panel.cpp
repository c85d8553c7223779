/*
 * Mirrors the player record in the hero's corner of the screen. Nothing is observed: the
 * constructor only sets up the portrait, and level, bars and purse show real values once the owner
 * calls the refreshing methods, again after every change.
 */
#include "widgets/hero_panel.h"

#include "common/core/sptools.h"
#include "state/context.h"
#include "widgets/spr_player.h"

namespace bw {
namespace {

constexpr double kPortraitScale = 1.2;

}  // namespace

HeroPanel::HeroPanel(Context& ctx, TuiNode& layerLT)
    : ctx_(ctx), layerLT_(layerLT), headSprite_(layerLT.node("layerHead").add<SprPlayer>(ctx)),
      hpBar_(layerLT.node("ccbHP")), mpBar_(layerLT.node("ccbMP")), expBar_(layerLT.node("ccbExp")) {
    headSprite_.setAnimation("head");
    headSprite_.setScale(kPortraitScale);
    // Registers the panel's area with the toasts, so that they do not cover it.
    ctx.mgr_game.toasts.keepClearOf(layerLT.node("layerMain"));
}

void HeroPanel::refresh() {
    RecPlayer& player = ctx_.mgr_game.playerRec;
    // The equipment swaps the portrait's modules; setting the frame afterwards redraws it, so the
    // new look shows even if the animation is not playing.
    player.equipment.updatePlayer(headSprite_);
    headSprite_.setFrame(1, true);
    layerLT_.label("lblLevel").setTextParams(player.level.getLevel());
    showBars();
    showPurse();
}

void HeroPanel::showBars() {
    const RecPlayer& player = ctx_.mgr_game.playerRec;
    hpBar_.setProgress(player.stats.getHP(), player.stats.getMaxHP());
    mpBar_.setProgress(player.stats.getMP(), player.stats.getMaxMP());
    expBar_.setProgress(player.level.getExp(), player.level.getMaxExp());
}

void HeroPanel::showPurse() {
    const Purse& purse = ctx_.mgr_game.playerRec.purse;
    layerLT_.label("lblCoins").setText(sptools::FormatNumber(purse.getCoins()));
    layerLT_.label("lblGems").setText(sptools::FormatNumber(purse.getGems()));
}

}  // namespace bw
