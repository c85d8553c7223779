/// What play can make of the saved numbers that the game counts and looks rows up by. A save that comes from
/// a disk or the cloud may hold anything; the save store is handed this to hold it to them.
#pragma once

#include "common/core/save_form.h"

#include <vector>

namespace bw {

struct Tables;

/// A purse of 0 or more, the hero's level within the level model, a stage within the stage
/// table, stacks of at least one in the bag; a number that is no number takes the lowest. Gives a line for
/// each value that it changed: its key, what it was and what it is now.
std::vector<std::string> holdSaveToBounds(SaveTable& save, const Tables& tables);

}  // namespace bw
