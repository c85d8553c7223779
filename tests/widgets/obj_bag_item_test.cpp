/*
 * Checks what an item slot shows for different items, and how it tells a tap from a drag. The
 * fixture borrows the shipped layout before it starts the game, since the test's own resource
 * folder begins empty. The tests get their slots from `add`, which puts them on the scene stage,
 * where the platform's finger can touch them.
 */
#include "widgets/obj_bag_item.h"

#include "support/game_test.h"

namespace bw::test {
namespace {

class ItemSlotTest : public GameTest {
protected:
    ItemSlotTest() {
        borrowShipped(dir, "obj_bag_item.tui");
        start();
    }

    // Passes on the null that `addTo` gives for an item with an empty id; the other calls in these
    // tests dereference the result at once.
    ItemSlot* add(ItemDetailParams item, ItemSlot::Actions actions = {}) {
        ItemSlot* slot = ItemSlot::addTo(ctx, platform.stage.scenes(), std::move(item), std::move(actions));
        if (slot) slot->setPosition({100, 100});
        return slot;
    }

    bool shows(ItemSlot& slot, std::string_view id) { return findTuiNode(slot, id)->isVisible; }
};

TEST_F(ItemSlotTest, ShowsQualityLevelAndCountAsTheItemHasThem) {
    EXPECT_EQ(add({""}), nullptr);
    const struct {
        const char* itemId;
        double count;
        bool tinted, backed, counted, levelled;
    } cases[] = {
        {"sword", 1, false, true, false, true},   // quality 1 has no tint
        {"0sword", 3, true, true, true, true},    // quality 0 a grey one
        {"4helm", 0, true, true, false, true},    // a count of 0 is one
        {"herb", 12, false, false, true, false},  // a card has neither tint nor background
        {"potion", -2, false, true, false, false},
    };
    for (const auto& [itemId, count, tinted, backed, counted, levelled] : cases) {
        ItemSlot& slot = *add({itemId, count});
        EXPECT_EQ(shows(slot, "sprQuality"), tinted) << itemId;
        EXPECT_EQ(shows(slot, "pnlBG"), backed) << itemId;
        EXPECT_EQ(shows(slot, "lblCount"), counted) << itemId;
        EXPECT_EQ(shows(slot, "lblLevel"), levelled) << itemId;
        // The counts 0 and -2 go in above, so this holds only if the slot raises them to 1.
        EXPECT_GE(slot.item().count, 1) << itemId;
        EXPECT_FALSE(shows(slot, "sprCheck"));
        slot.removeSelf();
    }
    ItemSlot& grey = *add({"0sword"});
    EXPECT_EQ(findTuiNode(grey, "sprQuality")->tint, cst::qualityColor(0));
    EXPECT_DOUBLE_EQ(findTuiNode(grey, "sprQuality")->alpha, 0.75);
}

TEST_F(ItemSlotTest, MoreThanTenUnitsMakeADragAndEveryLaterReleaseADrop) {
    int taps = 0, moves = 0, drops = 0;
    ItemSlot& slot = *add({"sword"}, {.onClick = [&](ItemSlot&) { ++taps; },
                                      .onHangUp = [&](ItemSlot&, Point) { ++moves; },
                                      .onDropped = [&](ItemSlot&, Point) { ++drops; }});
    const Point centre = slot.contentBounds().centre();
    // Ten units along both axes is still a tap, although the diagonal is about 14.1 long: the
    // limit counts for each axis by itself.
    platform.drag(centre, centre + Point{10, 10});
    platform.run(300ms);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(moves, 0);
    // One unit past the limit on a single axis is enough for a drag.
    platform.drag(centre, centre + Point{0, 11});
    platform.run(300ms);
    EXPECT_GT(moves, 0);
    EXPECT_EQ(drops, 1);
    platform.tap(centre);
    EXPECT_EQ(drops, 2) << "once dragged, it stays a drag";
    EXPECT_EQ(taps, 1);
}

}  // namespace
}  // namespace bw::test
