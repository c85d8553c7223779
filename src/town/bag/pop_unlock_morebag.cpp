#include "state/define_screen.h"
#include "state/params/bag_params.h"
#include "town/screens.h"
#include "town/shared/price_dialog.h"

#include <fmt/core.h>

namespace bw {
namespace {

/// Sells one more page of the bag, for coins or for gems.
class UnlockBagPage final : public PriceDialog {
public:
    using Params = UnlockBagPageParams;

    UnlockBagPage(Context& ctx, const Params& params) : PriceDialog(ctx, "pop_unlock_morebag.tui") {
        label("lblMsg").setTextParams(params.currentPage);
        const std::string list = Bag::listName(params.currentPage);
        const std::string price = list + "_unlocked_price";
        keepPrice(price);
        offer(listedOffer(price, "Unlock More Bag"), [this, params, list] {
            player().bag.setListUnlocked(list, true);
            if (params.popBag) params.popBag();
        });
    }

private:
    /// A save from before the page had a price is given the price that it has now.
    void keepPrice(const std::string& property) {
        const BasePropertyRow& row = tables().basePropertiesData.at(property);
        if (!ctx().mgr_settings.get(row.key)) ctx().mgr_settings.set(row.key, row.default_);
    }
};

}  // namespace

void define_pop_unlock_morebag(Context& ctx) {
    defineScreen<UnlockBagPage>(ctx, "pop_unlock_morebag");
}

}  // namespace bw
