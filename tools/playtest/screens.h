/// Opening any screen by name, with parameters written as JSON.
#pragma once

#include "playtest/driver.h"

namespace bw::playtest {

/// Both are refused for an unknown name, and when the screen cannot be made.
void enterScene(Driver& driver, const std::string& name, const Json& params);
void openPopup(Driver& driver, const std::string& name, const Json& params);

}  // namespace bw::playtest
