/// A save to look at screens with.
#pragma once

#include "state/mgr_game.h"

namespace bw::playtest {

/// Makes a new save that of a player past the tutorial, with something to show on every screen.
void playToMidGame(MgrGame& game);

/// Makes a new save that of a player before the last stage, in the best that the top level may wear: the way
/// to the game's end.
void playToLastStage(MgrGame& game);

}  // namespace bw::playtest
