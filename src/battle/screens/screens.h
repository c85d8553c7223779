/// Every screen of the battle. Each function makes its screen known by name.
#pragma once

namespace bw {

struct Context;

void define_scn_stage_finished(Context& ctx);

}  // namespace bw
