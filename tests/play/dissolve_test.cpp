// Breaking items into cards: the draw and the room on small tables, then the dialog worked by a finger on the
// shipped game.
#include "playtest/mid_game.h"
#include "playtest/screens.h"
#include "state/cst.h"
#include "support/game.h"
#include "support/record_test.h"
#include "support/save_count.h"
#include "town/dissolve/dissolving.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <map>

namespace bw {
namespace {

using namespace testing;

// Sets only the type, the kind and the level; everything else keeps its default.
ItemData itemOf(ItemType type, ItemKind kind, int level) {
    ItemData item;
    item.type = type;
    item.item_type = kind;
    item.dissolve_level = level;
    return item;
}

TEST(Dissolving, EachKindOfItemComesApartIntoOneOrTwoKindsOfCardOfItsGrade) {
    struct Case {
        ItemType type;
        ItemKind kind;
        // Either the families of cards that may come out, or the reason why nothing does.
        std::variant<std::span<const std::string_view>, Undissolvable> gives;
    };
    const Case cases[] = {
        {ItemType::item, ItemKind::food, cst::DISSOLVED_ITEMS},
        {ItemType::equipment, ItemKind::none, cst::DISSOLVED_EQUIPMENT_ITEMS},
        {ItemType::item, ItemKind::card, Undissolvable::card},
        {ItemType::scroll, ItemKind::scroll, Undissolvable::other},
        {ItemType::bag, ItemKind::none, Undissolvable::other},
    };
    // A fixed seed makes the draws the same on each run, so the bounds on the pairs below can't
    // fail by chance now and then.
    Random random(7);
    for (const Case& c : cases) {
        int pairs = 0;
        for (int draw = 0; draw < 400; ++draw) {
            const auto drawn = drawMaterials(itemOf(c.type, c.kind, 3), random);
            // An item that can't be dissolved must be refused for the same reason on each of the
            // 400 draws. std::get throws if cards come out instead.
            if (const auto* why = std::get_if<Undissolvable>(&c.gives)) {
                ASSERT_EQ(std::get<Undissolvable>(drawn), *why);
                continue;
            }
            const auto families = std::get<std::span<const std::string_view>>(c.gives);
            const Materials& materials = std::get<Materials>(drawn);
            ASSERT_THAT(materials.size(), AllOf(Ge(1u), Le(2u)));
            // The comparison adds 1 for a draw of two kinds and 0 for a draw of one.
            pairs += materials.size() == 2;
            if (materials.size() == 2) {
                EXPECT_NE(materials[0].itemId, materials[1].itemId);
            }
            for (const Material& material : materials) {
                EXPECT_THAT(material.count, AllOf(Ge(1), Le(6)));
                // A card's id is its family with the grade joined on, so an item of level 3 may
                // only give ids that end in 3.
                EXPECT_TRUE(std::ranges::any_of(families, [&](std::string_view family) {
                    return material.itemId == std::string(family) + "3";
                })) << material.itemId;
            }
        }
        // A second kind about one time in four, less the draws that give the same kind twice.
        if (!std::holds_alternative<Undissolvable>(c.gives)) {
            // One in four of 400 would be 100 pairs, and repeated kinds take some away. The bounds
            // leave room on both sides of that.
            EXPECT_THAT(pairs, AllOf(Gt(40), Lt(110)));
        }
    }
}

class DissolveIntoTheBag : public test::RecordTest {
protected:
    DissolveIntoTheBag() {
        // Two swords, so that taking one apart doesn't free its cell, and one wood card to stack
        // onto. fillBag then takes the cells that are left.
        values.set("bag1", "sword:2|card_wood_1:1");
        fillBag();
    }

    // The mark between the pages keeps a change of page from looking like no change at all.
    std::string bagAsSaved() { return values.getString("bag1") + "#" + values.getString("bag2"); }
};

TEST_F(DissolveIntoTheBag, AFullBagTakesOnlyCardsThatItAlreadyHolds) {
    const Materials held{{"card_wood_1", 2}}, notHeld{{"card_stone_1", 1}},
        both{{"card_wood_1", 2}, {"card_stone_1", 1}};
    // Wood has its stack and needs no cell, while stone needs one. Together they still need one,
    // since only the stone counts.
    EXPECT_EQ(missingCells(rec.bag, held), 0);
    EXPECT_EQ(missingCells(rec.bag, notHeld), 1);
    EXPECT_EQ(missingCells(rec.bag, both), 1);

    // The sword that goes and the cards that come are written in a single save, so no saved state
    // holds just one of the two. Afterwards one sword of two is left, and the wood has gone from 1
    // to 3.
    EXPECT_EQ(savesDuring([&] { EXPECT_TRUE(dissolveInto(values, rec.bag, 1, 1, held)); }), 1);
    EXPECT_EQ(rec.bag.getBagItem(1, 1).count, 1);
    EXPECT_EQ(rec.bag.getItemCountFromBag("card_wood_1"), 3);
}

TEST_F(DissolveIntoTheBag, ARefusalPartWayLeavesTheBagAsItWasAndSavesNothing) {
    // The wood would fit onto its stack, the stone finds no cell: the wood must not stay.
    const std::string before = bagAsSaved();
    const double coins = rec.purse.getCoins();
    const Materials both{{"card_wood_1", 2}, {"card_stone_1", 1}};
    // Refused without a save, so the half-done state never reaches the file either. The checks
    // below compare both the saved text and the bag in memory.
    EXPECT_EQ(savesDuring([&] { EXPECT_FALSE(dissolveInto(values, rec.bag, 1, 1, both)); }), 0);
    EXPECT_EQ(bagAsSaved(), before);
    EXPECT_EQ(rec.bag.getItemCountFromBag("card_wood_1"), 1);
    EXPECT_EQ(rec.purse.getCoins(), coins);
}

// Plays the shipped game as far as the hall, where each test opens the dialog over a bag that it
// has filled itself.
struct DissolveDialog : Test {
    DissolveDialog() {
        playtest::playToMidGame(game.game());
        playtest::enterScene(game, "scn_hall", Json::object());
        game.untilScene("scn_hall");
        game.settle();
    }

    /// Of the two open pages.
    void open(const std::string& page1, const std::string& page2 = "") {
        // Both pages are overwritten before the dialog opens, so it shows just these items and
        // nothing from the playthrough.
        game.values().set("bag1", page1);
        game.values().set("bag2", page2);
        playtest::openPopup(game, "pop_dissolve", Json::object());
        game.untilPopup("pop_dissolve");
        // Throws away the toasts so far, so that a test sees only those of its own taps.
        game.takeToasts();
    }

    Bag& bag() { return game.player().bag; }

    /// The cards of every family and grade that the bag holds.
    double cards() {
        double total = 0;
        // The 1 joined on picks the cards of grade 1, the grade that food_apple comes apart into.
        for (const std::string_view family : cst::DISSOLVED_ITEMS)
            total += bag().getItemCountFromBag(std::string(family) + "1");
        return total;
    }

    std::map<std::string, double> cardsByKind() {
        std::map<std::string, double> counts;
        for (const std::string_view family : cst::DISSOLVED_ITEMS) {
            const std::string card = std::string(family) + "1";
            // Kinds with a count of 0 are kept as well, so a later comparison finds every card in
            // the earlier snapshot.
            counts[card] = bag().getItemCountFromBag(card);
        }
        return counts;
    }

    /// What the toast may say, the cards that came having been drawn in either order.
    std::vector<std::string> sayDissolved(const std::string& itemId,
                                          const std::map<std::string, double>& before) {
        std::vector<std::string> came;
        // The bag tells what came but not in which order it was drawn, and the map sorts by id.
        // With two kinds both orders are therefore offered, and the caller accepts either.
        for (const auto& [card, count] : cardsByKind()) {
            if (const double more = count - before.at(card); more > 0)
                came.push_back(fmt::format("{} x {}", game.game().items.getItemName(card), more));
        }
        const std::string name = game.game().items.getItemName(itemId);
        if (came.size() == 1) return {name + " became " + came[0]};
        // If no cards came at all, at() throws here, so the test fails instead of reading past the
        // end.
        return {name + " became " + came.at(0) + " + " + came.at(1),
                name + " became " + came.at(1) + " + " + came.at(0)};
    }

    const test::TempDir dir;
    test::Game game{dir};
};

TEST_F(DissolveDialog, TappedItemsComeApartOneUnitAtATimeAndCardsAndScrollsDoNot) {
    // Cells fill in order: two apples in cell 1, a sword in 2, four metal cards in 3 and a scroll
    // in 4.
    open("food_apple:2|sword_2:1|card_metal_1:4|scroll_potion_hp_1:1");
    // The card counters look at grade 1 alone, so they would miss what came if the apple had
    // another level.
    ASSERT_EQ(game.game().items.getItemData("food_apple")->dissolve_level, 1);
    const auto before = cardsByKind();

    EXPECT_EQ(test::savesDuring(dir, [&] { game.press("layerBag/cell1"); }), 1)
        << "the cards and the apple together";
    EXPECT_THAT(game.takeToasts(), ElementsAre("tip.dissolved"));
    // The snapshot from before the tap is compared with the bag as it is now, so this has to come
    // before the second apple goes.
    EXPECT_THAT(game.toastWords(), AnyOfArray(sayDissolved("food_apple", before)));
    EXPECT_EQ(bag().getBagItem(1, 1).count, 1);
    const double afterApple = cards();
    // The 4 are the metal cards that were in the bag from the start.
    EXPECT_THAT(afterApple - 4, AllOf(Ge(1), Le(6)));

    game.press("layerBag/cell1");  // its last unit empties the cell
    EXPECT_TRUE(bag().getBagItem(1, 1).empty());
    EXPECT_EQ(game.find("layerBag/cell1"), nullptr);
    // Clears the toast for the last apple, or it would be counted with the refusal checked next.
    game.takeToasts();

    game.press("layerBag/cell3");
    // Cards have a tip of their own; a scroll gets the general one, matching the two reasons that
    // drawMaterials gives.
    EXPECT_THAT(game.takeToasts(), ElementsAre("tip.cannot_dissolve_card"));
    game.press("layerBag/cell4");
    EXPECT_THAT(game.takeToasts(), ElementsAre("tip.cannot_dissolve"));
    EXPECT_EQ(bag().getBagItem(1, 3).count, 4);
    EXPECT_EQ(bag().getBagItem(1, 4).count, 1);

    game.press("btnClose");
    game.wait(400ms);
    EXPECT_THAT(game.popups(), IsEmpty());
}

TEST_F(DissolveDialog, PagesSortsAndUnlocksAsTheBagDoes) {
    // Nothing between two bars means an empty cell: the apples lie in cell 2 and the sword in cell
    // 4, with cells 1 and 3 empty.
    open("|food_apple:2||sword_2:1");
    ASSERT_TRUE(bag().getBagItem(1, 1).empty());
    game.press("btnOrganize");
    EXPECT_FALSE(bag().getBagItem(1, 1).empty()) << "packed from the first cell";
    EXPECT_NE(game.find("layerBag/cell1"), nullptr);
    game.press("btnNext");
    EXPECT_EQ(game.text("lblPage"), "Page 2 of 10");
    // Goes on to page 3, past the two open ones, where the unlock button is offered.
    game.press("btnNext");
    game.press("btnUnlock");
    game.untilPopup("pop_unlock_morebag");
    // The dissolve dialog stays open beneath the unlocking one.
    EXPECT_THAT(game.popups(), ElementsAre("pop_dissolve", "pop_unlock_morebag"));
}

TEST_F(DissolveDialog, WithoutRoomNothingChangesAndTheTipSaysHowManyCellsAreNeeded) {
    // Every cell of the open pages is taken, and no card is held to stack onto.
    std::string full = "sword_2:1";
    // Starts at 2 because the sword already has cell 1, and runs up to the page's last cell.
    for (int cell = 2; cell <= cst::BAG_PAGESIZE; ++cell) full += "|food_apple:1";
    open(full, full);
    const std::string before = game.values().getString("bag1") + game.values().getString("bag2");
    const std::string coins = game.values().getString("coins");

    // A refusal writes nothing, and the bag and the coins are compared as saved text to show that
    // they stayed the same.
    EXPECT_EQ(test::savesDuring(dir, [&] { game.press("layerBag/cell1"); }), 0);
    EXPECT_THAT(game.takeToasts(), ElementsAre("tip.dissolve_need_space"));
    EXPECT_EQ(game.values().getString("bag1") + game.values().getString("bag2"), before);
    EXPECT_EQ(game.values().getString("coins"), coins);
}

}  // namespace
}  // namespace bw
