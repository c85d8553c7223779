/// The shop's rules: what is on offer, what is in stock, and what changes hands.
#pragma once

#include "state/context.h"

namespace bw {

/// Each deal is one batch, and says in a toast how it went.
class ShopCounter {
public:
    explicit ShopCounter(Context& ctx) : ctx_(ctx), game_(ctx.mgr_game), player_(ctx.mgr_game.playerRec) {}

    /// Those whose condition holds, in their order. Pages count from 1.
    std::vector<const ShopRow*> rowsOn(int page) const;

    double stockOf(const ShopRow& row) const;
    bool isSoldOut(const ShopRow& row) const { return row.sellsItem() && stockOf(row) <= 0; }

    /// The question before `buy`.
    std::string question(const ShopRow& row) const;
    void buy(const ShopRow& row);

    /// After the video.
    void giveFreeGems(const ShopRow& row);

    double restockPrice() const;
    bool restock();

private:
    std::string text(std::string_view key, const TextParams& params = {}) const {
        return ctx_.mgr_lang.getString(key, params);
    }
    bool handOver(const ShopRow& row);

    Context& ctx_;
    MgrGame& game_;
    RecPlayer& player_;
};

}  // namespace bw
