/// A dialog that sells one thing, once, for either coins or gems. Its layout nests "frame_price.tui".
#pragma once

#include "state/screen.h"

namespace bw {

class PriceDialog : public DlgScene {
protected:
    struct Offer {
        double coins = 0, gems = 0;
        std::string coinEvent, gemEvent;  ///< For the analytics.
    };

    /// Wires the ways out: `btnCancel`, `btnClose` and `btnClose2`, as far as the layout has them.
    PriceDialog(Context& ctx, std::string_view layoutFile);

    /// Shows the prices and wires `btnCoin` and `btnGem`. `deliver` runs in one batch with the payment, and
    /// then the dialog closes.
    void offer(const Offer& offer, const Action& deliver);

    /// From a property such as "coin:120|gem:5", read by position. "Unlock More Bag" gives the events
    /// "Unlock More Bag Use Coins" and "Unlock More Bag Use Gems".
    Offer listedOffer(std::string_view priceProperty, const std::string& event) const;

private:
    void close() { hide(Effect::fade, 200ms); }
};

}  // namespace bw
