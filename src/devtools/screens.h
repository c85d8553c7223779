/// The developers' screens. No screen of the game opens them; `playtest` does, by name.
#pragma once

namespace bw {

struct Context;

void define_pop_console(Context& ctx);
void define_scn_testhall(Context& ctx);
void define_scn_testworld(Context& ctx);

}  // namespace bw
