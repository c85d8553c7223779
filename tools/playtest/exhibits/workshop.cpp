/*
 * Lists the exhibits for the workshop scene and its dialogs. The helpers put the save into a state
 * worth showing, a full bench, a lack of cards or a high craft level, and an exhibit pairs one of
 * them with a scene or dialog. They work on the player's record and touch no screen.
 */
#include "playtest/exhibits/exhibits.h"

namespace bw::playtest {
namespace {

/// Every discipline open, five slots, and work at every stage: done, under way and not begun.
void busyBench(MgrGame& game) {
    RecPlayer& player = game.playerRec;
    // Starts at page 2, so page 1 is left as the save has it.
    for (int page = 2; page <= Skills::kPages; ++page) player.skills.setSkillPageUnlocked(page, true);
    // The slots are set before the four tasks below are added, so that there is room for them.
    player.crafting.setAvailabledTask(5);
    player.crafting.setCraftLevel(CraftType::misc, 2);
    player.crafting.incCraftExp(CraftType::swd);
    for (const int craftId : {7, 13, 4, 20}) player.crafting.newTask(craftId);
    game.playerRec.purse.setCoins(48250);
}

void lackMetal(MgrGame& game) {
    Bag& bag = game.playerRec.bag;
    // Leaves exactly one card: of six, five are removed. The bag must hold at least one for the
    // sum to make sense.
    bag.removeItemFromBagByItemId("card_metal_1", bag.getItemCountFromBag("card_metal_1") - 1);
}

/// A smith deep in the frost, with a bag of its cards: the recipe list at craft level 11.
void frostSmith(MgrGame& game) {
    RecPlayer& player = game.playerRec;
    player.level.setLevel(36);
    player.crafting.setCraftLevel(CraftType::swd, 11);
    // Four of each come on top of what the bag holds already.
    for (const char* card : {"card_metal_4", "card_fire_4", "card_jewel_4", "card_leather_4", "card_stone_3"})
        player.bag.addItemToBag(card, 4);
    game.playerRec.purse.setCoins(48250);
}

}  // namespace

Exhibits workshopExhibits() {
    const Exhibit scene = sceneExhibit("scn_craft");
    const Exhibit recipes = popupExhibit("pop_craft", "scn_craft", R"({"craftType":"swd"})");
    const Exhibit finished = popupExhibit("pop_craft_finish", "scn_craft", R"({"taskId":1})");
    return {
        scene,
        given("-busy", busyBench, scene),
        given(
            "-novice", [](MgrGame& game) { game.playerRec.level.setLevel(1); }, scene),
        recipes,
        given("-short", lackMetal, recipes),
        given("-frost", frostSmith, recipes),
        variant(recipes, "first",
                [](Driver& driver) {
                    for (int turn = 0; turn < 2; ++turn) {
                        driver.tap("btnPrev");
                        driver.wait(300ms);  // a button takes no second press sooner
                    }
                }),
        finished,
        given(
            "-best",
            [](MgrGame& game) {
                // This is a copy of the list, so the change below reaches the game only through
                // writeTask().
                auto tasks = game.playerRec.crafting.getTaskList();
                // Puts the quality digit 5 before the id of the item that the task's recipe
                // returns, as ids of equipment are written elsewhere in the exhibits.
                tasks.at(0).itemId = "5" + game.tables().craftData.at(tasks.at(0).craftId).return_item;
                game.playerRec.crafting.writeTask(tasks);
            },
            finished),
        given("", busyBench, popupExhibit("pop_speedup_crafting", "scn_craft", R"({"taskId":2})")),
        popupExhibit("pop_upgrade_craft", "scn_craft", R"({"craftType":"swd"})"),
        popupExhibit("pop_craft_levelup", "scn_craft", R"({"craftType":"bow"})"),
    };
}

}  // namespace bw::playtest
