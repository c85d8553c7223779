#include "common/core/sptools.h"
#include "state/define_screen.h"
#include "town/bag/bag_pages.h"
#include "town/screens.h"

#include <set>

namespace bw {
namespace {

/// Marks whole stacks on any page and sells them all with one tap, without asking.
class SellDialog final : public BagPagesDialog {
public:
    explicit SellDialog(Context& ctx) : BagPagesDialog(ctx, "pop_sell.tui") {
        onRelease("btnClose", [this] { hide(Effect::fromTop, 300ms); });
        onRelease("btnSell", [this] { sellMarked(); });
        update();
    }

    void update() override {
        for (const BagSlot& stack : clearPage()) {
            ItemSlot& cell = addCell(stack, {.onClick = [this](ItemSlot& slot) { toggle(slot); }});
            cell.setCheck(marked_.contains({currentPage(), stack.id}));
        }
        const double total = totalPrice();
        label("lblPrice").setText(sptools::FormatNumber(total));
        button("btnSell").setEnabledAni(total > 0);
    }

private:
    using Cell = std::pair<int, int>;  ///< Page and slot.

    /// The stacks have moved, so the marks would name other items now.
    void onOrganized() override { marked_.clear(); }

    /// What a marked cell brings; nothing once it holds what may not be sold.
    std::optional<double> worth(const Cell& cell) const {
        const BagSlot stack = player().bag.getBagItem(cell.first, cell.second);
        const std::optional<ItemData> data = items().getItemData(stack.itemId);
        if (stack.empty() || !data || !data->discardable) return std::nullopt;
        return data->price * stack.count;
    }

    double totalPrice() const {
        double total = 0;
        for (const Cell& cell : marked_) total += worth(cell).value_or(0);
        return total;
    }

    void toggle(const ItemSlot& slot) {
        const Cell cell{currentPage(), slot.item().bagId.value_or(0)};
        const std::optional<ItemData>& data = slot.itemData();
        if (!data || !data->discardable) {
            marked_.erase(cell);
            showtip("tip.cannotsell");
        } else if (!marked_.erase(cell)) {
            marked_.insert(cell);
        }
        update();
    }

    /// One batch: the coins come only with the stacks that pay for them.
    void sellMarked() {
        audio("gaincoin");
        double total = 0;
        {
            const auto together = values().batch();
            for (const Cell& cell : marked_) {
                const std::optional<double> price = worth(cell);
                if (!price) continue;
                const BagSlot stack = player().bag.getBagItem(cell.first, cell.second);
                player().bag.removeItemFromBag(cell.first, cell.second, stack.count);
                total += *price;
            }
            player().purse.addCoins(total);
        }
        marked_.clear();
        update();
    }

    std::set<Cell> marked_;
};

}  // namespace

void define_pop_sell(Context& ctx) {
    defineScreen<SellDialog>(ctx, "pop_sell");
}

}  // namespace bw
