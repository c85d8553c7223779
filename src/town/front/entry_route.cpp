#include "town/front/entry_route.h"

#include "state/context.h"

namespace bw {
namespace {

SceneOptions crossFade() {
    return {SceneEffect::crossFade, 400ms};
}

}  // namespace

void enterPlay(Context& ctx, Login login) {
    MgrGame& game = ctx.mgr_game;
    SceneManager& scenes = ctx.platform.scenes;
    if (!game.values.getBool("opening")) return scenes.gotoScene("scn_opening", crossFade());

    // A player who logs in has mostly been away, and a minute is often no more than the login took.
    const int fewestMinutes = login == Login::guest ? 1 : 2;
    if (game.values.getInt("last_suspend_time") != 0 && game.playerRec.tour.isFinished() &&
        game.playerRec.idle.getIdleDuration() >= fewestMinutes) {
        return scenes.gotoScene("scn_suspend", crossFade());
    }
    if (login == Login::gameNetwork) game.playerRec.tour.skip();
    enterTourOrHall(ctx);
}

void enterTourOrHall(Context& ctx) {
    if (!ctx.mgr_game.playerRec.tour.tourChangeScene())
        ctx.platform.scenes.gotoScene("scn_hall", crossFade());
}

}  // namespace bw
