#include "playtest/mid_game.h"
#include "playtest/screens.h"
#include "state/define_screen.h"
#include "state/params/battle_params.h"
#include "state/params/get_item_params.h"
#include "support/game.h"

#include <nlohmann/json.hpp>

namespace bw {
namespace {

using namespace testing;

/// Stands in for a screen that the victory screen leads to, and keeps what it was opened with.
template <class Base>
struct Destination final : Base {
    Destination(Context& ctx, std::any given, std::vector<std::any>& log) : Base(ctx) {
        log.push_back(std::move(given));
    }
};

struct VictoryScreen : Test {
    VictoryScreen() {
        playtest::playToMidGame(game.game());
        Context& ctx = game.app();
        ctx.platform.scenes.define("scn_game", [&](const std::any& params) {
            return std::make_unique<Destination<GameScene>>(ctx, params, battles);
        });
        ctx.mgr_popup.define("pop_get_item", [&](const std::any& params) {
            return std::make_unique<Destination<DlgScene>>(ctx, params, sources);
        });
        // Only the name of a plugin call is kept. The scope that holds the subscription is
        // declared last, so it ends before the log and the game do.
        scope += game.app().mgr_plugin.plugin()->called.listen(
            [this](std::string_view function, const NativePlugin::Args&) { calls.emplace_back(function); });
    }

    /// As the battle enters it, and until its loot has been picked or refused.
    void enter(const Json& params) {
        playtest::enterScene(game, "scn_stage_finished", params);
        game.untilScene("scn_stage_finished");
        // Longer than the second the screen waits before it picks, so callers find the bag and the
        // toasts settled.
        game.wait(1100ms);
    }

    Bag& bag() { return game.player().bag; }
    int boxes() { return game.app().mgr_msgbox.count(); }
    bool shows(std::string_view id) { return game.node(id).isVisible; }

    /// With gear alone, none of it loot, so that nothing can be stacked on.
    void fillBag() {
        for (int page = 1; const auto cells = bag().getBag(page); ++page) {
            for (const BagSlot& cell : *cells) bag().removeItemFromBag(page, cell.id, cell.count);
        }
        // The digit in front of the id is the quality, as in 3sword_2. A failed assertion below
        // leaves only this helper, not the test that called it.
        for (const ItemRow& row : game.game().tables().itemsData) {
            for (int quality = 0; row.equip_type && quality <= 5; ++quality)
                bag().addItemToBag(std::to_string(quality) + row.id, 1);
        }
        ASSERT_EQ(bag().getBagEmptyCount(), 0);
    }

    /// Frees the cell of the first stack that is no loot.
    void freeACell() {
        // A copy of the page, so the cell found in it stays valid through the removal. Page 1 must
        // hold at least one stack.
        const BagPage page = *bag().getBag(1);
        const auto junk = std::ranges::find_if(page, [](const BagSlot& cell) { return !cell.empty(); });
        bag().removeItemFromBag(1, junk->id, junk->count);
    }

    test::TempDir dir;
    test::Game game{dir, DeviceKind::ios};
    std::vector<std::any> battles, sources;
    std::vector<std::string> calls;
    Scope scope;
};

TEST_F(VictoryScreen, HealsRollsTheBossLootPicksItAfterASecondAndGoesOn) {
    // Both are far from full, or the refill would not show.
    game.player().stats.setHP(1);
    game.player().stats.setMP(0);
    const double scrolls = bag().getItemCountFromBag("scroll_ring_1");
    enter({{"monsterId", "mother_morel"}, {"stageId", 5}});  // she carries three things, each for certain

    EXPECT_EQ(game.player().stats.getHP(), game.player().stats.getMaxHP());
    EXPECT_EQ(game.player().stats.getMP(), game.player().stats.getMaxMP());
    EXPECT_EQ(bag().getItemCountFromBag("scroll_ring_1"), scrolls + 1);
    EXPECT_THAT(game.takeToasts(), Contains("tip.item_got").Times(3));
    EXPECT_TRUE(shows("btnContinue"));
    EXPECT_FALSE(shows("btnRestart"));
    EXPECT_FALSE(shows("sprFull"));
    EXPECT_THAT(game.text("lblDesc"), HasSubstr("Mother Morel"));

    game.press("btnContinue");
    EXPECT_EQ(boxes(), 0);
    game.untilScene("scn_game");
    ASSERT_THAT(battles, SizeIs(1));
    EXPECT_FALSE(battles[0].has_value()) << "the battle plays the current stage";
    EXPECT_THAT(calls, IsSupersetOf({"UmengBeginEvent", "UmengEndEvent"}));
}

TEST_F(VictoryScreen, AsksWheneverShownLootWouldBeLeftBehind) {
    fillBag();
    enter({{"monsterId", "mother_morel"}, {"stageId", 5}});
    EXPECT_TRUE(shows("sprFull"));
    EXPECT_THAT(game.takeToasts(), Contains("tip.bag_full").Times(3));

    // Each round leaves one thing fewer on the screen: with one or two left the hall still asks,
    // after the third pick it does not. A cell is freed before each pick, which the full bag would
    // refuse again.
    for (const char* slot : {"item1", "item2", "item3"}) {
        game.press("btnHall");
        ASSERT_EQ(boxes(), 1) << "before " << slot << " is picked";
        game.press("btnCancel");
        freeACell();
        game.press(std::string(slot) + "/btnBagItem");
    }
    EXPECT_THAT(game.takeToasts(), Contains("tip.item_got").Times(3));
    game.press("btnHall");
    EXPECT_EQ(boxes(), 0);
    game.untilScene("scn_hall");
}

TEST_F(VictoryScreen, ARewardRunHandsOverTheHuntedItemAndRestartsTheHunt) {
    fillBag();
    enter({{"monsterId", "big_drip"}, {"stageId", 1}, {"reward", "3sword_2"}, {"craftLevel", 2}});
    EXPECT_TRUE(shows("item1"));
    EXPECT_FALSE(shows("item2"));
    EXPECT_TRUE(shows("btnRestart"));
    EXPECT_FALSE(shows("btnContinue"));

    // The full bag could not take the reward, so leaving asks first, and OK gives the reward up.
    game.press("btnRestart");
    game.press("btnOk");
    game.untilScene("scn_game");
    ASSERT_THAT(battles, SizeIs(1));
    // The pointer form yields null for another type, so a wrong parameter fails the assertion
    // instead of throwing.
    const auto* hunt = std::any_cast<BattleParams>(&battles[0]);
    ASSERT_TRUE(hunt);
    EXPECT_EQ(hunt->stageId, 1);
    EXPECT_EQ(hunt->reward, "3sword_2");
    EXPECT_EQ(hunt->craftLevel, 2);
    EXPECT_FALSE(bag().hasExactItem("3sword_2"));
}

TEST_F(VictoryScreen, RestartAfterASweepOpensTheItemSourceWithoutAsking) {
    fillBag();
    enter({{"monsterId", "big_drip"},
           {"stageId", 1},
           {"reward", "card_metal_1"},
           {"craftLevel", 3},
           {"issweep", true}});
    game.press("btnRestart");
    EXPECT_EQ(boxes(), 0);
    ASSERT_THAT(sources, SizeIs(1));
    const auto* source = std::any_cast<GetItemParams>(&sources[0]);
    ASSERT_TRUE(source);
    EXPECT_EQ(source->itemId, "card_metal_1");
    EXPECT_EQ(source->craftLevel, 3);
}

TEST_F(VictoryScreen, AsksForARatingAtEveryFifthStageFromTheTenthAndEndsAtTheLast) {
    // Read from the table, so the cases hold for any number of stages from ten up. With 20 stages
    // the last one asks for a rating and stops; with 12 it only stops, as 12 is no multiple of
    // five.
    const int last = game.game().tables().stageData.size();
    const struct {
        int stageId;
        bool issweep;
        bool rates, goesOn;
    } cases[] = {{5, false, false, true},
                 {10, false, true, 10 < last},
                 {10, true, false, false},
                 {last, false, last >= 10 && last % 5 == 0, false}};
    for (const auto& [stageId, issweep, rates, goesOn] : cases) {
        calls.clear();
        Json params = {{"monsterId", "big_drip"}, {"stageId", stageId}};
        if (issweep) params.update({{"issweep", true}, {"reward", "card_metal_1"}});
        enter(params);
        EXPECT_EQ(std::ranges::count(calls, "iRateApp"), rates ? 1 : 0) << stageId;
        EXPECT_EQ(shows("btnContinue"), goesOn) << stageId;
    }
}

}  // namespace
}  // namespace bw
