/// The front end: from the splash through the title and its login to the first scene of play, and the two
/// videos that open and close the story. Each function makes its screen known by name.
#pragma once

namespace bw {

struct Context;

void define_scn_splash(Context& ctx);
void define_scn_mainmenu(Context& ctx);
void define_pop_login(Context& ctx);
void define_scn_opening(Context& ctx);
void define_scn_gameover(Context& ctx);

}  // namespace bw
