/// A save to look at screens with.
#pragma once

#include "state/mgr_game.h"

namespace bw::playtest {

/// Makes a new save that of a player past the tutorial, with something to show on every screen.
void playToMidGame(MgrGame& game);

}  // namespace bw::playtest
