/// What the game does as it starts, goes to the background, comes back and exits.
#pragma once

#include "platform/device/system.h"

namespace bw {

struct Context;

void onSystem(Context& ctx, SystemEvent event);

}  // namespace bw
