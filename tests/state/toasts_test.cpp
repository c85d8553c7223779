/*
 * Checks where toasts appear, how long they stay and which of them make a sound. Each test shows
 * some through the game, lets the platform's time run, and then reads the overlays that are left.
 */
#include "support/game_test.h"

namespace bw {
namespace {

class ToastsTest : public test::GameTest {
protected:
    ToastsTest() {
        // Added before start(), so that the game starts with a sound for "tip" to play.
        tables.audioData.add({.id = "tip", .v1_fn = "click"});
        start();
        // The test's own words take the place of the shipped ones and must be loaded again, as the
        // game has already started.
        fs::remove(dir / "res/lang");
        dir.write("res/lang/lang.jsn", R"({"tip.count": "{1} left"})");
        ctx.mgr_lang.load();
    }

    std::vector<double> rows() const {
        std::vector<double> found;
        for (const auto& toast : overlays()) found.push_back(toast->y);
        return found;
    }

    const std::string& caption() const { return overlayNode("root").label("lblCaption").getText(); }
};

TEST_F(ToastsTest, ToastsAtTheTopTakeFourRowsInTurnAndAllAreOnTheScreen) {
    for (int n = 1; n <= 4; ++n) game.showtip("tip.count", {n});
    platform.run(300ms);
    // Rows are 20 apart and wrap after 60, so the fourth toast lands on 0.
    EXPECT_THAT(rows(), testing::ElementsAre(20, 40, 60, 0));
    EXPECT_EQ(caption(), "4 left");
    EXPECT_GE(overlayNode("pnlBG").contentBounds().top, 0);
    EXPECT_NEAR(overlayNode("pnlBG").contentBounds().centre().x, 120, 1e-9);
    EXPECT_EQ(ctx.sounds.size(), 4u);

    platform.run(2200ms);
    game.showtip("tip.count", {5});
    platform.run(300ms);
    // With the earlier toasts gone, the count starts again from the first row.
    EXPECT_THAT(rows(), testing::ElementsAre(20));
}

TEST_F(ToastsTest, WordsThatAreStillThereAreNotStackedAgainButAreStillHeard) {
    for (const int n : {1, 1, 2, 1}) game.showtip("tip.count", {n});
    platform.run(300ms);
    // Three of the four calls say "1 left" and share one toast.
    EXPECT_THAT(rows(), testing::ElementsAre(20, 40));
    EXPECT_EQ(ctx.sounds.size(), 4u) << "each tap is answered";

    platform.run(2200ms);
    game.showtip("tip.count", {1});
    platform.run(300ms);
    EXPECT_THAT(rows(), testing::ElementsAre(20)) << "once gone, the words come again";
}

TEST_F(ToastsTest, OneThatComesAfterAnEarlierOneHasGoneTakesARowThatNoneOfTheOthersHolds) {
    game.showtip("tip.count", {1});
    platform.run(2000ms);
    game.showtip("tip.count", {2});
    platform.run(100ms);
    game.showtip("tip.count", {3});
    platform.run(
        350ms);  // the first has gone; the other two count three with the next, whose row the third holds
    game.showtip("tip.count", {4});
    platform.run(250ms);
    // The second toast holds 40 and the third 60, so the fourth gets 20, which the first has left.
    EXPECT_THAT(rows(), testing::ElementsAre(40, 60, 20));
}

TEST_F(ToastsTest, TheCentredToastIsSilentAndASecondTakesItOver) {
    game.showtip2("tip.count", {1});
    const double y = rows().at(0);
    platform.run(2300ms);
    game.showtip2("tip.count", {2});
    // This is 4400ms after the first call but 2100ms after the second, so the toast is still there
    // only because the second call began its time anew.
    platform.run(2100ms);
    EXPECT_THAT(rows(), testing::ElementsAre(y));
    EXPECT_EQ(caption(), "2 left");
    platform.run(400ms);
    EXPECT_TRUE(overlays().empty());
    EXPECT_TRUE(ctx.sounds.empty());
}

}  // namespace
}  // namespace bw
