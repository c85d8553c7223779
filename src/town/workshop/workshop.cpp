/*
 * Prices and pays out the workshop's crafting. The prices are pure arithmetic on what the caller
 * passes in, with a floor of one gem. Claiming works on the player record: the bag has to accept
 * the item before the task is let go and any experience is counted.
 */
#include "town/workshop/workshop.h"

#include "state/cst.h"

#include <cmath>

namespace bw {
namespace {

constexpr double kSecondsPerGem = 120;

}  // namespace

const Discipline& disciplineOf(CraftType type) {
    return *std::ranges::find(kDisciplines, type, &Discipline::type);
}

std::string disciplineName(Context& ctx, CraftType type) {
    return ctx.mgr_lang.getString("crafttype." + std::string(nameOf(type)));
}

double speedUpPrice(double secondsLeft) {
    // Each full 120 seconds adds a gem to a base of one: 119 seconds cost 1, 120 cost 2, and a
    // negative rest still costs 1.
    return std::max(0.0, std::floor(secondsLeft / kSecondsPerGem)) + 1;
}

double upgradePrice(int level, double nextLevelExp, double exp) {
    // Written as a negation so that NaN is caught too, and the division below never sees zero.
    if (!(nextLevelExp > 0)) return 1;
    const double missing = (nextLevelExp - exp) / nextLevelExp;
    return std::max(1.0, std::floor(level * cst::CRAFT_UPGRADE_GEMBASE * missing));
}

bool claimTask(Context& ctx, int position, const std::string& itemId) {
    MgrGame& game = ctx.mgr_game;
    RecPlayer& player = game.playerRec;
    const auto together = game.values.batch();
    const auto tasks = player.crafting.getTaskList();
    if (position < 1 || position > std::ssize(tasks)) return false;
    const CraftRow& recipe = game.tables().craftData.at(tasks[position - 1].craftId);

    if (!player.bag.addItemToBag(itemId, 1)) {
        game.showtip("tip.bag_full");
        return false;
    }
    player.crafting.finishTask(position);
    game.audio("crafted");
    game.showtip("tip.item_got", {Value(game.items.getItemName(itemId)), Value(1)});
    const CraftType type = recipe.craft_type;
    // Only a recipe at or above the current craft level teaches anything; the total below counts
    // either way.
    if (recipe.level >= player.crafting.getCraftLevel(type)) {
        player.crafting.incCraftExp(type, [&ctx, type] {
            ctx.mgr_popup.showModal("pop_craft_levelup", Effect::fade, 300ms, CraftTypeParams{type});
        });
    }
    player.crafting.incCraftTotal(type);
    return true;
}

}  // namespace bw
