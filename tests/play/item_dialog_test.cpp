/*
 * Drives the item dialog through its buttons and checks what each one does to the bag, the
 * equipment, the purse and the recipes. A test puts items in the bag, opens the dialog for a bare
 * item id or for one particular bag cell, presses a button and then looks at the state, the toasts
 * and whether the dialog is still open. Where an action changes several things together, the
 * number of saves is checked too, so that a half-finished change cannot reach the disk between two
 * writes.
 */
#include "playtest/mid_game.h"
#include "playtest/screens.h"
#include "support/game.h"
#include "support/save_count.h"

#include <nlohmann/json.hpp>

namespace bw {
namespace {

using namespace testing;

struct ItemDialog : Test {
    ItemDialog() {
        playtest::playToMidGame(game.game());
        playtest::enterScene(game, "scn_hall", Json::object());
        game.untilScene("scn_hall");
        game.takeToasts();
    }

    Bag& bag() { return game.player().bag; }
    Equipment& equipment() { return game.player().equipment; }

    /// The last cell that holds exactly this id.
    BagPlace cellOf(const std::string& itemId) {
        std::optional<BagPlace> found;
        // Pages count from 1, and the loop ends at the first page for which getBag() yields
        // nothing.
        for (int page = 1; const auto cells = bag().getBag(page); ++page) {
            for (const BagSlot& cell : *cells) {
                // Later matches overwrite earlier ones, which makes the result the last cell. The
                // id must match in full, so "sword_2" does not find "4sword_2".
                if (cell.itemId == itemId) found = BagPlace{page, cell.id};
            }
        }
        // Throws if no cell holds the item, so a test must add it to the bag first.
        return found.value();
    }

    // Passes the page and slot along with the item, so that the dialog's buttons can act on this
    // very cell and not on another stack of the same id.
    void openCell(const BagPlace& place) {
        const BagSlot cell = bag().getBagItem(place.page, place.slot);
        open({{"itemId", cell.itemId},
              {"count", cell.count},
              {"position", "bag"},
              {"bagPage", place.page},
              {"bagId", place.slot}});
    }

    void open(const Json& params) {
        playtest::openPopup(game, "pop_bag_item", params);
        game.settle();
    }

    bool isOpen() { return game.app().mgr_popup.isSceneLoaded("pop_bag_item"); }
    bool shows(std::string_view id) { return game.find(id) && game.node(id).isVisible; }

    // Counts the writes that one press causes: 1 means the whole change went out together, 0 that
    // nothing was stored.
    int savesOnPress(std::string_view id) {
        return test::savesDuring(dir, [&] { game.press(id); });
    }

    // Adds one of each item in each quality from 0 to 5. The quality is a digit before the id, so
    // 4 and "sword_2" give "4sword_2", and the differing ids keep the entries apart. The assertion
    // proves that the bag is really full, but as it stands in a helper, its failure ends only the
    // helper and not the test.
    void fillBag() {
        for (int quality = 0; quality <= 5; ++quality) {
            for (const ItemRow& row : game.game().tables().itemsData)
                bag().addItemToBag(std::to_string(quality) + row.id, 1);
        }
        ASSERT_EQ(bag().getBagEmptyCount(), 0);
    }

    // Declared before the game, which keeps its saves there, and so destroyed after it.
    test::TempDir dir;
    test::Game game{dir};
};

TEST_F(ItemDialog, OffersWhatFitsWhereTheItemLies) {
    bag().addItemToBag("scroll_ring_1", 1);
    const struct {
        Json params;
        std::vector<std::string> buttons;
    } cases[] = {
        {{{"itemId", "2sword_2"}, {"position", "bag"}}, {"btnEquip", "btnSell", "layerMain/btnClose"}},
        {{{"itemId", "potion_hp_1"}, {"position", "bag"}}, {"btnSet", "btnSell", "layerMain/btnClose"}},
        {{{"itemId", "scroll_ring_1"}, {"position", "bag"}}, {"btnLearn", "btnSell", "layerMain/btnClose"}},
        {{{"itemId", "card_metal_1"}, {"position", "bag"}}, {"btnSell", "layerMain/btnClose"}},
        {{{"itemId", equipment().getEquipHand()}, {"position", "equiped"}},
         {"btnUnequip", "layerEquiped/btnClose"}},
        {{{"itemId", "2sword_2"}, {"position", "craft"}}, {"layerMain/btnClose"}},
    };
    for (const auto& [params, buttons] : cases) {
        open(params);
        std::vector<std::string> shown;
        for (const char* id : {"btnEquip", "btnSet", "btnLearn", "btnSell", "btnUnequip", "btnRemove",
                               "btnBuy", "layerMain/btnClose", "layerEquiped/btnClose"}) {
            // A button counts as offered only if nothing stands in the way of pressing it. That is
            // why the close buttons of both layers can be in the list of candidates.
            if (game.obstacleTo(id).empty()) shown.emplace_back(id);
        }
        EXPECT_THAT(shown, UnorderedElementsAreArray(buttons)) << params.dump();
        if (params["itemId"] == "card_metal_1") {
            EXPECT_EQ(game.node("btnSell").x, 0) << "alone, it moves to the middle";
        }
        // Each case needs a fresh dialog, with no buttons left over from the item before.
        game.app().mgr_popup.unloadScene("pop_bag_item");
    }
}

TEST_F(ItemDialog, ShowsItsCountEvenOfOneClearOfTheLinesBesideIt) {
    // Where its letters are drawn, in content units.
    const auto letters = [this](std::string_view id) {
        // The cast to a reference throws if the node is no outlined label, so a change of its kind
        // fails the test at once.
        const Text& text = dynamic_cast<const OutlinedLabel&>(game.node(id)).textObject();
        std::optional<Rect> drawn;
        // A label may run over several lines; their rectangles are joined into one after each is
        // moved into the shared content space. A text with no line at all makes value() throw.
        for (const Rect& line : text.lineBounds()) {
            const Rect onScreen = text.contentTransform().apply(line);
            drawn = drawn ? drawn->united(onScreen) : onScreen;
        }
        return drawn.value();
    };
    // A two-handed spear has about the longest type line.
    for (const int count : {1, 9999}) {
        // A count of 1 must be shown too, and 9999 is there for its width.
        open({{"itemId", "spear_1"}, {"count", count}, {"position", "bag"}});
        ASSERT_TRUE(shows("layerMain/lblCount"));
        EXPECT_EQ(game.text("layerMain/lblCount"), "×" + std::to_string(count));
        const Rect shown = letters("layerMain/lblCount");
        for (const char* beside : {"layerMain/lblType", "layerMain/lblName"}) {
            const Rect other = letters(beside);
            constexpr double kClear = 3;
            // Clear means at least 3 units to the left of the other text, above it or below it: a
            // count whose right edge is at 100 needs the other text to start at 103 or beyond.
            // Lying to the right of it does not pass.
            const bool apart = shown.right() + kClear <= other.left || shown.bottom() + kClear <= other.top ||
                               other.bottom() + kClear <= shown.top;
            EXPECT_TRUE(apart) << count << " beside " << beside;
        }
        game.app().mgr_popup.unloadScene("pop_bag_item");
    }
}

TEST_F(ItemDialog, EquipsExactlyTheTappedStackInOneSave) {
    // One of each, the other lying earlier in the bag: neither may be taken for the other.
    for (const auto& [tapped, other] : {std::pair{"sword_2", "4sword_2"}, std::pair{"4sword_2", "sword_2"}}) {
        bag().addItemToBag(other, 1);
        bag().addItemToBag(tapped, 1);
        // Noted before the press, because the weapon worn until now has to turn up in the bag
        // afterwards.
        const std::string worn = equipment().getEquipHand();
        openCell(cellOf(tapped));
        EXPECT_EQ(savesOnPress("btnEquip"), 1);
        EXPECT_EQ(equipment().getEquipHand(), tapped);
        EXPECT_TRUE(bag().hasExactItem(other));
        EXPECT_FALSE(bag().hasExactItem(tapped));
        EXPECT_TRUE(bag().hasExactItem(worn));
        EXPECT_FALSE(isOpen());
        EXPECT_THAT(game.takeToasts(), ElementsAre("tip.equip"));
        // In the second round this id is the tapped one and must be gone from the bag once
        // equipped, so nothing of it may stay behind from the first.
        bag().removeExactItem(other, 1);
    }
    EXPECT_THAT(game.sounds, Contains("equip"));
}

TEST_F(ItemDialog, ARefusedEquipLeavesTheDialogOpenAndChangesNothing) {
    bag().addItemToBag("sword_0", 1);
    // Level 1 is below what sword_3 asks for, so the equip must be refused.
    game.player().level.setLevel(1);
    bag().addItemToBag("sword_3", 1);  // level 7
    const std::string worn = equipment().getEquipHand();
    openCell(cellOf("sword_3"));
    // The refusal must come before anything is stored, hence no save at all.
    EXPECT_EQ(savesOnPress("btnEquip"), 0);
    EXPECT_TRUE(isOpen());
    EXPECT_EQ(equipment().getEquipHand(), worn);
    EXPECT_THAT(game.takeToasts(), ElementsAre("tip.cannot_equip_level"));
    EXPECT_EQ(game.toastWords(), "You need level 7 to wear that.");
    EXPECT_EQ(game.text("layerMain/lblLevel"), "Level 7");
}

TEST_F(ItemDialog, UnequipsIntoTheBagInOneSaveOrKeepsItWhenTheBagIsFull) {
    const std::string hand = equipment().getEquipHand();
    open({{"itemId", hand}, {"position", "equiped"}});
    // An item that is worn uses the other layer of the dialog, so the layer for bag items stays
    // hidden.
    EXPECT_FALSE(shows("layerMain"));
    EXPECT_EQ(savesOnPress("btnUnequip"), 1);
    // An empty id stands for an empty hand.
    EXPECT_EQ(equipment().getEquipHand(), "");
    EXPECT_TRUE(bag().hasExactItem(hand));

    // Filled only now, after the weapon has found its place in the bag, so that the body armour
    // finds none. Unlike a refused equip, this refusal closes the dialog.
    fillBag();
    const std::string body = equipment().getEquipBody();
    open({{"itemId", body}, {"position", "equiped"}});
    game.press("btnUnequip");
    EXPECT_EQ(equipment().getEquipBody(), body);
    EXPECT_FALSE(isOpen());
    EXPECT_THAT(game.takeToasts(), ElementsAre("tip.bag_full"));
}

TEST_F(ItemDialog, SellsOneUnitFromItsOwnCellForItsPriceInOneSave) {
    // Writes the second page directly: two stacks of the same card, 4 in cell 1 and 7 in cell 2.
    // Selling by id alone could take from the wrong stack, and the unequal counts would show it.
    game.values().set("bag2", "card_metal_1:4|card_metal_1:7|");
    const double coins = game.player().purse.getCoins();
    // The 11 are the 4 and 7 just written; what remains lies on other pages and must not change.
    const double elsewhere = bag().getItemCountFromBag("card_metal_1") - 11;
    openCell({2, 2});
    // Selling asks for confirmation. Cancel has to return to the open dialog, and only the second
    // attempt goes through.
    game.press("btnSell");
    game.press("btnCancel");
    EXPECT_TRUE(isOpen());
    game.press("btnSell");
    EXPECT_EQ(savesOnPress("btnOk"), 1);
    // One unit leaves the tapped cell, 7 to 6, while the first cell keeps its 4. The page then
    // holds 10, which is the number taken off the total below.
    EXPECT_EQ(bag().getBagItem(2, 2).count, 6);
    EXPECT_EQ(bag().getBagItem(2, 1).count, 4);
    EXPECT_EQ(bag().getItemCountFromBag("card_metal_1") - 10, elsewhere);
    EXPECT_EQ(game.player().purse.getCoins(), coins + game.game().items.getItemData("card_metal_1")->price);
    EXPECT_FALSE(isOpen());
    EXPECT_THAT(game.takeToasts(), ElementsAre("tip.sold"));
}

TEST_F(ItemDialog, PutsAPotionOnTheItemButtonAndLearnsARecipeOnce) {
    bag().addItemToBag("potion_mp_1", 1);
    openCell(cellOf("potion_mp_1"));
    game.press("btnSet");
    EXPECT_EQ(bag().getItemButton(), "potion_mp_1");

    Crafting& crafting = game.player().crafting;
    // One level short of what the recipe needs, so that the first attempt below is refused.
    crafting.setCraftLevel(CraftType::misc, 1);
    bag().addItemToBag("scroll_ring_1", 2);
    const int recipe = game.game().items.findRow("scroll_ring_1")->craft;
    openCell(cellOf("scroll_ring_1"));
    // Both attempts press the same open dialog. At level 1 the recipe is refused and the dialog
    // must stay; at level 2 it is learned and the dialog closes. Raising the level in between must
    // therefore take effect without reopening.
    const std::pair<int, const char*> attempts[] = {{1, "tip.craft_misc_level_low"}, {2, "tip.learn_craft"}};
    for (const auto& [level, toast] : attempts) {
        crafting.setCraftLevel(CraftType::misc, level);
        game.press("btnLearn");
        EXPECT_THAT(game.takeToasts(), ElementsAre(toast));
        if (level == 1) {
            // The toast drawn last is the last child of the overlays. Its full wording is read
            // from there, because takeToasts() gives only the key.
            Node& plate = *game.platform().stage.overlays().children().back();
            EXPECT_THAT(findTuiNode(plate, "root")->label("lblCaption").getText(), HasSubstr("level 2"))
                << "the player is told how far the workbench has to go";
        }
    }
    EXPECT_FALSE(isOpen());
    EXPECT_THAT(crafting.getMiscCraftList(), Contains(std::to_string(recipe)));
    // Of the two scrolls one was used up by learning. The second opens the dialog again, is
    // refused because the recipe is known, and must still be in the bag at the end.
    openCell(cellOf("scroll_ring_1"));
    game.press("btnLearn");
    EXPECT_THAT(game.takeToasts(), ElementsAre("tip.learn_already"));
    EXPECT_TRUE(isOpen());
    EXPECT_EQ(bag().getItemCountFromBag("scroll_ring_1"), 1);
}

}  // namespace
}  // namespace bw
