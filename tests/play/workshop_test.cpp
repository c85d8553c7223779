#include "battle/screens/battle_scene.h"
#include "common/ui/list_view.h"
#include "playtest/mid_game.h"
#include "playtest/screens.h"
#include "state/define_screen.h"
#include "state/params/get_item_params.h"
#include "support/game.h"
#include "support/save_count.h"
#include "town/screens.h"
#include "town/workshop/workshop.h"
#include "widgets/obj_bag_item.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

namespace bw {
namespace {

using namespace testing;

constexpr int kSwordRecipe = 1;      ///< sword_1 from two metal and a wood, for 20 coins.
constexpr int kLastCraftLevel = 14;  ///< From which no experience leads further.

/// Stands in for the item source, which is another screen's business: it keeps what it was opened with.
struct ItemSource final : DlgScene {
    // The cast throws if the dialog is opened with anything but GetItemParams, so a wrong
    // parameter type cannot slip into the log.
    ItemSource(Context& ctx, const std::any& params, std::vector<GetItemParams>& log) : DlgScene(ctx) {
        log.push_back(std::any_cast<GetItemParams>(params));
    }
};

/// Everything a refusal must leave alone.
struct Holdings {
    // Bag pages and tasks are kept as the text the game stores for them, so a change in any stored
    // detail counts, not just a change in the totals.
    double coins = 0, gems = 0;
    std::vector<std::string> bag;
    std::string tasks;
    int slots = 0;

    // Compares member by member, so a field added here joins every refusal check as soon as
    // holdings() fills it.
    bool operator==(const Holdings&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it in failure messages, which would
// otherwise show a Holdings as raw bytes.
void PrintTo(const Holdings& held, std::ostream* out) {
    *out << held.coins << " coins, " << held.gems << " gems, tasks " << held.tasks << ", bag";
    for (const std::string& page : held.bag) *out << " [" << page << "]";
}

/// A game in mid-game, which hears what is spent and what is hunted.
struct WorkshopGame {
    explicit WorkshopGame(DeviceKind device = DeviceKind::ios) : game(dir, device) {
        playtest::playToMidGame(game.game());
        watch();
    }

    /// Again after a restart, which makes the game anew.
    void watch() {
        Context& ctx = game.app();
        // Takes the place of the game's own item source, so that a hunt ends in the log. The
        // callback keeps this, so the object must stay where it was built.
        ctx.mgr_popup.define("pop_get_item", [&ctx, this](const std::any& params) {
            return std::make_unique<ItemSource>(ctx, params, hunts);
        });
        if (NativePlugin* plugin = ctx.mgr_plugin.plugin()) {
            listening =
                plugin->called.listen([this](std::string_view function, const NativePlugin::Args& args) {
                    // Other plugin calls are ignored. The first argument names the purpose and the
                    // second is the amount, with 0 standing for one that is not a number.
                    if (function == "UmengUseItem")
                        spent.emplace_back(args.at(0).text(), args.at(1).number().value_or(0));
                });
        }
    }

    /// The game closes, the calendar moves on, and the game starts again.
    void comeBackAfter(std::int64_t seconds) {
        // The listener belongs to the plugin of the game that is about to close, so it is let go
        // first; watch() then attaches to the new one.
        listening = {};
        game.restart(test::Game::Ending::closed, seconds);
        watch();
    }

    void enter() {
        playtest::enterScene(game, "scn_craft", Json::object());
        game.untilScene("scn_craft");
        // Drops the toasts raised on the way in, so that a test sees only those of its own
        // actions.
        game.takeToasts();
    }

    Crafting& crafting() { return game.player().crafting; }
    Bag& bag() { return game.player().bag; }
    Purse& purse() { return game.player().purse; }
    bool isOpen(const std::string& popup) { return game.app().mgr_popup.isSceneLoaded(popup); }
    bool shows(std::string_view path) { return game.node(path).isVisible; }

    Holdings holdings() {
        // The values follow the order of the fields; the bag starts empty here and is filled page
        // by page below, pages counting from 1.
        Holdings held{purse().getCoins(),
                      purse().getGems(),
                      {},
                      game.values().getString("craft_task_list"),
                      crafting().getAvailabledTask()};
        for (int page = 1; page <= cst::BAG_PAGECOUNT; ++page)
            held.bag.push_back(game.values().getString(Bag::listName(page)));
        return held;
    }

    /// A task of that recipe that has so many seconds to go; the others are dropped.
    void onlyTask(int craftId, double secondsLeft, const std::string& itemId = "") {
        const CraftRow& recipe = game.game().tables().craftData.at(craftId);
        const double now = static_cast<double>(game.platform().calendar.now());
        // The start is shifted so that start plus duration falls secondsLeft from now: for a
        // recipe of 60 seconds with 3 to go, it lies 57 seconds back. Zero or a negative number
        // gives a craft that has already ended. Without an itemId the task makes the recipe's
        // plain item.
        crafting().writeTask(
            {{craftId, now - recipe.spendtime + secondsLeft, itemId.empty() ? recipe.return_item : itemId}});
    }

    /// The recipe list of the swords, at level 1, with what the first recipe needs in the bag.
    void openSwordsAtLevelOne() {
        // Level and materials are set before the list opens, because the list is built from them.
        // The workshop must already be on the screen.
        crafting().setCraftLevel(CraftType::swd, 1);
        bag().addItemToBag("card_metal_1", 2);
        bag().addItemToBag("card_wood_1", 1);
        game.press("layerSwd/btnBuild");
        game.untilPopup("pop_craft");
    }

    /// The cell of the first stack of exactly this id.
    Json cellOf(const std::string& itemId) {
        // The result has the form that pop_bag_item takes as its parameters: the item, and the
        // page and cell where it lies.
        for (int page = 1; const auto cells = bag().getBag(page); ++page) {
            for (const BagSlot& cell : *cells) {
                if (cell.itemId == itemId)
                    return {{"itemId", itemId}, {"position", "bag"}, {"bagPage", page}, {"bagId", cell.id}};
            }
        }
        // Records the failure without stopping the test, so the caller goes on with an empty Json.
        ADD_FAILURE() << itemId << " is not in the bag";
        return {};
    }

    /// With nothing that a plain sword_1 could be stacked on.
    void fillBag() {
        for (int quality = 0; quality <= cst::kBestQuality; ++quality) {
            for (const ItemRow& row : game.game().tables().itemsData)
                bag().addItemToBag(std::to_string(quality) + row.id, 1);
        }
        while (bag().hasExactItem("sword_1")) bag().removeExactItem("sword_1", 1);
        // Counted after the removals, because a cell freed by them would let a claim succeed where
        // a refusal is wanted.
        ASSERT_EQ(bag().getBagEmptyCount(), 0);
    }

    /// What the rows of the recipe list make, from the top.
    std::vector<std::string> listed() {
        std::vector<std::string> made;
        // The tree is searched by type, so the list needs no path. Nodes that are no ListView give
        // a null list and skip the row loop. Rows count from 1, and only the slots under
        // layerReturn are read, which keeps the materials out of the result.
        visitTree(*game.app().mgr_popup.find("pop_craft"), [&made](Node& node) {
            auto* list = dynamic_cast<ListView*>(&node);
            for (int row = 1; list && row <= list->count(); ++row) {
                for (const auto& child : list->row(row).tui().node("layerReturn").children()) {
                    if (auto* slot = dynamic_cast<ItemSlot*>(child.get())) made.push_back(slot->itemId());
                }
            }
        });
        return made;
    }

    // Opens the item's dialog straight from its cell, without going through the bag. The item must
    // be in the bag under exactly this id, quality digit included.
    void equip(const std::string& itemId) {
        playtest::openPopup(game, "pop_bag_item", cellOf(itemId));
        game.settle();
        game.press("btnEquip");
        EXPECT_EQ(game.player().equipment.getEquipHand(), itemId);
    }

    // The order of the members matters: the directory is there before the game that saves into it
    // and outlives it, and the listener, declared last, ends first.
    test::TempDir dir;
    test::Game game;
    std::vector<GetItemParams> hunts;
    std::vector<std::pair<std::string, double>> spent;  ///< The analytics of gems and coins.
    Handle listening;
};

// Inheriting the game lets a test call its helpers directly. The refusals below build a
// WorkshopGame of their own for each case instead.
struct Workshop : Test, WorkshopGame {};

// The same game on a device that has a back key.
struct WorkshopOnAndroid : Test, WorkshopGame {
    WorkshopOnAndroid() : WorkshopGame(DeviceKind::android) {}
};

TEST(WorkshopPrices, SpeedUpAndUpgradeFollowTheirRules) {
    const struct {
        double secondsLeft, gems;
    } hurries[] = {{-5, 1}, {0, 1}, {119, 1}, {120, 2}, {300, 3}, {3599, 30}};
    // The rows fit one gem plus one more for every full 120 seconds: 119 seconds cost 1, 120 cost
    // 2, and 3599 hold 29 full steps and cost 30. Time that has run out is still priced at 1.
    for (const auto& [left, gems] : hurries) EXPECT_EQ(speedUpPrice(left), gems) << left;

    const struct {
        int level;
        double next, exp, gems;
    } upgrades[] = {{3, 15, 4, 54}, {1, 10, 9, 2}, {1, 10, 0, 25}, {2, 100, 99, 1}};
    // The price falls with the experience already earned. At level 1 with 10 needed, a bare start
    // costs 25, while a single missing point, a tenth of that or 2.5, costs 2. The last row shows
    // that a nearly finished level still costs 1.
    for (const auto& [level, next, exp, gems] : upgrades)
        EXPECT_EQ(upgradePrice(level, next, exp), gems) << level << " " << next << " " << exp;
}

TEST_F(Workshop, CraftsWaitsWhileClosedThenClaimsThePlainItemAndEquipsIt) {
    // Empties the slots that the mid-game left busy, so the new craft lands in the first one.
    crafting().writeTask({});
    playtest::enterScene(game, "scn_hall", Json::object());
    game.untilScene("scn_hall");
    game.press("btnCraftMove");
    game.untilScene("scn_craft");
    openSwordsAtLevelOne();
    // Taken after the materials were added, so the differences below are the craft's cost alone.
    const Holdings before = holdings();
    const double metal = bag().getItemCountFromBag("card_metal_1");

    game.press("btnGo");
    EXPECT_FALSE(isOpen("pop_craft"));
    ASSERT_EQ(crafting().getTaskList().size(), 1U);
    EXPECT_EQ(purse().getCoins(), before.coins - 20);
    EXPECT_EQ(bag().getItemCountFromBag("card_metal_1"), metal - 2);
    EXPECT_THAT(spent, IsEmpty()) << "the fee is no analytics event";
    EXPECT_THAT(game.sounds, Contains("anvil"));
    game.wait(1100ms);
    EXPECT_TRUE(shows("layerItem1/layerProgress"));
    // Just over a second has gone by, and either of two neighbouring seconds is accepted, as the
    // display may or may not have ticked once more.
    EXPECT_THAT(game.text("layerItem1/lblTime"), MatchesRegex("0[89]s"));

    // Longer than the recipe takes, so the craft ends while the game is closed.
    comeBackAfter(15);
    enter();
    game.wait(1100ms);
    EXPECT_TRUE(shows("layerItem1/layerFinished"));
    // The task, the bag and the craft's experience in one write, so a kill keeps all of the claim or none.
    EXPECT_EQ(test::savesDuring(dir, [&] { game.press("layerItem1/btnFinished"); }), 1);
    EXPECT_THAT(crafting().getTaskList(), IsEmpty());
    EXPECT_TRUE(bag().hasExactItem("sword_1")) << "at craft level 1 the plain item";
    EXPECT_THAT(game.sounds, Contains("crafted"));
    EXPECT_THAT(game.takeToasts(), Contains("tip.item_got"));
    EXPECT_EQ(crafting().getCraftExp(CraftType::swd), 1);
    EXPECT_EQ(crafting().getCraftTotal(CraftType::swd), 1);
    EXPECT_TRUE(shows("layerItem1/layerIdle"));
    equip("sword_1");

    game.press("btnBack");
    game.untilScene("scn_hall");
}

TEST_F(Workshop, RebuildsOnceAndChargesWhenTheRevealEnds) {
    // An ended craft that already holds an item of quality 1. Claiming it opens the finish dialog,
    // where a plain item at craft level 1 goes straight into the bag.
    onlyTask(kSwordRecipe, 0, "1sword_1");
    enter();
    game.press("layerItem1/btnFinished");
    game.untilPopup("pop_craft_finish");
    const double gems = purse().getGems();
    EXPECT_EQ(game.text("lblGem"), "2");

    // The reveal takes time, and the checks that follow look in the middle of it: gems still
    // whole, and Close without effect.
    game.tap("btnRebuildGem");
    game.wait(400ms);
    EXPECT_EQ(purse().getGems(), gems) << "nothing is charged before the reveal";
    game.tap("btnClose");
    game.wait(400ms);
    EXPECT_TRUE(isOpen("pop_craft_finish")) << "no closing during a rebuild";

    // The flag on the stored task marks the end of the reveal. The task stays in the list until it
    // is claimed, so reading its first entry is sound here.
    ASSERT_TRUE(game.until([&] { return crafting().getTaskList().at(0).rebuilded; }, 10s));
    const std::string rolled = crafting().getTaskList().at(0).itemId;
    EXPECT_EQ(purse().getGems(), gems - 2);
    EXPECT_THAT(spent, ElementsAre(Pair("ReBuild Use Gems", 2)));
    EXPECT_GE(game.game().items.getItemData(rolled)->quality, 1);
    game.settle();
    EXPECT_FALSE(shows("layerRebuild")) << "a task is rebuilt once";

    // Read after the rebuild and before the claim, so that only the claim can account for the
    // change below.
    const double exp = crafting().getCraftExp(CraftType::swd),
                 total = crafting().getCraftTotal(CraftType::swd);
    game.press("btnClaim");
    EXPECT_FALSE(isOpen("pop_craft_finish"));
    EXPECT_THAT(crafting().getTaskList(), IsEmpty());
    EXPECT_TRUE(bag().hasExactItem(rolled));
    EXPECT_EQ(crafting().getCraftExp(CraftType::swd), exp)
        << "a recipe below the craft level teaches nothing";
    EXPECT_EQ(crafting().getCraftTotal(CraftType::swd), total + 1);
    equip(rolled);
}

TEST_F(Workshop, ARebuildForAVideoPaysOnlyWhenTheVideoCompletes) {
    onlyTask(kSwordRecipe, 0, "0sword_1");
    enter();
    game.press("layerItem1/btnFinished");
    game.untilPopup("pop_craft_finish");
    const Holdings before = holdings();

    // A video broken off must leave everything as it was, the offer included, so that the same
    // button can be pressed again for the second half.
    game.app().mgr_plugin.plugin()->video = NativePlugin::Video::closedEarly;
    game.press("btnRebuildAD");
    // Long enough for a reward that came late to show up in the comparison.
    game.wait(6s);
    EXPECT_EQ(holdings(), before);
    EXPECT_TRUE(shows("layerRebuild"));

    game.app().mgr_plugin.plugin()->video = NativePlugin::Video::completes;
    game.press("btnRebuildAD");
    ASSERT_TRUE(game.until([&] { return crafting().getTaskList().at(0).rebuilded; }, 15s));
    EXPECT_EQ(purse().getGems(), before.gems);
    EXPECT_THAT(spent, IsEmpty());
}

TEST_F(Workshop, ARebuildForAVideoComesWithItsCompletionWhateverThePluginSaidBeforeIt) {
    onlyTask(kSwordRecipe, 0, "0sword_1");
    enter();
    game.press("layerItem1/btnFinished");
    game.untilPopup("pop_craft_finish");
    game.app().mgr_plugin.plugin()->video = NativePlugin::Video::neverStarts;  // it says what the test says
    game.takeToasts();
    game.press("btnRebuildAD");
    // Two messages about one failed video give a single toast, which ElementsAre checks by
    // allowing no second one.
    game.pluginSays({"HZFailedShow", "HZHiden"});
    EXPECT_THAT(game.takeToasts(), ElementsAre("tip.cannot_playad"));
    EXPECT_TRUE(shows("layerRebuild")) << "the offer stands";
    // The completion arrives after the failure was reported, and the rebuild still follows,
    // without gems.
    game.app().mgr_plugin.pluginListener({"plugin", "HZCompleted"});
    ASSERT_TRUE(game.until([&] { return crafting().getTaskList().at(0).rebuilded; }, 15s));
    EXPECT_THAT(spent, IsEmpty());
}

TEST_F(WorkshopOnAndroid, TheBackKeyDuringARebuildChargesAndChangesNothing) {
    onlyTask(kSwordRecipe, 0, "2sword_1");
    enter();
    game.press("layerItem1/btnFinished");
    game.untilPopup("pop_craft_finish");
    const Holdings before = holdings();

    game.tap("btnRebuildGem");
    game.wait(300ms);
    game.key(Key::back);
    // Waits on after the dialog was left, so that a charge or a new item arriving late from the
    // interrupted reveal would be caught. The snapshot includes the task list, so the unclaimed
    // craft must still be there with its old item.
    game.wait(5s);
    EXPECT_FALSE(isOpen("pop_craft_finish"));
    EXPECT_EQ(holdings(), before);
    EXPECT_THAT(spent, IsEmpty());
    EXPECT_EQ(game.scene(), "scn_craft");
}

TEST_F(Workshop, EachStartAndClaimHappensOnceHoweverFastTheTaps) {
    crafting().writeTask({});
    enter();
    openSwordsAtLevelOne();
    // Enough for several crafts, so only the protection against a double tap can keep the second
    // from starting, not a lack of materials.
    bag().addItemToBag("card_metal_1", 10);
    bag().addItemToBag("card_wood_1", 10);
    const double coins = purse().getCoins();
    game.tap("btnGo");
    // The second tap may find the button already gone, which the driver reports by throwing
    // Refused. That is as good as a tap without effect; what counts is the single task and the
    // single fee below.
    try {
        game.tap("btnGo", 10ms);
    } catch (const playtest::Refused&) {
    }
    game.wait(500ms);
    EXPECT_EQ(crafting().getTaskList().size(), 1U);
    EXPECT_EQ(purse().getCoins(), coins - 20);

    // Above level 1 the claim goes through the finish dialog, whose button is the one tapped twice
    // here.
    crafting().setCraftLevel(CraftType::swd, 2);
    crafting().setTaskComplete(1);
    game.wait(1100ms);
    game.press("layerItem1/btnFinished");
    game.untilPopup("pop_craft_finish");
    const std::string made = crafting().getTaskList().at(0).itemId;
    // The bag may already hold such items, so the check is for one more and not for one.
    const double had = bag().getItemCountFromBag(made);
    game.tap("btnClaim");
    try {
        game.tap("btnClaim", 10ms);
    } catch (const playtest::Refused&) {
    }
    game.wait(600ms);
    EXPECT_EQ(bag().getItemCountFromBag(made), had + 1);
    EXPECT_THAT(crafting().getTaskList(), IsEmpty());
}

TEST_F(Workshop, TheSpeedUpChargesWhatItShows) {
    const struct { double secondsLeft, gems; } cases[] = {{300, 3}, {100, 1}};
    enter();
    for (const auto& [left, gems] : cases) {
        // Replaces the task while the screen is open; the wait that follows lets the slot catch up
        // with it. The time that passes meanwhile does not move either case to another price.
        onlyTask(kSwordRecipe, left);
        spent.clear();
        game.wait(1100ms);
        game.press("layerItem1/btnSpeedUp");
        game.untilPopup("pop_speedup_crafting");
        EXPECT_EQ(game.text("lblPrice"), std::to_string(static_cast<int>(gems)));
        const double before = purse().getGems();
        game.press("btnOk");
        EXPECT_EQ(purse().getGems(), before - gems);
        EXPECT_THAT(spent, ElementsAre(Pair("Speed Up Craft Use Gems", gems)));
        EXPECT_FALSE(isOpen("pop_speedup_crafting"));
        EXPECT_TRUE(shows("layerItem1/layerFinished"));
    }
}

TEST_F(Workshop, ACraftThatHasEndedCostsNothingToHurryAndItsSpeedUpGoes) {
    enter();
    // Covers both ways a craft can end under an open dialog: left alone, the dialog closes by
    // itself; tapped at the very end, OK must close it without a charge.
    for (const bool tapped : {false, true}) {
        SCOPED_TRACE(tapped ? "OK tapped as it ended" : "left open");
        onlyTask(kSwordRecipe, 3);
        game.wait(1100ms);
        game.press("layerItem1/btnSpeedUp");
        game.untilPopup("pop_speedup_crafting");
        const double gems = purse().getGems();
        spent.clear();
        if (tapped) {
            onlyTask(kSwordRecipe, 0);  // between two ticks of the dialog's clock
            game.tap("btnOk");
        }
        ASSERT_TRUE(game.until([&] { return !isOpen("pop_speedup_crafting"); }, 5s));
        EXPECT_EQ(purse().getGems(), gems);
        EXPECT_THAT(spent, IsEmpty());
    }
}

TEST_F(Workshop, AHurryOnACraftThatHasEndedNeverShowsATimeLeftOrAnEmptyPrice) {
    const struct {
        const char* when;
        double secondsLeft;
        int taskId;
        // Only one task is written in each case, so taskId 2 points at a slot without one.
        Effect effect;
    } cases[] = {{"just ended", 0, 1, Effect::none},
                 {"just ended, opened with its fade", 0, 1, Effect::fade},
                 {"ended long ago", -3600, 1, Effect::none},
                 {"no task in the slot", 0, 2, Effect::none},
                 {"ends while open", 2, 1, Effect::none}};
    enter();
    for (const auto& [when, left, taskId, effect] : cases) {
        SCOPED_TRACE(when);
        onlyTask(kSwordRecipe, left);
        // What each frame would draw: the last work of a frame is done before it is drawn.
        std::vector<std::string> drawn;
        const Handle watching = game.platform().loop.onFrame(
            [&] {
                // Frames before the dialog opens and after it has closed are not recorded.
                if (!isOpen("pop_speedup_crafting")) return;
                const bool time = game.node("lblLeft").isVisible, price = game.node("btnOk").isVisible;
                // A hidden part is written as a dash, so a time without its price, or a price
                // without its time, gives a text that the last check rejects.
                drawn.push_back((time ? game.text("lblLeft") : "-") + " / " +
                                (price ? game.text("lblPrice") : "-"));
            },
            FramePhase::effects);
        // Opened from inside the loop and directly through the popup manager, because an ended
        // craft or an empty slot offers no button for it. The task and the effect are copied into
        // the callback.
        game.platform().loop.dispatch([&, taskId = taskId, effect = effect] {
            game.app().mgr_popup.showModal("pop_speedup_crafting", effect, 300ms, CraftTaskParams{taskId});
        });
        ASSERT_TRUE(game.until([&] { return !isOpen("pop_speedup_crafting"); }, 5s));
        // Each() accepts an empty list, so without this a dialog that never appeared would pass.
        ASSERT_THAT(drawn, Not(IsEmpty()));
        if (left > 0) {
            // With two seconds left the first frame shows the time and the lowest price; by the
            // last one both are hidden.
            EXPECT_EQ(drawn.front(), "Still 02s to go / 1");
            EXPECT_EQ(drawn.back(), "- / -");
        }
        EXPECT_THAT(drawn, Each(AnyOf("- / -", MatchesRegex("Still [0-9]+s to go / [0-9]+"))));
    }
}

TEST_F(Workshop, SellsTheNextSlotAtTheListedPrice) {
    const struct {
        int slots;
        std::string event;
        double price;
    } cases[] = {{2, "Get More Available Task Use Coins", 400}, {4, "Get More Available Task Use Gems", 25}};
    for (const auto& [slots, event, price] : cases) {
        crafting().setAvailabledTask(slots);
        enter();
        const Holdings before = holdings();
        spent.clear();
        game.press(fmt::format("layerItem{}/btnAdd", slots + 1));
        game.press("btnOk");
        EXPECT_EQ(crafting().getAvailabledTask(), slots + 1);
        EXPECT_THAT(spent, ElementsAre(Pair(event, price)));
        // One slot is paid in coins and the other in gems. The sum serves both, and the event's
        // name tells which purse was meant.
        EXPECT_EQ(purse().getCoins() + purse().getGems(), before.coins + before.gems - price);
        game.wait(1100ms);
        EXPECT_TRUE(shows(fmt::format("layerItem{}/layerAdd", slots + 2)));
    }
}

TEST(WorkshopRefusals, EveryRefusalLeavesPurseAndBagAsTheyWere) {
    using Step = std::function<void(WorkshopGame&)>;
    // The path is copied into the returned step, which runs long after this call has ended.
    const auto tap = [](const std::string& path) { return [path](WorkshopGame& w) { w.game.press(path); }; };
    const auto list = [](WorkshopGame& w) { w.openSwordsAtLevelOne(); };
    const struct {
        const char* name;
        Step arrange;
        std::vector<Step> ahead;  ///< To where the refusal is asked for.
        std::string last;
        std::string toast;
    } cases[] = {
        {"a fee beyond the purse",
         [](WorkshopGame& w) { w.purse().setCoins(19); },
         {list},
         "btnGo",
         "tip.not_enough_coins"},
        {"materials gone since the list was built",
         {},
         {list,
          [](WorkshopGame& w) {
              // Taken away after the list was built, so btnGo still looks usable and the refusal
              // has to come from a check at the press.
              w.bag().removeItemFromBagByItemId("card_metal_1", w.bag().getItemCountFromBag("card_metal_1"));
          }},
         "btnGo",
         "tip.not_enough_material"},
        {"every slot busy",
         [](WorkshopGame& w) {
             // The only open slot holds a craft with 50 seconds to go, too long for it to end
             // during the test.
             w.onlyTask(kSwordRecipe, 50);
             w.crafting().setAvailabledTask(1);
         },
         {list},
         "btnGo",
         "tip.task_full"},
        {"a speed-up beyond the purse",
         [](WorkshopGame& w) {
             // 500 seconds hold four full steps of 120 and cost 5 gems, one more than the purse
             // has.
             w.onlyTask(kSwordRecipe, 500);
             w.purse().setGems(4);
         },
         {[](WorkshopGame& w) { w.game.wait(1100ms); }, tap("layerItem1/btnSpeedUp")},
         "btnOk",
         "tip.not_enough_gems"},
        {"an upgrade beyond the purse",
         [](WorkshopGame& w) { w.purse().setGems(0); },
         {tap("layerSwd/btnUpgrade")},
         "btnOk",
         "tip.not_enough_gems"},
        {"an upgrade past the last level",
         [](WorkshopGame& w) { w.crafting().setCraftLevel(CraftType::swd, kLastCraftLevel); },
         {},
         "layerSwd/btnUpgrade",
         "tip.craftmax"},
        {"a slot beyond the purse",
         [](WorkshopGame& w) { w.purse().setCoins(399); },
         {tap("layerItem3/btnAdd")},
         "btnOk",
         "tip.not_enough_coins"},
        {"a rebuild beyond the purse",
         [](WorkshopGame& w) {
             // Rebuilding an item of quality 1 costs 2 gems, one more than the purse has.
             w.onlyTask(kSwordRecipe, 0, "1sword_1");
             w.purse().setGems(1);
         },
         {tap("layerItem1/btnFinished")},
         "btnRebuildGem",
         "tip.not_enough_gems"},
        {"a claim into a full bag",
         [](WorkshopGame& w) {
             // No item is named, so the craft makes the plain sword_1, the one thing fillBag()
             // leaves nothing to stack on.
             w.onlyTask(kSwordRecipe, 0);
             w.crafting().setCraftLevel(CraftType::swd, 1);
             w.fillBag();
         },
         {[](WorkshopGame& w) { w.game.wait(1100ms); }},
         "layerItem1/btnFinished",
         "tip.bag_full"},
        {"a locked discipline below level 10",
         [](WorkshopGame& w) { w.game.player().level.setLevel(9); },
         {},
         "layerBow/btnBuild",
         "tip.unlock_10_level"},
    };
    for (const auto& [name, arrange, ahead, last, toast] : cases) {
        SCOPED_TRACE(name);
        // A new game for every case, so that no purse, bag or task carries over. The slots are
        // emptied before arrange, which may put a task of its own there.
        WorkshopGame w;
        w.crafting().writeTask({});
        if (arrange) arrange(w);
        w.enter();
        for (const Step& step : ahead) step(w);
        // Taken after the steps ahead, so the dialog in which the refusal happens is part of the
        // list: it must stay open, and no other may join it.
        const auto popups = w.game.popups();
        const Holdings before = w.holdings();
        w.game.takeToasts();
        w.game.press(last);
        EXPECT_EQ(w.holdings(), before);
        EXPECT_THAT(w.game.takeToasts(), ElementsAre(toast));
        EXPECT_THAT(w.spent, IsEmpty());
        EXPECT_EQ(w.game.popups(), popups);
    }
}

TEST_F(Workshop, TheWorkbenchListsOnlyWhatWasLearnedAndOnlyOnItsOwnLevel) {
    crafting().setCraftLevel(CraftType::misc, 2);
    // Learned out of order on purpose: 30 comes before 29, so a list sorted by id would show
    // cape_1 first and fail.
    for (const int craftId : {30, 26, 29})
        crafting().learnCraft(craftId);  // 26 is of level 1, 29 and 30 of 2
    enter();
    game.press("layerMisc/btnBuild");
    game.untilPopup("pop_craft");
    game.wait(200ms);
    EXPECT_THAT(listed(), ElementsAre("ring_1", "cape_1")) << "in the order in which they were learned";
    game.press("btnPrev");
    game.wait(200ms);
    EXPECT_THAT(listed(), ElementsAre("potion_hp_1"));
    // One step back beyond level 1 must leave both the rows and the page label as they are.
    game.press("btnPrev");
    game.wait(200ms);
    EXPECT_THAT(listed(), ElementsAre("potion_hp_1")) << "there is no level below the first";
    EXPECT_EQ(game.text("lblPage"), "1 / 2");
}

TEST_F(Workshop, ALongRecipeListScrollsUnderAFingerThatDragsARow) {
    crafting().setCraftLevel(CraftType::misc, 2);
    for (const int craftId : {29, 30, 31, 32, 33}) crafting().learnCraft(craftId);  // all five of level 2
    enter();
    game.press("layerMisc/btnBuild");
    game.untilPopup("pop_craft");
    game.wait(300ms);
    ListView* list = nullptr;
    visitTree(*game.app().mgr_popup.find("pop_craft"), [&](Node& node) {
        if (auto* found = dynamic_cast<ListView*>(&node)) list = found;
    });
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 5);
    const Rect window = playtest::touchBounds(*list);
    // The finger goes down near the left edge, in the middle and near the right edge, since
    // different parts of a row may lie under it and none of them may keep the drag from the list.
    for (const double x : {0.04, 0.5, 0.9}) {
        SCOPED_TRACE(x);
        const Point from{window.left + x * window.width, window.centre().y};
        game.drag(from, {from.x, from.y - 60});
        game.wait(500ms);
        EXPECT_LT(list->scrollView().contentPosition().y, 0) << "the last row comes into view";
        // Drags back by the same distance, so the next start finds the list at its top again.
        game.drag(from, {from.x, from.y + 60});
        game.wait(500ms);
    }
}

TEST_F(Workshop, AMissingMaterialIsHuntedOnItsFirstStageAtTheCraftLevel) {
    crafting().writeTask({});
    enter();
    openSwordsAtLevelOne();
    game.press("layerItem1/btnBagItem");
    ASSERT_EQ(hunts.size(), 1U);
    EXPECT_EQ(hunts[0].itemId, "card_metal_1");
    EXPECT_EQ(hunts[0].craftLevel, 1);
    // Asked from the player's progress instead of written as a number, so the test follows the
    // stage data.
    EXPECT_EQ(hunts[0].stageId, game.player().progress.getLowestStageByItem("card_metal_1"));
}

TEST_F(Workshop, TheRealItemSourceTakesTheHuntIntoBattleAndNoDialogStaysOverIt) {
    define_pop_get_item(game.app());  // the game's own, in place of the one that only listens
    crafting().writeTask({});
    enter();
    openSwordsAtLevelOne();
    game.press("layerItem1/btnBagItem");
    game.untilPopup("pop_get_item");
    game.press("pop_get_item/btnFight");
    game.untilScene("scn_game");
    // Time for the recipe list and the item source to go away, for neither may remain above the
    // battle.
    game.wait(1500ms);
    EXPECT_THAT(game.popups(), IsEmpty());
    auto* battle = dynamic_cast<BattleScene*>(game.platform().scenes.current());
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(battle->stageId(), game.player().progress.getLowestStageByItem("card_metal_1"));
}

}  // namespace
}  // namespace bw
