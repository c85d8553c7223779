/// All that a screen is given: the managers of every floor below, and the game's state.
#pragma once

#include "common/services/services.h"
#include "state/mgr_game.h"

namespace bw {

struct Context : Services {
    using Services::Services;

    MgrGame mgr_game{*this};
};

}  // namespace bw
