/// `playtest check`: is everything there that a table, a layout or a screen names?
#pragma once

#include "app/app.h"

namespace bw::playtest {

/// What the tables and the layouts name, in each language.
std::vector<std::string> checkContent(const AppOptions& options);

/// What the screens name, found by opening each in each language.
std::vector<std::string> checkScreens(const AppOptions& options);

}  // namespace bw::playtest
