/// From JSON to the parameter struct that a screen takes.
#pragma once

#include "playtest/driver.h"

namespace bw::playtest {

/// Empty for a screen that takes none. Members are named as the struct's fields.
std::any screenParams(Driver& driver, const std::string& screen, const Json& params);

}  // namespace bw::playtest
