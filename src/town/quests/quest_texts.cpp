#include "town/quests/quest_texts.h"

#include <fmt/core.h>

#include <algorithm>

namespace bw {

QuestTexts questTexts(Context& ctx, const QuestRow& quest, const std::vector<double>& kills) {
    constexpr std::size_t kEntriesTold = 3;
    const bool hunt = quest.style == QuestStyle::monsters;
    const ItemList& entries = hunt ? quest.monsters : quest.items;

    TextParams params;
    for (std::size_t i = 0; i < std::min(entries.size(), kEntriesTold); ++i) {
        const std::string& id = entries[i].itemId;
        const double need = entries[i].count.value_or(0);
        // Kills stop at what is asked, as the hunt's progress does; the bag tells all that it holds, since
        // what it holds beyond the need stays there after the claim.
        const double held = hunt ? std::min(need, i < kills.size() ? kills[i] : 0)
                                 : ctx.mgr_game.playerRec.bag.getItemCountFromBag(id);
        params.emplace_back(ctx.mgr_game.items.getItemName(id));
        params.emplace_back(need);
        params.emplace_back(held);
    }
    const auto text = [&](const char* which) {
        return ctx.mgr_lang.getString(fmt::format("quest{}.{}", quest.id, which), params);
    };
    return {text("name"), text("desc")};
}

}  // namespace bw
