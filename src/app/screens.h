/// The registry of screens: every scene and dialog of the game, by name.
#pragma once

namespace bw {

struct Context;

void defineScreens(Context& ctx);
void enterFirstScene(Context& ctx);

}  // namespace bw
