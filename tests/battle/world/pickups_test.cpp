/*
 * Drops coins and items near a hero that stands still and checks how they reach it and what they
 * add to the purse and the bag. The fixture starts the world and stops the hero, so a pickup has
 * to come by its own movement. The tests then wait until the lists of coins or items are empty and
 * read the record and the toasts.
 */
#include "battle/world/pickups.h"

#include "battle/world/world_test.h"

namespace bw::test {
namespace {

class PickupTest : public WorldTest {
protected:
    PickupTest() {
        tables.itemsData.at("ring").own_once = true;
        start();
        hero().stopWalk(1);
    }

    /// False when it does not drop.
    bool dropAndFetch(const std::string& itemId, int idx = 999) {
        // A refused drop leaves the list empty, so the wait ends after 0 frames and the result is
        // false.
        ge->addItem(idx, hero().position() + Point{40, 0}, itemId);
        return framesUntil([&] { return ge->items().empty(); }) > 0;
    }

    std::vector<std::string> toasts;
    // Declared after toasts and therefore destroyed before it, since the listener writes into that
    // list.
    Handle shown = game.toasts.shown.listen([this](std::string_view key) { toasts.emplace_back(key); });
};

TEST_F(PickupTest, ACoinFliesAheadIsDrawnBackAndPaysOnce) {
    ge->addCoin({}, 0);
    EXPECT_TRUE(ge->coins().empty());
    ge->addCoin({hero().x + 40, 0}, 7);
    Coin& coin = *ge->coins().at(0);
    frames(27);
    EXPECT_NEAR(coin.y, -75, 25);
    ge->pause();
    platform.run(2s);
    EXPECT_EQ(coin.y, 0) << "its flight goes on in a pause";
    EXPECT_NEAR(coin.x - hero().x, 130, 30.01);
    ge->resume();
    framesUntil([&] { return heard<event::UpdateCoin>() > 0; });
    // The coin has been paid but is still in the list, so this second touch must not raise the 7
    // to 14.
    coin.get();
    framesUntil([&] { return ge->coins().empty(); });
    EXPECT_EQ(rec.purse.getCoins(), 7);
}

TEST_F(PickupTest, BehindTheHeroACoinIsLostButAnItemCatchesUp) {
    ge->addCoin({hero().x - 300, 0}, 7);
    ge->addItem(1, {hero().x - 300, 0}, "3sword");
    framesUntil([&] { return ge->items().empty(); });
    EXPECT_TRUE(ge->coins().empty());
    EXPECT_EQ(rec.purse.getCoins(), 0);
    EXPECT_TRUE(rec.bag.hasExactItem("3sword"));
    EXPECT_THAT(toasts, testing::ElementsAre("tip.item_pickup"));
}

TEST_F(PickupTest, ATouchDuringThePickupEffectAddsNothingMore) {
    ge->addCoin(hero().position(), 7);
    ge->addItem(1, hero().position(), "herb");
    framesUntil([&] { return !toasts.empty(); });
    for (int touch = 0; touch < 3; ++touch) {
        ge->coins().at(0)->get();
        ge->items().at(0)->get();
    }
    framesUntil([&] { return ge->items().empty() && ge->coins().empty(); });
    EXPECT_EQ(rec.purse.getCoins(), 7);
    EXPECT_EQ(rec.bag.getItemCountFromBag("herb"), 1);
    EXPECT_THAT(toasts, testing::ElementsAre("tip.item_pickup"));
}

TEST_F(PickupTest, AHiddenItemIsNotTaken) {
    ge->addItem(1, hero().position(), "herb", false);
    platform.run(3s);
    EXPECT_EQ(rec.bag.getItemCountFromBag("herb"), 0);
}

TEST_F(PickupTest, AOnceOnlyItemDropsOnceForEachMapAndIndex) {
    EXPECT_TRUE(dropAndFetch("ring"));
    EXPECT_TRUE(ctx.mgr_settings.getBool("field.ring.999.own"));
    EXPECT_FALSE(dropAndFetch("ring"));
    EXPECT_TRUE(dropAndFetch("ring", 1));
    ge->switchMap("cave");
    platform.run(3s);
    // The hero is stopped once more after the change of map.
    hero().stopWalk(1);
    EXPECT_TRUE(dropAndFetch("ring"));
}

TEST_F(PickupTest, AOnceOnlyItemThatMeetsAFullBagIsLostButDropsAgain) {
    // Each id is new, so nothing can be stacked, and the loop ends at the first refusal.
    for (int n = 0; rec.bag.addItemToBag(fmt::format("junk{}", n), 1);) ++n;
    EXPECT_TRUE(dropAndFetch("ring"));
    EXPECT_THAT(toasts, testing::ElementsAre("tip.bag_full"));
    EXPECT_TRUE(dropAndFetch("ring"));
}

}  // namespace
}  // namespace bw::test
