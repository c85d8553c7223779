/// The hardware keys, which only Android has: volume, and what back means on each screen.
#pragma once

#include "platform/device/system.h"

namespace bw {

struct Context;

void onKey(Context& ctx, Key key, KeyPhase phase);

}  // namespace bw
