/// Every screen of the town. Each function makes its screen known by name.
#pragma once

namespace bw {

// Lets code register a town screen without seeing its class: each name stands for a free function
// that takes the context, and the dialog classes stay private to their own sources. The registered
// string has to match the one used to open the screen; `define_pop_skill_detail`, for one,
// registers "pop_skill_detail", which the skill dialog hands to `showDialog`. `Context` is passed
// by reference alone, so a forward declaration is enough and this header includes no other.
struct Context;

void define_pop_accept_quest(Context& ctx);
void define_pop_bag(Context& ctx);
void define_pop_bag_item(Context& ctx);
void define_pop_craft(Context& ctx);
void define_pop_craft_finish(Context& ctx);
void define_pop_craft_levelup(Context& ctx);
void define_pop_daily(Context& ctx);
void define_pop_dissolve(Context& ctx);
void define_pop_endless(Context& ctx);
void define_pop_gameover(Context& ctx);
void define_pop_get_item(Context& ctx);
void define_pop_herodetail(Context& ctx);
void define_pop_levelup(Context& ctx);
void define_pop_manager(Context& ctx);
void define_pop_properties(Context& ctx);
void define_pop_quest(Context& ctx);
void define_pop_select_baritem(Context& ctx);
void define_pop_select_stage(Context& ctx);
void define_pop_sell(Context& ctx);
void define_pop_settings(Context& ctx);
void define_pop_shop(Context& ctx);
void define_pop_skill(Context& ctx);
void define_pop_skill_detail(Context& ctx);
void define_pop_speedup_crafting(Context& ctx);
void define_pop_stage(Context& ctx);
void define_pop_unlock_morebag(Context& ctx);
void define_pop_unlock_skillpage(Context& ctx);
void define_pop_upgrade_craft(Context& ctx);
void define_scn_craft(Context& ctx);
void define_scn_hall(Context& ctx);
void define_scn_i(Context& ctx);
void define_scn_lang(Context& ctx);
void define_scn_port(Context& ctx);
void define_scn_slot(Context& ctx);
void define_scn_suspend(Context& ctx);

}  // namespace bw
