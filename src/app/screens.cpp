/*
 * Registers the game's dialogs and scenes with the context and enters the first one. App calls
 * defineScreens while it is being constructed and leaves enterFirstScene to the loop, so the
 * registry is filled before a scene is looked up.
 */
#include "app/screens.h"

#include "battle/screens/screens.h"
#include "common/ui/pop_input.h"
#include "common/ui/pop_slide.h"
#include "devtools/screens.h"
#include "state/define_screen.h"
#include "town/front/screens.h"
#include "town/screens.h"

namespace bw {

// Other code reaches screens by text, as the back key does with "scn_hall" and the battle with
// "pop_shop". The compiler cannot notice a name that has no definition, so a new screen needs its
// call here.
void defineScreens(Context& ctx) {
    // These two take their name from the class; the others each bring a define function of their
    // own.
    defineScreen<InputPopup>(ctx, InputPopup::kName);
    defineScreen<SlidePopup>(ctx, SlidePopup::kName);
    define_pop_accept_quest(ctx);
    define_pop_bag(ctx);
    define_pop_bag_item(ctx);
    define_pop_console(ctx);
    define_pop_craft(ctx);
    define_pop_craft_finish(ctx);
    define_pop_craft_levelup(ctx);
    define_pop_daily(ctx);
    define_pop_defeat(ctx);
    define_pop_dissolve(ctx);
    define_pop_endless(ctx);
    define_pop_gameover(ctx);
    define_pop_get_item(ctx);
    define_pop_herodetail(ctx);
    define_pop_levelup(ctx);
    define_pop_login(ctx);
    define_pop_manager(ctx);
    define_pop_paused(ctx);
    define_pop_properties(ctx);
    define_pop_quest(ctx);
    define_pop_select_baritem(ctx);
    define_pop_select_stage(ctx);
    define_pop_sell(ctx);
    define_pop_settings(ctx);
    define_pop_shop(ctx);
    define_pop_skill(ctx);
    define_pop_skill_detail(ctx);
    define_pop_speedup_crafting(ctx);
    define_pop_stage(ctx);
    define_pop_unlock_morebag(ctx);
    define_pop_unlock_skillpage(ctx);
    define_pop_upgrade_craft(ctx);
    define_scn_craft(ctx);
    define_scn_defeat(ctx);
    define_scn_game(ctx);
    define_scn_gameover(ctx);
    define_scn_hall(ctx);
    define_scn_i(ctx);
    define_scn_lang(ctx);
    define_scn_mainmenu(ctx);
    define_scn_opening(ctx);
    define_scn_port(ctx);
    define_scn_slot(ctx);
    define_scn_splash(ctx);
    define_scn_stage_finished(ctx);
    define_scn_suspend(ctx);
    define_scn_testhall(ctx);
    define_scn_testworld(ctx);
}

void enterFirstScene(Context& ctx) {
    ctx.platform.scenes.gotoScene("scn_splash");
}

}  // namespace bw
