/*
 * Draws the shop over the rules of `ShopCounter`, which decides on rows, stock and payment.
 * `update` rebuilds a page: it ends the fill under way, empties the list and starts a task that
 * adds the rows one by one. `refresh` only renews the figures on rows already there, and runs
 * twice a second as well as after a purchase. The two share `list_` and `filling_`, so a refresh
 * may come while the list is still part full.
 */
#include "common/core/sptools.h"
#include "common/core/tinyutils.h"
#include "common/ui/ui_customlist.h"
#include "state/define_screen.h"
#include "state/params/shop_params.h"
#include "town/screens.h"
#include "town/shared/page_tabs.h"
#include "town/shop/shop_counter.h"
#include "widgets/rewarded_video.h"

#include <fmt/core.h>

#include <algorithm>
#include <ctime>

namespace bw {
namespace {

/// "1/31/2026".
std::string localDate(TimeStamp time) {
    // `tm_mon` counts from 0 and `tm_year` from 1900, so 0, 31 and 126 read "1/31/2026". A time
    // that cannot be converted gives an empty string.
    const std::time_t moment = time;
    std::tm date{};
    return localtime_r(&moment, &date)
               ? fmt::format("{}/{}/{}", date.tm_mon + 1, date.tm_mday, date.tm_year + 1900)
               : "";
}

/// Both faces of the shop: gems and coins, or cards and potions.
class ShopDialog final : public DlgScene {
public:
    using Params = ShopParams;

    ShopDialog(Context& ctx, const Params& params) : DlgScene(ctx, params.tuiName), params_(params) {
        // Comes before `update`, so that the first page is drawn from the stock this leaves.
        game().daily.shopRefresh();
        list_.y = 16;
        list_.onItemCreate = [this](int, const ShopRow* row) { return &makeRow(*row); };
        list_.onItemEvent = [this](int index, const TuiEvent&) { choose(*list_.item(index)); };
        update();
        every(500ms, [this] { refresh(); });

        onRelease("btnClose", [this] { close(); });
        onRelease("btnSell", [this] { showDialog("pop_sell", Effect::fromTop, 300ms); });
        // The number in the button's name arrives as `page`: "btnPage2" opens page 2.
        onRelease("btnPage#", [this](int page) {
            params_.currentPage = page;
            update();
        });
        onRelease("btnRefresh", [this] {
            if (counter_.restock()) update();
        });
    }

private:
    void update() {
        // One flag for each tab, in page order. `page` counts the unmanaged ones too, so the flags
        // false, true touch tab 2 alone.
        for (int page = 1; const bool managed : params_.managesTab) {
            if (managed) tabs_.show(page, params_.currentPage);
            ++page;
        }
        // Must come before the rows are discarded: a fill left running would add rows of the old
        // page to the new list.
        if (filling_) filling_->end();
        list_.discardRows();
        refresh();

        // A row a frame, so that a long page opens without a stutter.
        const auto rows = counter_.rowsOn(params_.currentPage);
        showRestock(std::ranges::any_of(rows, &ShopRow::sellsItem));
        setLoading(!rows.empty());
        if (rows.empty()) return;
        // `rows` is copied because the task outlives this call. The list's count is also the index
        // of the next row: with three rows in, `rows.at(3)` is the fourth.
        const auto addNext = [this, rows] {
            list_.add(rows.at(list_.count()));
            if (filling_->isFinished()) setLoading(false);
        };
        // One round for each row; the empty page has returned above, so there is at least one.
        filling_ = ctx().te.addTask(scope, {.loop = static_cast<int>(rows.size()), .onEnded = addNext});
    }

    void setLoading(bool loading) {
        node("layerLoading").setVisible(loading);
        list_.setLocked(loading);
        if (!loading) list_.scrollToHead();
    }

    void exitScene() override {
        if (filling_) filling_->end();
    }

    /// What time, a purchase or a sale may have changed.
    void refresh() {
        label("lblCoins").setText(sptools::FormatNumber(player().purse.getCoins()));
        label("lblGems").setText(sptools::FormatNumber(player().purse.getGems()));
        if (has("lblRefreshPrice")) label("lblRefreshPrice").setText(counter_.restockPrice());
        // `row` and `item` count from 1, unlike `rows` in `update`. Only the rows added so far are
        // visited, which lets the timer fire during a fill.
        for (int index = 1; index <= list_.count() && !isLeaving(); ++index)
            showStock(list_.row(index).tui(), *list_.item(index));
    }

    /// Gems and coins are never sold out, so their pages have no restock to tell of.
    void showRestock(bool stocked) {
        button("btnRefresh").setVisible(stocked);
        if (!has("lblNextRefresh")) return;
        const double serverTime = ctx().mgr_settings.getInt("svr_time");
        label("lblNextRefresh").setVisible(stocked && serverTime > 0);
        // A server time at noon on 1/31/2026 shows "2/1/2026", in the device's own time zone.
        label("lblNextRefresh")
            .setTextParams(localDate(floorToInt64(serverTime + tinyutils::kSecondsPerDay)));
    }

    ListRow& makeRow(const ShopRow& row) {
        ListRow& made = list_.newRow("obj_shop_item.tui");
        made.id = row.id;
        TuiNode& view = made.tui();
        // Both layers get the price, but only the one of the row's currency is shown; a free row
        // shows neither.
        for (const auto& [layer, priceType] :
             {std::pair{"layerGemPrice", PriceType::gem}, {"layerCoinPrice", PriceType::coin}}) {
            view.node(layer).setVisible(row.price_type == priceType);
            view.node(layer).label("lblPrice").setText(row.price);
        }
        view.button("btnBuy").setVisible(row.price_type != PriceType::free);
        view.button("btnFree").setVisible(row.price_type == PriceType::free);
        view.label("lblCount").setTextParams(row.count);
        if (!row.sellsItem()) view.label("lblDesc").setText(text("itemdesc." + row.id));
        // An item's `type` is its key in the item table, so it must have a row there. For gems and
        // coins `type` is itself the name of the icon.
        addIcon(view.node("layerIcon"), row.sellsItem() ? items().findRow(row.type)->icon : row.type);
        showStock(view, row);
        return made;
    }

    void showStock(TuiNode& view, const ShopRow& row) {
        const bool soldOut = counter_.isSoldOut(row);
        view.node("lblSoldOut").setVisible(soldOut);
        // Changed only when it differs from the stock, since this runs for each row at every
        // refresh.
        if (view.button("btnBuy").acceptsTouches() == soldOut) view.button("btnBuy").setEnabledAni(!soldOut);
        if (row.sellsItem())
            view.label("lblDesc").setTextParams(items().getItemName(row.type), counter_.stockOf(row));

        // A row with a price has no wait, which keeps the clock hidden on it.
        const double wait =
            row.price_type == PriceType::free ? player().buffs.timeLeft(cst::FREEGEM_COOLING_BUFF) : 0;
        view.node("layerFreeCD").setVisible(wait > 0);
        view.label("btnFree/lblCaption").setVisible(wait <= 0);  // the clock lies over it
        view.label("lblCd").setText(tinyutils::getTimeStringBySec(wait));
    }

    void choose(const ShopRow& row) {
        if (row.price_type == PriceType::free) return offerVideo(row);
        // `row` is an entry of the shop table and not of the list, so the reference does not
        // depend on the page still being shown when the answer comes.
        confirm(counter_.question(row), [this, &row] {
            counter_.buy(row);
            refresh();
        });
    }

    void offerVideo(const ShopRow& row) {
        if (player().buffs.isStoredBuff(cst::FREEGEM_COOLING_BUFF)) return showtip("tip.freegem_cooling");
        ctx().mgr_plugin.UMengOnEvent("adFreeGems");
        ctx().mgr_plugin.UmengBuy(0, 5);
        // The gems are given even if the dialog is already leaving; only the second close is
        // skipped.
        video_.show([this, &row] {
            counter_.giveFreeGems(row);
            if (!isLeaving()) close();
        });
    }

    void close() { hide(Effect::fromTop, 200ms); }

    // A copy, because `currentPage` changes as the pages turn.
    Params params_;
    ShopCounter counter_{ctx()};
    // The base constructor has loaded the layout by now, so members can look up its nodes.
    PageTabs tabs_{ctx(), node("layerPageControl")};
    RewardedVideo video_{ctx(), *this, game().TOVRA_GP.gems};
    CustomList<const ShopRow*>& list_ =
        node("layerList")
            .add<CustomList<const ShopRow*>>(ctx(), ListOptions{.size = {176, 210},
                                                                .hideScrollBar = true,
                                                                .hideBackground = true,
                                                                .arrowfile = "images/list_arrow.png"});
    TaskPtr filling_;
};

}  // namespace

void define_pop_shop(Context& ctx) {
    defineScreen<ShopDialog>(ctx, "pop_shop");
}

}  // namespace bw
