/*
 * Buys, restocks and watches videos in the item shop and the gem shop as a player would. A
 * purchase goes from a row's button through a question box to one save, and the tests compare the
 * purse, the bag, the stock record and the reported plugin calls around it. Time matters
 * throughout: rows need some frames to appear, the daily restock follows the server's clock, and
 * free gems cool down after a video.
 */
#include "state/params/shop_params.h"
#include "town_road.h"

namespace bw {
namespace {

using namespace testing;

struct Shop : test::TownRoad {
    void openItemShop() {
        if (game.app().mgr_popup.isSceneLoaded("pop_daily")) game.press("btnClose");  // a new day's gift
        // Two buttons can lead to the shop, and the movable one is preferred when it shows.
        game.press(shows("btnShopMove") ? "btnShopMove" : "btnShop");
        game.untilPopup("pop_shop");
        game.wait(500ms);  // a row a frame
    }

    void openGemShop() {
        game.press("btnUSDShop");
        game.untilPopup("pop_shop");
        game.wait(500ms);
    }

    /// Through the question, which the finger answers at once, twice.
    void buy(const std::string& row) {
        // Saves are counted around the first tap alone, and the repeated tap then hits a question
        // already answered. A failed assertion here ends this helper but not the test that called
        // it.
        game.press(row + "/btnBuy");
        ASSERT_EQ(boxes(), 1);
        saves += test::savesDuring(dir, [&] { game.tap("btnOk"); });
        tapAgain("btnOk");
        game.wait(350ms);
    }

    // Adds up over all purchases of one test. The framework builds a new fixture for each test, so
    // it starts from zero.
    int saves = 0;

    double tins() { return game.player().bag.getItemCountFromBag("card_metal_1"); }
    int boxes() { return game.app().mgr_msgbox.count(); }
    long paidInCoins() {
        // Matching the beginning of the call counts purchases of any item at any price.
        return std::ranges::count_if(calls, [](const std::string& call) {
            return call.starts_with("UmengUseItem Buy Equip Use Coins");
        });
    }

    /// Seconds from now to a minute before the noon after the last daily restock.
    std::int64_t untilJustBeforeNoon() {
        // If the last restock lies 600 seconds back, this gives 86400 - 60 - 600 = 85740 seconds.
        const double restocked = game.values().getInt("shop_refresh_day");
        return static_cast<std::int64_t>(restocked) + 86400 - 60 - game.platform().calendar.now();
    }
};

TEST_F(Shop, SellsUntilSoldOutAndRestocksForGemsAndAtNoonOfTheNextDay) {
    openItemShop();
    const double coins = game.player().purse.getCoins(), before = tins();
    // Five is the whole stock of this row, so the last purchase sells it out. At 30 coins apiece
    // the purse loses 150.
    for (int bought = 1; bought <= 5; ++bought) buy("card_metal_1");
    EXPECT_EQ(saves, 5)
        << "the price, the goods and the stock in one write: a kill keeps all of a purchase or none";
    EXPECT_EQ(tins(), before + 5);
    EXPECT_EQ(game.player().purse.getCoins(), coins - 5 * 30);
    EXPECT_EQ(paidInCoins(), 5);
    EXPECT_THAT(game.takeToasts(), Each(Eq("tip.item_got")));
    EXPECT_TRUE(shows("card_metal_1/lblSoldOut"));
    game.press("card_metal_1/btnBuy");
    EXPECT_EQ(boxes(), 0) << "a sold-out row takes no order";

    // Each restock for gems costs one more.
    const double gems = game.player().purse.getGems();
    game.press("btnRefresh");
    game.press("btnRefresh");
    // The first restock costs one gem and the second two, three together.
    EXPECT_EQ(game.player().purse.getGems(), gems - 1 - 2);
    EXPECT_FALSE(shows("card_metal_1/lblSoldOut"));
    // Sells the restocked row out again, so that there is a label for the noon restock to clear.
    for (int bought = 1; bought <= 5; ++bought) buy("card_metal_1");
    game.press("btnClose");

    // The day's restock comes at noon of the next day on the server's clock, and not a minute before. The
    // game asks the server for its time at most every half hour.
    comeBackAfter(untilJustBeforeNoon());
    openItemShop();
    EXPECT_TRUE(shows("card_metal_1/lblSoldOut"));
    game.press("btnClose");
    // Ends half an hour after noon, and being longer than the half hour between two questions to
    // the server, it lets the game learn the new time.
    comeBackAfter(31 * 60);
    openItemShop();
    EXPECT_FALSE(shows("card_metal_1/lblSoldOut"));
    EXPECT_THAT(game.text("card_metal_1/lblDesc"), HasSubstr("5 in stock"));
}

TEST_F(Shop, EveryRefusalLeavesThePurseTheBagAndTheStockAsTheyWere) {
    openItemShop();
    // Tries a purchase that must fail and compares everything it could have changed. Since buy()
    // taps the answer twice, the single expected tip also shows that the second tap is ignored.
    const auto refused = [&](const std::string& row, const char* tip) {
        const std::string before = holdings(), sold = game.values().getString("shop_record");
        buy(row);
        EXPECT_THAT(game.takeToasts(), ElementsAre(tip)) << row;
        EXPECT_EQ(holdings(), before) << row;
        EXPECT_EQ(game.values().getString("shop_record"), sold) << row;
    };
    // Ten coins do not cover the price of 30.
    game.player().purse.setCoins(10);
    refused("card_metal_1", "tip.not_enough_coins");
    game.player().purse.setGems(0);
    game.press("btnRefresh");
    EXPECT_THAT(game.takeToasts(), ElementsAre("tip.not_enough_gems"));
    game.press("btnClose");
    openGemShop();
    game.press("btnPage2");  // coins for gems
    game.wait(500ms);
    refused("coin_purse", "tip.not_enough_gems");
    game.press("btnClose");
    openItemShop();

    // Enough coins that the full bag is left as the reason for the refusal.
    game.player().purse.setCoins(1000);
    fillBag();
    refused("card_wood_1", "tip.bag_full");

    // The stock is counted again when the question is answered: here the last one went meanwhile.
    game.values().set("bag1", "");
    game.press("card_herb_1/btnBuy");
    game.values().set("shop_record", "card_herb_1:5");
    // Taken with the question still open and the record already changed, so it covers the answer
    // alone.
    const std::string before = holdings();
    game.press("btnOk");
    EXPECT_THAT(game.takeToasts(), ElementsAre("tip.sold_out"));
    EXPECT_EQ(holdings(), before);
    // Covers the whole test: none of the refusals above was reported as a sale for coins.
    EXPECT_EQ(paidInCoins(), 0);
}

TEST_F(Shop, FreeGemsComeWithTheVideosCompletionWhateverThePluginSaidBeforeIt) {
    openGemShop();
    const double gems = game.player().purse.getGems();
    game.app().mgr_plugin.plugin()->video = NativePlugin::Video::neverStarts;  // it says what the test says
    game.takeToasts();
    game.press("free_gems/btnFree");
    // The plugin reports a failure and a closed video first. The player is told and the shop stays
    // open, yet the request still stands when the completion arrives.
    game.pluginSays({"HZFailedShow", "HZHiden"});
    EXPECT_THAT(game.takeToasts(), ElementsAre("tip.cannot_playad"));
    EXPECT_THAT(game.popups(), ElementsAre("pop_shop"));
    game.app().mgr_plugin.pluginListener({"plugin", "HZCompleted"});
    // The shop closes when the gems are granted, so an empty popup list is the sign to wait for.
    // The time limit keeps a missing grant from hanging the test.
    ASSERT_TRUE(game.until([&] { return game.popups().empty(); }, 2s));
    EXPECT_EQ(game.player().purse.getGems(), gems + 5);
}

TEST_F(Shop, FreeGemsComeOnlyForTheShopsOwnVideoAndThenCoolDown) {
    openGemShop();
    const double gems = game.player().purse.getGems();
    // A completion with no press before it must pay nothing.
    game.app().mgr_plugin.pluginListener({"plugin", "HZCompleted"});
    game.wait(100ms);
    EXPECT_EQ(game.player().purse.getGems(), gems) << "nobody asked for that video";

    game.press("free_gems/btnFree");
    // Here the plugin plays the video through by itself, so the limit is far longer than where the
    // test sends the events.
    ASSERT_TRUE(game.until([&] { return game.popups().empty(); }, 60s));
    EXPECT_EQ(game.player().purse.getGems(), gems + 5);
    EXPECT_TRUE(game.player().buffs.isStoredBuff(cst::FREEGEM_COOLING_BUFF));
    EXPECT_EQ(count("heyzapShowIncentivized gems"), 1);

    openGemShop();
    EXPECT_TRUE(shows("free_gems/layerFreeCD"));
    game.press("free_gems/btnFree");
    EXPECT_THAT(game.takeToasts(), Contains("tip.freegem_cooling"));
    // Leaves time for a late payment to show before the gems are counted again.
    game.wait(40s);
    EXPECT_EQ(game.player().purse.getGems(), gems + 5);
    EXPECT_EQ(count("UMengOnEvent adFreeGems"), 1) << "a refused offer is not reported";
    EXPECT_EQ(count("UmengBuy 0 5"), 1);
}

}  // namespace
}  // namespace bw
