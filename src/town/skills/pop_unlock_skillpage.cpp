/*
 * Fills the price dialog for one skill page and unlocks that page once it is paid for. Everything
 * follows from `pageIdx`: page 2 reads its name from "skill_page2_name" and its prices from
 * "skill_page2_unlocked_price".
 */
#include "state/define_screen.h"
#include "state/params/skill_params.h"
#include "town/screens.h"
#include "town/shared/price_dialog.h"

#include <fmt/core.h>

namespace bw {
namespace {

// In page order, so page 3 takes the third entry; `at` throws for an index outside 1 to 3.
constexpr std::array<const char*, Skills::kPages> kPageIcons{"career_1", "career_2", "career_5"};

/// Sells a skill page, and with it its discipline in the workshop.
class UnlockSkillPage final : public PriceDialog {
public:
    using Params = UnlockSkillPageParams;

    UnlockSkillPage(Context& ctx, const Params& params) : PriceDialog(ctx, "pop_unlock_skillpage.tui") {
        const std::string page = fmt::format("skill_page{}", params.pageIdx);
        const std::string word = values().getString(page + "_name");
        const std::string name = text(fmt::format("career.{}.name", word));
        label("lblMsg").setTextParams(name);
        label("sprBar/lblCaption").setTextParams(name);
        addIcon(node("layerIcon"), kPageIcons.at(params.pageIdx - 1));

        offer(listedOffer(page + "_unlocked_price", "Unlock Skill Page"), [this, params, word] {
            // Unlocked before `currentPop` runs, so that a redraw made there already finds the
            // page open.
            player().skills.setSkillPageUnlocked(params.pageIdx, true);
            if (params.currentPop) params.currentPop();
            showtip(fmt::format("tip.{}_unlocked", word));
        });
    }
};

}  // namespace

void define_pop_unlock_skillpage(Context& ctx) {
    defineScreen<UnlockSkillPage>(ctx, "pop_unlock_skillpage");
}

}  // namespace bw
