/// What play can make of the saved numbers that the game counts and looks rows up by. A save that comes from
/// a disk or the cloud may hold anything; the save store is handed this to hold it to them.
#pragma once

#include "common/core/save_form.h"

#include <vector>

namespace bw {

struct Tables;

/// Far above what play can earn, and low enough that one coin more still counts.
inline constexpr double kMostInPurse = 9007199254740991;
/// Far above what play can gather of one thing, and low enough that selling a stack still fits the purse.
inline constexpr double kMostInStack = 1e9;

/// A purse from 0 to `kMostInPurse`, the hero's level within the level model, a stage within the stage
/// table, stacks of 1 to `kMostInStack` in the bag and no more than that of one thing on all its pages, and
/// one stored buff of each id; a number that is no number takes the lowest, and so does a stack whose count
/// is none or no number. Gives a line for each value that it changed: its key, what it was and what it is
/// now.
std::vector<std::string> holdSaveToBounds(SaveTable& save, const Tables& tables);

}  // namespace bw
