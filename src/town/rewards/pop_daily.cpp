/*
 * Shows the seven days of gifts around today's and gives out the one that is due. The cells are
 * filled once at opening from the bonus table, counted from the day that the daily record gives.
 * Claiming adds the gift and then moves the record on by a day, after which the dialog closes
 * instead of redrawing.
 */
#include "common/core/text_format.h"
#include "state/define_screen.h"
#include "town/screens.h"

#include <fmt/core.h>

namespace bw {
namespace {

constexpr int kDaysShown = 7;

/// The week's gifts, and today's to be claimed.
class DailyDialog final : public DlgScene {
public:
    explicit DailyDialog(Context& ctx) : DlgScene(ctx, "pop_daily.tui") {
        // A longer table is shown a week at a time.
        const int weekBefore =
            (std::min(today(), tables().dailybonusData.size()) - 1) / kDaysShown * kDaysShown;
        // With 30 rows and today 9, weekBefore is 8 / 7 * 7 = 7, so the cells show days 8 to 14.
        // With today 31 it is 29 / 7 * 7 = 28, and the last week stays on view.
        for (int cell = 1; cell <= kDaysShown; ++cell) fill(node("layerD", cell), weekBefore + cell);

        // With nothing due there is nothing to claim; the hint tells when the next gift comes.
        button("btnClaim").setVisible(game().daily.isDailyBonus());

        onRelease("btnClose", [this] { close(); });
        onRelease("btnClaim", [this] {
            // Whether a gift is due is asked again at the click, not taken from the button's
            // visibility. The dialog closes either way, even when the claim failed on a full bag.
            if (game().daily.isDailyBonus()) claim(tables().dailybonusData.at(today()));
            close();
        });
    }

private:
    int today() const { return game().daily.getBonusDay(); }

    void fill(TuiNode& cell, int day) {
        // A day beyond the table has no row, and its cell is hidden. In a table of 30 days the
        // last week fills two cells and hides five.
        const DailyBonusRow* bonus = tables().dailybonusData.find(day);
        cell.setVisible(bonus != nullptr);
        if (!bonus) return;
        cell.node("pnlGray").setVisible(day < today());
        cell.node("pnlSelected").setVisible(day == today());
        cell.label("lblDay").setText(text("daily.day", day));
        cell.label("lblCaption").setText(nameOf(*bonus));
        cell.label("lblCount").setTextParams(bonus->count);
        addIcon(cell.node("layerIcon"),
                bonus->type == BonusType::item ? items().findRow(bonus->item)->icon : currencyOf(*bonus));
    }

    // The word serves both as the icon's name and as the id under which the currency's name is
    // looked up. Whatever is not a coin counts as a gem, so callers must set items apart first.
    static std::string currencyOf(const DailyBonusRow& bonus) {
        return bonus.type == BonusType::coin ? "coin" : "gem";
    }

    std::string nameOf(const DailyBonusRow& bonus) const {
        return items().getItemName(bonus.type == BonusType::item ? bonus.item : currencyOf(bonus));
    }

    void claim(const DailyBonusRow& bonus) {
        audio("levelup");
        // Only the item branch can fail, and it returns before incBonusDay(), so a gift that found
        // no room stays due. The batch holds the gift and the new day together.
        const auto together = values().batch();
        if (bonus.type == BonusType::coin) {
            player().purse.addCoins(bonus.count);
        } else if (bonus.type == BonusType::gem) {
            player().purse.addGems(bonus.count);
        } else if (!player().bag.addItemToBag(bonus.item, bonus.count)) {
            return showtip("tip.bag_full");
        }
        game().daily.incBonusDay();
        showtip("tip.item_pickup", fmt::format("{} x {}", nameOf(bonus), bonus.count));
    }

    void close() { hide(Effect::fromTop, 200ms); }
};

}  // namespace

void define_pop_daily(Context& ctx) {
    defineScreen<DailyDialog>(ctx, "pop_daily");
}

}  // namespace bw
