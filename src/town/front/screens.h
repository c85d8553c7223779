/// The front end: from the splash through the title and its login to the first scene of play, and the two
/// videos that open and close the story. Each function makes its screen known by name.
#pragma once

#include <string_view>

namespace bw {

struct Context;

/// The films of the story, under "res/".
inline constexpr std::string_view kOpeningFilm = "video/opening.mp4";
inline constexpr std::string_view kEndingFilm = "video/gameover.mp4";

void define_scn_splash(Context& ctx);
void define_scn_mainmenu(Context& ctx);
void define_pop_login(Context& ctx);
void define_scn_opening(Context& ctx);
void define_scn_gameover(Context& ctx);

}  // namespace bw
