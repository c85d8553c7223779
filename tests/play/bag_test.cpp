// The bag, the sell dialog and the page unlock, worked by a finger on the shipped game.
#include "playtest/mid_game.h"
#include "playtest/screens.h"
#include "state/cst.h"
#include "support/game.h"
#include "support/save_count.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

namespace bw {
namespace {

using namespace testing;

// Puts each test in the hall with a mid-game player who already wears equipment. A test calls
// carry() before it opens a dialog, so that the dialog opens on those stacks.
struct BagScreen : Test {
    BagScreen() {
        playtest::playToMidGame(game.game());
        playtest::enterScene(game, "scn_hall", Json::object());
        game.untilScene("scn_hall");
    }

    Bag& bag() { return game.player().bag; }
    Equipment& equipment() { return game.player().equipment; }

    /// Page 1 holds these, page 2 nothing, and the rest are locked.
    void carry(const std::string& page1) {
        // Stacks are written as id:count with a bar between cells, and nothing between two bars is
        // an empty cell. "|card_metal_1:3||potion_hp_1:2" fills cells 2 and 4.
        game.values().set("bag1", page1);
        game.values().set("bag2", "");
    }

    void openBag() {
        game.press("btnBag");
        game.untilPopup("pop_bag");
        // Drops earlier toasts, so the tests see just those of their own actions.
        game.takeToasts();
    }

    Point centreOf(std::string_view path) { return game.node(path).localToContent(); }

    /// Where an empty cell of the page lies, on which nothing is drawn.
    Point emptyCell(int cell) {
        // Cells count from 1, five to a row and 29 units apart. Cell 15 is column 14 % 5 = 4 and
        // row 14 / 5 = 2, so it lies at 116, 58. The row relies on the integer division coming
        // before the multiplication.
        return game.node("layerBag").localToContent({(cell - 1) % 5 * 29.0, (cell - 1) / 5 * 29.0});
    }

    // The cast to a reference throws if the node is of another type, so a changed layout fails the
    // test at once.
    TuiButton& sellButton() { return dynamic_cast<TuiButton&>(game.node("btnSell")); }

    /// Only the touch: what the hall does when a dialog has gone is its own matter.
    int tapSaves(std::string_view path) {
        const int saves = test::savesDuring(dir, [&] { game.tap(path); });
        game.wait(350ms);
        game.settle();
        return saves;
    }

    int dragSaves(std::string_view from, std::string_view to) { return dragSaves(from, centreOf(to)); }

    int dragSaves(std::string_view from, Point end) {
        const Point start = centreOf(from);
        // The wait is inside the count, so a save shortly after the drop is counted too.
        return test::savesDuring(dir, [&] {
            game.drag(start, end);
            game.wait(100ms);
        });
    }

    // Declared before game, which is constructed from it, and the place where saves are counted.
    const test::TempDir dir;
    test::Game game{dir};
};

TEST_F(BagScreen, ADropOnASlotEquipsExactlyTheDraggedStackInOneSave) {
    // Remembered because the sword takes this item's place and must send it back to the bag.
    const std::string worn = equipment().getEquipHand();
    // Another quality of the same sword, and another stack of it, lie before the one that is dragged.
    carry("4sword_2:1|sword_2:2|sword_2:1");
    openBag();
    EXPECT_EQ(dragSaves("layerBag/cell3", "layerHand"), 1);
    EXPECT_EQ(equipment().getEquipHand(), "sword_2");
    // Cells 1 and 2 are untouched. A search by item id would have met one of them before the
    // dragged stack in cell 3.
    EXPECT_EQ(bag().getBagItem(1, 1).itemId, "4sword_2");
    EXPECT_EQ(bag().getBagItem(1, 2).count, 2);
    EXPECT_TRUE(bag().hasExactItem(worn));
    EXPECT_THAT(game.takeToasts(), ElementsAre("tip.equip"));
    EXPECT_THAT(game.sounds, Contains("equip"));
    EXPECT_EQ(game.text("layerHand"),
              "Lv." + std::to_string(game.game().items.getItemData("sword_2")->level));

    // Into the wrong slot, onto nothing, and a worn item dragged into the bag.
    EXPECT_EQ(dragSaves("layerBag/cell2", "layerHead"), 0);
    EXPECT_THAT(game.takeToasts(), ElementsAre("tip.cannot_equip_thisposition"));
    EXPECT_EQ(dragSaves("layerBag/cell2", "btnSell"), 0);
    EXPECT_THAT(game.takeToasts(), IsEmpty());
    const Point start = centreOf("layerHand/btnBagItem"), end = emptyCell(15);
    EXPECT_EQ(test::savesDuring(dir, [&] { game.drag(start, end); }), 1);
    EXPECT_EQ(equipment().getEquipHand(), "");
    // One of the other quality in cell 1, two in cell 2 and the one just taken off make 4.
    EXPECT_EQ(bag().getItemCountFromBag("sword_2"), 4) << "by its base id, in every quality";
}

TEST_F(BagScreen, ARefusedDropSaysWhatStandsInTheWay) {
    carry("potion_hp_1:1|spear_1:1|sword_8:1|sword_2:1");
    openBag();
    // Each row meets a different obstacle. The last sword can be worn, as the test above shows, so
    // there it is the slot alone that is wrong.
    const struct {
        const char *from, *to, *key;
        std::string words;
    } drops[] = {
        {"layerBag/cell1", "layerHead", "tip.cannot_equip_item", "That is not something to wear."},
        {"layerBag/cell2", "layerHand", "tip.cannot_equip_career", "That is Outrider gear."},
        {"layerBag/cell3", "layerHand", "tip.cannot_equip_level",
         fmt::format("You need level {} to wear that.", game.game().items.findRow("sword_8")->level)},
        {"layerBag/cell4", "layerHead", "tip.cannot_equip_thisposition", "That does not go there."},
    };
    // The rows can share one bag because a refused drop leaves every stack in its numbered cell.
    for (const auto& [from, to, key, words] : drops) {
        EXPECT_EQ(dragSaves(from, to), 0) << key << ": nothing moves";
        EXPECT_THAT(game.takeToasts(), ElementsAre(key));
        // The toast is checked twice, by its key above and here by the words the player reads.
        EXPECT_EQ(game.toastWords(), words);
    }
}

TEST_F(BagScreen, AWornItemDroppedOnItsOwnSlotIsPutOnAgainUnlessTheBagIsFull) {
    const std::string body = equipment().getEquipBody();
    carry("");
    openBag();
    // Far enough to be a drag, and still within the slot.
    const Point ownSlot = centreOf("layerBody") + Point{15, 0};
    EXPECT_EQ(dragSaves("layerBody/btnBagItem", ownSlot), 1);
    EXPECT_EQ(equipment().getEquipBody(), body);
    EXPECT_THAT(game.takeToasts(), ElementsAre("tip.equip"));

    std::string full;
    // Both open pages are filled to the last cell, so an item taken off has nowhere to go.
    for (int cell = 1; cell <= cst::BAG_PAGESIZE; ++cell) full += "card_metal_1:1|";
    game.values().set("bag1", full);
    game.values().set("bag2", full);
    bag().setItemButton("");  // its potion has gone with the rest
    // The item's own slot is refused as well, although the item would end up where it began.
    for (const Point onto : {ownSlot, emptyCell(1)}) {
        EXPECT_EQ(dragSaves("layerBody/btnBagItem", onto), 0);
        EXPECT_EQ(equipment().getEquipBody(), body);
        EXPECT_THAT(game.takeToasts(), ElementsAre("tip.bag_full"));
    }
}

TEST_F(BagScreen, ATappedItemOpensItsDialogWhichTheBagThenShows) {
    carry("sword_2:1");
    openBag();
    game.press("layerBag/cell1");
    game.untilPopup("pop_bag_item");
    game.press("btnEquip");
    EXPECT_THAT(game.popups(), ElementsAre("pop_bag"));
    EXPECT_EQ(equipment().getEquipHand(), "sword_2");
    // The change was made in the other dialog, so this shows that the bag beneath it was brought
    // up to date.
    EXPECT_EQ(game.text("layerHand"),
              "Lv." + std::to_string(game.game().items.getItemData("sword_2")->level));
    EXPECT_FALSE(game.find("layerBag/cell1")) << "the sword has left its cell";
}

TEST_F(BagScreen, WhileAnItemIsHeldTheSlotOrCellUnderItIsFramed) {
    carry("sword_2:1|potion_hp_1:2");
    openBag();
    Stage& stage = game.platform().stage;
    const Point from = centreOf("layerBag/cell1");
    // The touch is sent phase by phase, because the finger has to stay down while the frame is
    // looked at.
    stage.touch(TouchPhase::began, from);
    // Moves the finger, runs one step so the screen can follow, and returns where the frame is, or
    // nothing if it is hidden.
    const auto holdOver = [&](Point at) {
        stage.touch(TouchPhase::moved, at);
        game.platform().step();
        return game.node("sprCursor").isVisible ? std::optional(game.node("sprCursor").localToContent())
                                                : std::nullopt;
    };
    // The finger is 5 units off the centre and the frame is not: it sits on the slot, not under
    // the finger.
    EXPECT_EQ(holdOver(centreOf("layerHand") + Point{5, 5}), centreOf("layerHand"));
    EXPECT_EQ(holdOver(centreOf("layerBag/cell2")), centreOf("layerBag/cell2"));
    EXPECT_EQ(holdOver(centreOf("btnSell")), std::nullopt);
    stage.touch(TouchPhase::ended, centreOf("btnSell"));
    game.platform().step();
    EXPECT_FALSE(game.node("sprCursor").isVisible);
}

TEST_F(BagScreen, MovesSwapsAndMergesStacksOnThePage) {
    carry("card_metal_1:3|potion_hp_1:2|card_metal_1:4");
    openBag();
    // Different items change places, so the three metal cards are now in cell 2.
    dragSaves("layerBag/cell1", "layerBag/cell2");
    EXPECT_EQ(bag().getBagItem(1, 1).itemId, "potion_hp_1");
    EXPECT_EQ(bag().getBagItem(1, 2).itemId, "card_metal_1");
    // The same item merges: 3 dropped on 4 makes 7 in cell 3 and leaves cell 2 empty.
    dragSaves("layerBag/cell2", "layerBag/cell3");
    EXPECT_EQ(bag().getBagItem(1, 3).count, 7);
    EXPECT_TRUE(bag().getBagItem(1, 2).empty());
    EXPECT_EQ(game.text("layerBag/cell3/lblCount"), "7");
}

TEST_F(BagScreen, SortsTheBagIntoOneStackAnId) {
    carry("|card_metal_1:3||potion_hp_1:2|card_metal_1:4");
    openBag();
    game.press("btnOrganize");
    const auto page = bag().getBag(1).value();
    // Five cells with two ids shrink to two stacks. Which comes first is left open, so the check
    // ignores order.
    EXPECT_THAT(std::vector(page.begin(), page.begin() + 3),
                UnorderedElementsAre(Field(&BagSlot::itemId, "card_metal_1"),
                                     Field(&BagSlot::itemId, "potion_hp_1"), Field(&BagSlot::itemId, "")));
    EXPECT_EQ(bag().getItemCountFromBag("card_metal_1"), 7);
    EXPECT_TRUE(game.find("layerBag/cell2")) << "the page shows what was sorted";
}

TEST_F(BagScreen, SellsTheMarkedStacksOfEveryPageInOneSave) {
    carry("card_metal_1:5|potion_hp_1:2|sword_2:1");
    game.values().set("bag2", "card_wood_1:3");
    openBag();
    game.press("btnSell");
    game.untilPopup("pop_sell");
    EXPECT_THAT(game.popups(), ElementsAre("pop_sell")) << "the bag closes first";
    EXPECT_FALSE(sellButton().acceptsTouches()) << "nothing marked yet";

    game.press("layerBag/cell1");
    game.press("layerBag/cell3");
    game.press("layerBag/cell3");  // and unmarked again
    // Marks on page 1 have to survive the visit to page 2 and back, or the price would miss one of
    // the two stacks.
    game.press("btnNext");
    game.press("layerBag/cell1");
    game.press("btnPrev");
    const Items& items = game.game().items;
    // Five metal cards from page 1 and three wood cards from page 2. The sword was unmarked again
    // and the potion never marked.
    const double price =
        5 * items.getItemData("card_metal_1")->price + 3 * items.getItemData("card_wood_1")->price;
    EXPECT_EQ(game.text("lblPrice"), std::to_string(static_cast<int>(price)));

    const double coins = game.player().purse.getCoins();
    EXPECT_EQ(tapSaves("btnSell"), 1);
    EXPECT_EQ(game.player().purse.getCoins(), coins + price);
    EXPECT_TRUE(bag().getBagItem(1, 1).empty());
    EXPECT_TRUE(bag().getBagItem(2, 1).empty());
    EXPECT_EQ(bag().getBagItem(1, 3).itemId, "sword_2");
    EXPECT_EQ(game.text("lblPrice"), "0");
}

TEST_F(BagScreen, SortingInTheSellDialogClearsTheMarks) {
    carry("card_metal_1:5|potion_hp_1:2|card_metal_1:1");
    playtest::openPopup(game, "pop_sell", Json::object());
    game.untilPopup("pop_sell");
    // Sorting merges 5 and 1 metal cards into 6 and may move the potion, so a mark kept by cell
    // could end on another stack.
    game.press("layerBag/cell2");
    game.press("btnOrganize");
    EXPECT_EQ(game.text("lblPrice"), "0");
    for (int cell = 1; cell <= 2; ++cell)
        EXPECT_FALSE(game.node("layerBag/cell" + std::to_string(cell) + "/sprCheck").isVisible);
}

TEST_F(BagScreen, UnlocksTheFirstLockedPageForItsPriceInOneSave) {
    carry("");
    const BasePropertyRow& price = game.game().tables().basePropertiesData.at("bag3_unlocked_price");
    // The price is removed from the values and the settings, so the dialog has to fall back on the
    // table's default.
    game.game().values.set("bag3_unlocked_price", std::nullopt);
    game.app().mgr_settings.set(price.key, std::nullopt);
    // The player gets exactly the default price, so a correct payment leaves 0 coins.
    const double coins = parseItemList(price.default_.text()).at(0).count.value();
    game.player().purse.setCoins(coins);

    openBag();
    game.press("btnNext");
    game.press("btnNext");
    // The first two presses go from page 1 to page 3, and this third one must change nothing.
    game.press("btnNext");
    EXPECT_EQ(game.text("lblPage"), "Page 3 of 10") << "no further than the first locked page";
    // The page's number shows, and its marks follow it on the same line: two pages open, then the lock.
    EXPECT_TRUE(game.node("lblPage").isShown());
    const Text& lettering = dynamic_cast<const OutlinedLabel&>(game.node("lblPage")).textObject();
    // The bounds of the letters themselves, not of the label's box, brought into the same
    // coordinates as the marks below.
    const Rect words = lettering.contentTransform().apply(lettering.lineBounds().at(0));
    double after = words.right();
    for (const char* mark : {"sprMark1/sprOff", "sprMark2/sprOff", "sprMark3/sprLock"}) {
        ASSERT_TRUE(game.node(mark).isShown()) << mark;
        const Rect drawn = game.node(mark).contentBounds();
        EXPECT_GT(drawn.left, after) << mark;
        EXPECT_LT(std::abs(drawn.centre().y - words.centre().y), 2) << mark;
        // Moves the limit to the right edge of this mark, so the marks must stand in order without
        // overlapping.
        after = drawn.right();
    }
    EXPECT_FALSE(game.node("sprMark4").isShown());
    EXPECT_TRUE(game.node("layerLocked").isVisible);
    game.press("btnUnlock");
    game.untilPopup("pop_unlock_morebag");
    EXPECT_EQ(game.app().mgr_settings.getStr(price.key), price.default_.text()) << "a save without the price";

    EXPECT_EQ(tapSaves("btnCoin"), 1);
    EXPECT_EQ(game.player().purse.getCoins(), 0);
    EXPECT_TRUE(bag().getListUnlocked("bag3"));
    EXPECT_THAT(game.popups(), ElementsAre("pop_bag"));
    EXPECT_FALSE(game.node("layerLocked").isVisible);
}

TEST_F(BagScreen, TheChooserListsEachUsableItemOnceWithItsTotal) {
    // The two potion_hp_1 stacks become one entry of 2 + 3 = 5. The sword and the metal cards are
    // not usable, which leaves two cells.
    carry("potion_hp_1:2|sword_2:1|potion_hp_1:3|card_metal_1:4|potion_mp_1:1");
    game.press("btnItem");
    game.untilPopup("pop_select_baritem");
    game.wait(200ms);
    EXPECT_EQ(game.text("layerBag/cell1/lblCount"), "5");
    EXPECT_TRUE(game.find("layerBag/cell2"));
    EXPECT_FALSE(game.find("layerBag/cell3"));
    EXPECT_FALSE(game.node("lblNoOne").isVisible);
    // One press both chooses the second item and closes the chooser.
    game.press("layerBag/cell2");
    EXPECT_EQ(bag().getItemButton(), "potion_mp_1");
    EXPECT_THAT(game.popups(), IsEmpty());
}

}  // namespace
}  // namespace bw
