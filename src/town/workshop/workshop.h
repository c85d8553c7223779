/// What the workshop's scene and dialogs share: the disciplines, the parameters of the dialogs, and the claim
/// of a finished task.
#pragma once

#include "state/screen.h"
#include "state/tables/item_rows.h"

#include <array>

namespace bw {

struct Discipline {
    CraftType type;
    std::string_view layer;  ///< Its panel in the workshop.
    int skillPage;           ///< The page whose unlock opens it.
    std::string_view icon;   ///< On the item atlas.
};

inline constexpr std::array<Discipline, 4> kDisciplines{{
    {CraftType::swd, "layerSwd", 1, "career_1"},
    {CraftType::bow, "layerBow", 2, "career_2"},
    {CraftType::mage, "layerMage", 3, "career_5"},
    {CraftType::misc, "layerMisc", 1, "career_12"},
}};

const Discipline& disciplineOf(CraftType type);

/// "crafttype.swd" and so on, in the player's language.
std::string disciplineName(Context& ctx, CraftType type);

/// For "pop_craft", "pop_upgrade_craft" and "pop_craft_levelup".
struct CraftTypeParams {
    CraftType craftType = CraftType::swd;
};

/// For "pop_craft_finish" and "pop_speedup_crafting": a task by its position, which is its slot.
struct CraftTaskParams {
    int taskId = 1;
};

/// Gems to finish a task that has this many seconds left.
double speedUpPrice(double secondsLeft);

/// Gems for the next craft level, with what the current one has earned taken off.
double upgradePrice(int level, double nextLevelExp, double exp);

/// Puts what the task made into the bag and lets the task go, in one batch: the toast, the experience (whose
/// level-up shows its notice) and the count of finished crafts. False, with the bag-full toast, when there
/// is no room; the task then stays.
bool claimTask(Context& ctx, int position, const std::string& itemId);

}  // namespace bw
