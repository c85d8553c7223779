/*
 * Answers the system's events. Suspending and exiting both save through putAway, which uploads,
 * stamps the start of the absence and flushes the settings. Resuming clears the badge and may lead
 * to the idle reward, which needs that stamp.
 */
#include "app/system_events.h"

#include "state/context.h"

namespace bw {
namespace {

constexpr std::string_view kIdleStamp = "last_suspend_time";

/// The app may never come back from this.
void putAway(Context& ctx) {
    MgrGame& game = ctx.mgr_game;
    game.upload();
    // Zero means no absence is recorded. An existing stamp is kept, so an exit that follows a
    // suspend still counts from the suspend.
    if (game.playerRec.tour.isFinished() && game.values.getInt(kIdleStamp) == 0) {
        game.values.set(kIdleStamp, game.getTimeStamp());
    }
    // Last, so that the stamp just set is part of what is written.
    ctx.mgr_settings.flush();
}

void offerIdleReward(Context& ctx) {
    const std::string& scene = ctx.platform.scenes.currentName();
    RecPlayer& player = ctx.mgr_game.playerRec;
    if ((scene == "scn_hall" || scene == "scn_craft") && ctx.mgr_game.values.getInt(kIdleStamp) != 0 &&
        player.tour.isFinished() && player.idle.getIdleDuration() >= 1) {
        ctx.platform.scenes.gotoScene("scn_suspend", {SceneEffect::crossFade, 400ms});
    }
}

}  // namespace

void onSystem(Context& ctx, SystemEvent event) {
    switch (event) {
    case SystemEvent::applicationStart: ctx.platform.system.badgeNumber = 0; break;
    case SystemEvent::applicationSuspend:
        ctx.mgr_plugin.UMengOnPause();
        putAway(ctx);
        break;
    case SystemEvent::applicationExit: putAway(ctx); break;
    case SystemEvent::applicationResume:
        ctx.mgr_plugin.UMengOnResume();
        ctx.platform.system.badgeNumber = 0;
        offerIdleReward(ctx);
        break;
    }
}

}  // namespace bw
