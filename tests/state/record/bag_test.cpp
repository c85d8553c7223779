/*
 * Exercises the bag's pages through their saved text, writing a page straight into the values and
 * reading it back in short form. Slots and pages are numbered from 1, a page has fifteen slots,
 * and only unlocked pages take new items. Several tests compare whole pages or total counts,
 * because a refused operation must leave everything as it was. The long random run at the end
 * mixes all operations with the equipment and keeps its own books beside them.
 */
#include "support/record_test.h"

namespace bw {
namespace {

using Counts = std::map<std::string, double>;

class BagTest : public test::RecordTest {
protected:
    /// The page's text up to its last stack.
    std::string page(int number = 1) const {
        // An empty slot is written as ":0|". Those at the end are cut off, leaving the last
        // stack's bar, while those between stacks stay visible.
        std::string text = genItems(parseBag(values.getString(Bag::listName(number))));
        while (text.ends_with("|:0|") || text == ":0|") text.resize(text.size() - 3);
        return text;
    }

    /// Of the bag and the equipment slots together.
    Counts owned() const {
        Counts counts;
        for (int number = 1; number <= cst::BAG_PAGECOUNT; ++number) {
            for (const BagSlot& slot : parseBag(values.getString(Bag::listName(number))))
                counts[slot.itemId] += slot.count;
        }
        for (const EquipSlot slot : allOf<EquipSlot>()) ++counts[rec.equipment.getEquip(slot)];
        // Empty slots and unworn equipment are all counted under the empty id, which is no item.
        counts.erase("");
        return counts;
    }

    Bag& bag = rec.bag;
};

TEST_F(BagTest, APageAlwaysHasFifteenSlotsAndIsSavedWithAllOfThem) {
    // A count of 2.5 is cut to 2. An entry without a count, with a negative one or without an id
    // leaves its slot empty, so only a and b remain and 13 are free.
    EXPECT_EQ(parseBag("a:1||b:2.5|c|d:-1|:7")[2], (BagSlot{3, "b", 2}));
    EXPECT_EQ(std::ranges::count_if(parseBag("a:1||b:2.5|c|d:-1|:7"), &BagSlot::empty), 13);
    // Fourteen bars put a into slot 15; b would be the sixteenth and is dropped.
    EXPECT_EQ(parseBag(std::string(14, '|') + "a:1|b:1").back(), (BagSlot{15, "a", 1}));

    bag.addItemToBag("herb", 2);
    EXPECT_EQ(values.getString("bag1"), "herb:2|:0|:0|:0|:0|:0|:0|:0|:0|:0|:0|:0|:0|:0|:0|");
    EXPECT_FALSE(bag.getBag(2));
    EXPECT_FALSE(bag.getBag(11));
}

TEST_F(BagTest, AnItemJoinsItsExactStackOnAnyPageBeforeItTakesASlot) {
    bag.setListUnlocked("bag2", true);
    values.set("bag2", "sword:1");
    bag.addItemToBag("sword", 2);
    bag.addItemToBag("3sword", 1);
    // The plain swords went to their stack on page 2 although page 1 had free slots; 3sword is
    // another stack and takes the first free slot.
    EXPECT_EQ(page(1), "3sword:1|");
    EXPECT_EQ(page(2), "sword:3|");
    // A base id counts every quality, 3 + 1, while an id with a digit counts just its own.
    EXPECT_EQ(bag.getItemCountFromBag("sword"), 4);
    EXPECT_EQ(bag.getItemCountFromBag("3sword"), 1);
    EXPECT_EQ(bag.getBagEmptyCount(), 28);
}

TEST_F(BagTest, AFullBagTakesOnlyWhatItHasAStackOf) {
    bag.addItemToBag("herb", 1);
    fillBag();
    EXPECT_FALSE(bag.hasRoomFor("ore"));
    EXPECT_EQ(savesDuring([&] { EXPECT_FALSE(bag.addItemToBag("ore", 1)); }), 0);
    EXPECT_TRUE(bag.hasRoomFor("herb"));
    EXPECT_TRUE(bag.addItemToBag("herb", 1));
}

TEST_F(BagTest, ABaseIdTakesFromEveryQualityInSlotOrderUnlessTheExactOneIsAskedFor) {
    values.set("bag1", "sword:3|4sword:4|sword:1");
    // There are 8 swords in all, so 9 are refused and nothing is taken. The 5 that follow are 3
    // from the first slot and 2 from the second.
    EXPECT_FALSE(bag.removeItemFromBagByItemId("sword", 9));
    EXPECT_TRUE(bag.removeItemFromBagByItemId("sword", 5));
    EXPECT_EQ(page(), ":0|4sword:2|sword:1|");
    EXPECT_FALSE(bag.removeExactItem("sword", 2));
    EXPECT_TRUE(bag.removeExactItem("sword", 1));
    EXPECT_EQ(page(), ":0|4sword:2|");
}

TEST_F(BagTest, AnExchangeIsAllOrNothingAndUsesTheRoomThatItFrees) {
    bag.addItemToBag("herb", 3);
    fillBag();
    const std::string before = page();
    // Repeated entries are added up: twice 2 herbs are 4, and only 3 are there.
    EXPECT_FALSE(bag.holds(parseItemList("herb:2|herb:2")));
    // One herb would stay behind and keep its slot, so the ore finds no room.
    EXPECT_FALSE(bag.exchange(parseItemList("herb:2"), parseItemList("ore:1")));
    // Giving all 3 herbs frees one slot, but two new stacks need two. Below, junk0 joins a stack
    // it already has and the one slot is enough.
    EXPECT_FALSE(bag.exchange(parseItemList("herb:3"), parseItemList("ore:1|sword:1")));
    EXPECT_EQ(page(), before);
    EXPECT_TRUE(bag.exchange(parseItemList("herb:3"), parseItemList("ore:1|junk0:1")));
    EXPECT_THAT(page(), testing::StartsWith("ore:1|junk0:2|"));
}

TEST_F(BagTest, ADropMergesEqualItemsAndSwapsOthers) {
    bag.setListUnlocked("bag2", true);
    values.set("bag1", "herb:1|ore:2");
    values.set("bag2", "herb:5");
    bag.switchBagItem(1, 1, 1, 2);
    EXPECT_EQ(page(), "ore:2|herb:1|");
    // The move empties a slot on one page and fills another page, yet must reach the save as one
    // change.
    EXPECT_EQ(savesDuring([&] { bag.switchBagItem(1, 2, 2, 1); }), 1);
    EXPECT_EQ(page(1) + page(2), "ore:2|herb:6|");
}

TEST_F(BagTest, OrganisingMergesAndSortsInOneSave) {
    bag.setListUnlocked("bag2", true);
    values.set("bag1", "|card_10:1||herb:1|2sword:1|card_9:1|5sword:1||herb:2");
    values.set("bag2", "zither:1|herb:4");
    EXPECT_EQ(savesDuring([&] { bag.organizeBag(); }), 1);
    // Base ids run backwards as text, so card_9 stands before card_10; of one base id the higher
    // quality comes first.
    EXPECT_EQ(page(1), "zither:1|5sword:1|2sword:1|herb:7|card_9:1|card_10:1|");
    EXPECT_EQ(page(2), "");
}

TEST_F(BagTest, OrganisingLeavesOnALockedPageWhatFindsNoRoom) {
    fillBag();
    bag.removeItemFromBag(1, 15, 1);
    values.set("bag5", "ore:2|zither:1|junk0:1");
    const Counts before = owned();
    bag.organizeBag();
    EXPECT_EQ(owned(), before);
    // The ore took the one free slot and junk0 its own stack. The zither found neither and keeps
    // its place on the locked page.
    EXPECT_EQ(page(5), ":0|zither:1|");
}

TEST_F(BagTest, TheItemButtonHoldsOnlyWhatIsInTheBag) {
    bag.addItemToBag("potion", 1);
    EXPECT_TRUE(bag.setItemButton("potion"));
    EXPECT_EQ(bag.getItemButton(), "potion");
    // A refused item also clears the button that was set before.
    EXPECT_FALSE(bag.setItemButton("herb"));
    EXPECT_EQ(bag.getItemButton(), std::nullopt);

    bag.setItemButton("potion");
    // Asking for 5 of a stack of 1 empties the slot, and the button goes with the last potion.
    bag.removeItemFromBag(1, 1, 5);
    EXPECT_EQ(bag.getItemButton(), std::nullopt);
    EXPECT_EQ(values.getString("button_item"), "");
}

TEST_F(BagTest, OverALongRandomRunNoItemIsMadeOrLost) {
    Random dice(7);
    const std::array bases{"sword", "bow", "shield", "helm", "herb", "ghost"};
    const auto anyId = [&] {
        const int quality = dice.between(-1, 5);
        return (quality < 0 ? "" : std::to_string(quality)) + bases[dice.between(0, bases.size() - 1)];
    };
    // Page 0 and slots 0 and 16 do not exist and page 3 is locked, so many places are meant to be
    // turned down without loss.
    const auto anyPlace = [&] { return BagPlace{dice.between(0, 3), dice.between(0, 16)}; };
    bag.setListUnlocked("bag2", true);
    values.set("bag4", "ore:3|3ghost:2||herb:1");  // locked, for organising to draw on

    const auto together = values.batch();
    Counts expected{{"ore", 3}, {"3ghost", 2}, {"herb", 1}};
    int refusals = 0;
    for (int step = 0; step < 10000; ++step) {
        const std::string itemId = anyId();
        const double count = dice.between(1, 4);
        const BagPlace from = anyPlace(), to = anyPlace();
        switch (dice.between(0, 8)) {
        case 0:
            if (bag.removeExactItem(itemId, count)) expected[itemId] -= count;
            break;
        case 1: {
            // The slot is read before the removal, which may empty it. An empty slot books 0 under
            // the empty id, and the clean-up below drops that entry.
            const BagSlot slot = bag.getBagItem(from.page, from.slot);
            bag.removeItemFromBag(from.page, from.slot, count);
            expected[slot.itemId] -= std::min(count, slot.count);
            break;
        }
        case 2:
            // Asking for a quality makes it clear whose count goes down; a base id could draw on
            // several. An id without a digit loses its first letter, "sword" giving "4word", which
            // is never in the bag and so is refused.
            if (bag.removeItemFromBagByItemId("4" + itemId.substr(1), count))
                expected["4" + itemId.substr(1)] -= count;
            break;
        // Moving, organising, equipping and unequipping only shift items about, so these cases
        // leave the expected counts alone.
        case 3: bag.switchBagItem(from.page, from.slot, to.page, to.slot); break;
        case 4: bag.organizeBag(); break;
        case 5: rec.equipment.equipFromBag(itemId, from); break;
        case 6: rec.equipment.unequipSlot(allOf<EquipSlot>()[dice.between(0, 8)], count > 2); break;
        // Both 7 and 8 end up here, which makes adding twice as likely as any other step and lets
        // the bag fill up.
        default:
            if (bag.addItemToBag(itemId, count)) {
                expected[itemId] += count;
            } else {
                ++refusals;
            }
        }
        // owned() has no entries for items that are gone, so zero counts must go before the maps
        // are compared.
        std::erase_if(expected, [](const auto& entry) { return entry.second == 0; });
        ASSERT_EQ(owned(), expected) << "step " << step;
    }
    EXPECT_GT(refusals, 0) << "the bag should have been full at times";
    EXPECT_EQ(page(4), "") << "organising should have found room for the locked page's stacks";
}

}  // namespace
}  // namespace bw
