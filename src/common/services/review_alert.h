/// Asks the player, now and then, to rate the game.
#pragma once

#include "platform/base/handle.h"

namespace bw {
struct Core;
}

namespace bw::sptools {

/// Counts down "lcount", and asks when it has run out. False when it did not ask: never at level 1, and
/// never again once the player has rated the game or said no.
bool reviewAlert(Core& core, Scope& owner, int playerLevel);

}  // namespace bw::sptools
