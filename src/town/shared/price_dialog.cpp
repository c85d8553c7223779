/*
 * Turns a listed price into two buy buttons that share one handler. A derived dialog reads its
 * prices with `listedOffer` and passes them to `offer`; a press then pays, reports, delivers and
 * closes, or shows a refusal and stays open.
 */
#include "town/shared/price_dialog.h"

#include "common/core/sptools.h"

namespace bw {

PriceDialog::PriceDialog(Context& ctx, std::string_view layoutFile) : DlgScene(ctx, layoutFile) {
    for (const char* way : {"btnCancel", "btnClose", "btnClose2"}) {
        if (has(way)) onRelease(way, [this] { close(); });
    }
}

PriceDialog::Offer PriceDialog::listedOffer(std::string_view priceProperty, const std::string& event) const {
    const ItemList prices = parseItemList(values().getString(priceProperty));
    // "coin:120|gem:5" gives 120 and 5. A missing entry, a missing count or a negative count gives
    // 0.
    const auto price = [&prices](std::size_t index) {
        return index < prices.size() ? std::max(0.0, prices[index].count.value_or(0)) : 0;
    };
    return {price(0), price(1), event + " Use Coins", event + " Use Gems"};
}

void PriceDialog::offer(const Offer& offer, const Action& deliver) {
    label("lblCoinPrice").setText(sptools::FormatNumber(offer.coins));
    label("lblGemPrice").setText(sptools::FormatNumber(offer.gems));

    const auto buyWith = [this, deliver](bool (Purse::*spend)(double), double price, const std::string& event,
                                         const char* refusal) {
        // Price, event and `deliver` are copied in, because the handler runs long after `offer`
        // has returned.
        return [=, this] {
            const auto together = values().batch();
            if (!(player().purse.*spend)(price)) return showtip(refusal);
            ctx().mgr_plugin.UmengUseItem(event, price);
            deliver();
            close();
        };
    };
    onRelease("btnCoin", buyWith(&Purse::spendCoins, offer.coins, offer.coinEvent, "tip.not_enough_coins"));
    onRelease("btnGem", buyWith(&Purse::spendGems, offer.gems, offer.gemEvent, "tip.not_enough_gems"));
}

}  // namespace bw
