/// Every screen of the battle. Each function makes its screen known by name.
#pragma once

#include "platform/display/node.h"

namespace bw {

class BattleWorld;
struct Context;

void define_pop_defeat(Context& ctx);
void define_pop_paused(Context& ctx);
void define_scn_defeat(Context& ctx);
void define_scn_game(Context& ctx);
void define_scn_stage_finished(Context& ctx);

/// What "pop_defeat" is opened with: the battle whose hero it may raise.
struct DefeatParams {
    Ref<BattleWorld> ge;
};

}  // namespace bw
