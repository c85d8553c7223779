/// `playtest drive`: one JSON request a line in, one JSON answer a line out. docs/playtest.md lists them.
#pragma once

#include "playtest/driver.h"

#include <iosfwd>

namespace bw::playtest {

/// Never throws: what goes wrong is an answer that is not "ok".
Json answer(Driver& driver, std::string_view requestLine);

/// Until the input ends, and then closes the game.
void drive(Driver& driver, std::istream& requests, std::ostream& answers);

}  // namespace bw::playtest
