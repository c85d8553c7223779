/// What a battle looks like from outside: for `state`, for the bench and for tests.
#pragma once

#include "playtest/driver.h"

namespace bw {
class BattleScene;
}

namespace bw::playtest {

/// The battle that is the current scene; null when there is none.
BattleScene* currentBattle(Driver& driver);

/// Null outside a battle.
Json battleReport(Driver& driver);

}  // namespace bw::playtest
