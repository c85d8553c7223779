/*
 * Arranges the bag, the sale, the item pickers and the reward for time spent away. Most pictures
 * open a popup over the hall and then tap or drag in it; the others change the save first, because
 * the screen is to open on the changed values. The changes are made only when a picture is
 * arranged, on the game of the driver that is passed in.
 */
#include "playtest/exhibits/exhibits.h"

namespace bw::playtest {
namespace {

/// A stamp of ten minutes ago, as the game leaves one when it is put away.
Exhibit idleReward(const std::string& suffix, const std::function<void(MgrGame&)>& more) {
    return {"scn_suspend" + suffix, [=](Driver& driver) {
                MgrGame& game = driver.game();
                // The stamp is in seconds, so 600 is ten minutes. It is set before `more` runs,
                // which lets an exhibit put its own stamp in its place.
                game.values.set("last_suspend_time", game.getTimeStamp() - 600);
                more(game);
                sceneExhibit("scn_suspend").arrange(driver);
                driver.wait(1s);
            }};
}

/// A hero near the end, in the foundry's plate, with the last grades of cards and potions.
void nearTheEnd(MgrGame& game) {
    RecPlayer& player = game.playerRec;
    player.level.setLevel(48);
    // The pages are emptied before anything is added; done later, this would wipe out the new
    // items too.
    for (int page = 1; page <= cst::BAG_PAGECOUNT; ++page) game.values.set(Bag::listName(page), "");
    for (const char* worn : {"3helm_7", "4mail_7", "2greaves_7", "5shield_7", "4sword_14", "3cape_7",
                             "2boots_7", "5ring_7", "1amulet_6"})
        player.equipment.equip(worn);
    for (const char* kept :
         {"potion_hp_5", "potion_mp_5", "card_metal_5", "card_fire_5", "card_jewel_5", "card_cloth_5",
          "card_leather_5", "card_wood_5", "card_stone_5", "card_herb_5", "card_herb_4"})
        player.bag.addItemToBag(kept, 7);
    for (const char* found : {"scroll_amulet_7", "relic_9", "3bow_13", "2staff_14"})
        player.bag.addItemToBag(found, 1);
}

}  // namespace

Exhibits bagExhibits() {
    const Exhibit bag = popupExhibit("pop_bag", "scn_hall");
    const Exhibit sell = popupExhibit("pop_sell", "scn_hall");
    return {
        bag,
        given("-late", nearTheEnd, bag),
        variant(bag, "locked",
                [](Driver& driver) {
                    // A button takes a second tap only after a guard time, hence the pause between
                    // the two. The last tap needs none, as variant() waits after it.
                    driver.tap("btnNext");
                    driver.wait(300ms);
                    driver.tap("btnNext");
                }),
        variant(bag, "dragging",
                [](Driver& driver) {
                    // Held over the hand's slot, not yet let go.
                    Stage& stage = driver.platform().stage;
                    // Driver::drag() would let go at the end, so the touch is sent by hand and
                    // never ended. It is still down while variant() waits and when the picture is
                    // taken.
                    const Point from = driver.node("layerBag/cell5").localToContent();
                    const Point to = driver.node("layerHand").localToContent() + Point{4, 3};
                    stage.touch(TouchPhase::began, from);
                    for (int step = 1; step <= 8; ++step) {
                        driver.platform().step();
                        // Dividing by 8.0 keeps the fraction: the first move goes an eighth of the
                        // way, 0.125, and the eighth ends exactly at `to`.
                        stage.touch(TouchPhase::moved, from + (to - from) * (step / 8.0));
                    }
                }),
        sell,
        variant(sell, "marked",
                [](Driver& driver) {
                    // Three different cells are tapped one after another, and variant() adds its
                    // own wait after the last pause.
                    for (const char* cell : {"cell3", "cell4", "cell8"}) {
                        driver.tap(std::string("layerBag/") + cell);
                        driver.wait(300ms);
                    }
                }),
        popupExhibit("pop_unlock_morebag", "scn_hall", R"({"currentPage":3})"),
        popupExhibit("pop_select_baritem", "scn_hall"),
        {"pop_select_baritem-none",
         [](Driver& driver) {
             // Every page is emptied before the hall is entered, so that the popup finds nothing
             // to offer.
             for (int page = 1; page <= cst::BAG_PAGECOUNT; ++page)
                 driver.game().values.set(Bag::listName(page), "");
             popupExhibit("pop_select_baritem", "scn_hall").arrange(driver);
         }},
        idleReward("", [](MgrGame&) {}),
        idleReward("-levelup",
                   [](MgrGame& game) {
                       game.playerRec.level.setLevel(3);
                       // Replaces the stamp of ten minutes ago with one of 86400 seconds, a whole
                       // day.
                       game.values.set("last_suspend_time", game.getTimeStamp() - 24 * 3600);
                   }),
        idleReward("-crafted",
                   [](MgrGame& game) {
                       // The task has to exist before it can be marked complete, and both are done
                       // before the scene opens.
                       game.playerRec.crafting.newTask(1);
                       game.playerRec.crafting.setTaskComplete(1);
                   }),
    };
}

}  // namespace bw::playtest
