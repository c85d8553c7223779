/*
 * Lists the exhibits for the finished stage, the item dialog, the properties and the level-up.
 * Several of them look for the item that strains a label most, by going through the bag or the
 * whole item table with the texts of the current language. The hall is arranged before an item
 * dialog opens over it, and a fixed wait follows the opening. The search for the longest
 * description also needs an item dialog open already, because it borrows the text style from
 * there.
 */
#include "common/ui/ui_label.h"
#include "playtest/exhibits/exhibits.h"
#include "playtest/screens.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace bw::playtest {
namespace {

/// One reward that brings three levels, and a skill point for each.
void gainThreeLevels(MgrGame& game) {
    // Sums what is missing from the current level and the whole of the next two. At level 10 with
    // 30 of 100 points that is 70, plus the exp of rows 11 and 12.
    Level& level = game.playerRec.level;
    double exp = level.getMaxExp() - level.getExp();
    for (int next = level.getLevel() + 1; next <= level.getLevel() + 2; ++next)
        exp += game.tables().dataModelData.at(next).exp;
    // Handed over in one call, so that the three levels come from a single gain and not from
    // three.
    level.addExp(exp);
}

/// The item dialog for the first bag cell whose item passes the test, over the hall.
Exhibit itemDialog(const std::string& name, const std::function<bool(const ItemRow&, RecPlayer&)>& wanted,
                   const std::string& given = "") {
    // Everything is captured by copy, the test included, because the exhibit runs long after this
    // function has returned.
    return {name, [=](Driver& driver) {
                sceneExhibit("scn_hall").arrange(driver);
                RecPlayer& player = driver.game().playerRec;
                // Goes into the bag before the search, which then finds it like any other cell. An
                // empty id adds nothing.
                if (!given.empty()) player.bag.addItemToBag(given, 1);
                // Pages count from 1, and the first one that getBag() does not return ends the
                // search.
                for (int page = 1; const auto cells = player.bag.getBag(page); ++page) {
                    for (const BagSlot& cell : *cells) {
                        const ItemRow* row = driver.game().items.findRow(cell.itemId);
                        // A cell whose id has no row in the item table is passed over, so the test
                        // gets a real row.
                        if (!row || !wanted(*row, player)) continue;
                        openPopup(driver, "pop_bag_item",
                                  {{"itemId", cell.itemId},
                                   {"count", cell.count},
                                   {"position", "bag"},
                                   {"bagPage", page},
                                   {"bagId", cell.id}});
                        driver.wait(700ms);
                        return;
                    }
                }
                // Reached only when no cell on any page passed. Throwing keeps a bare hall from
                // being taken for the dialog.
                throw Refused("the bag holds no such item");
            }};
}

/// The item whose name is longest in the player's language, at the quality whose word is longest: the one
/// that a name's label must hold.
std::string longestName(MgrGame& game) {
    std::string longest;
    std::size_t most = 0;
    for (const ItemRow& row : game.tables().itemsData) {
        // An item that cannot be worn goes through once, at quality 0 and under its plain id.
        // Equipment is tried at each quality, with the digit put before the id: quality 2 of "x"
        // is "2x".
        for (int quality = 0; quality <= (row.equip_type ? cst::kBestQuality : 0); ++quality) {
            const std::string id = row.equip_type ? std::to_string(quality) + row.id : row.id;
            const std::size_t length = game.items.getItemName(id).size();
            // The strict comparison keeps the first of several equals. Both values are set
            // together, so the id and its length cannot drift apart.
            if (length > most) std::tie(longest, most) = std::pair{id, length};
        }
    }
    return longest;
}

/// The item whose type line has the most letters in the player's language: the line that its count stands
/// beside.
std::string longestTypeLine(Driver& driver) {
    // Looks a key up below "itemdesc." and gives the size of its text, so the sums below measure
    // translated words and not keys.
    const auto words = [&](std::string_view key) {
        return driver.app().mgr_lang.getString(fmt::format("itemdesc.{}", key)).size();
    };
    std::string longest;
    std::size_t most = 0;
    for (const ItemRow& row : driver.game().tables().itemsData) {
        // Equipment adds up its type, its style and, if it takes both hands, that word too: sizes
        // 5, 4 and 6 make 15. The test of equip_type also guards the dereference. Other items have
        // a single word to measure.
        const std::size_t length =
            row.type == ItemType::equipment && row.equip_type
                ? words(nameOf(*row.equip_type)) + words(row.style) + (row.is_twohand ? words("twohand") : 0)
                : words(nameOf(row.item_type));
        if (length > most) std::tie(longest, most) = std::pair{row.id, length};
    }
    return longest;
}

/// The item whose description takes the most room in the player's language, at any quality, laid out as the
/// open item dialog lays out its own.
std::string longestDescription(Driver& driver) {
    // Needs pop_bag_item to be open, as the style is read from its description label. The cast is
    // to a reference, so a label of another class throws instead of giving null.
    const TextStyle style =
        dynamic_cast<OutlinedLabel&>(driver.node("layerMain/lblDesc")).textObject().style();
    MgrGame& game = driver.game();
    std::string longest;
    double most = 0;
    for (const ItemRow& row : game.tables().itemsData) {
        for (int quality = 0; quality <= (row.equip_type ? cst::kBestQuality : 0); ++quality) {
            const std::string id = row.equip_type ? std::to_string(quality) + row.id : row.id;
            // Measures the height as laid out, because two texts of equal length can break into
            // different numbers of lines.
            const double height =
                Text(driver.platform().fonts, game.items.getItemDesc(id), style).textSize().height;
            if (height > most) std::tie(longest, most) = std::pair{id, height};
        }
    }
    return longest;
}

}  // namespace

Exhibits resultExhibits() {
    const Exhibit victory = sceneExhibit("scn_stage_finished", R"({"monsterId":"mother_morel","stageId":5})");
    // equip_type is tested first, since worn() is asked with its value. What passes is a bag item
    // of a kind that the player already wears.
    const auto wornSlot = [](const ItemRow& row, RecPlayer& player) {
        return row.equip_type && player.equipment.worn(*row.equip_type) != nullptr;
    };
    return {
        victory,
        variant(victory, "picked", [](Driver& driver) { driver.wait(2s); }),
        {"scn_stage_finished-full",
         [victory](Driver& driver) {
             // Puts six qualities of every piece of equipment into the bag, with ids from "0" to
             // "5" before the row's own. The scene is arranged only afterwards, so it starts with
             // the bag in this state.
             Bag& bag = driver.game().playerRec.bag;
             for (const ItemRow& row : driver.game().tables().itemsData) {
                 for (int quality = 0; row.equip_type && quality <= 5; ++quality)
                     bag.addItemToBag(std::to_string(quality) + row.id, 1);
             }
             victory.arrange(driver);
             driver.wait(1s);
         }},
        {"scn_stage_finished-reward",
         sceneExhibit("scn_stage_finished", R"({"monsterId":"big_drip","stageId":1,"reward":"card_metal_1",
                                                "craftLevel":1})")
             .arrange},
        itemDialog("pop_bag_item", wornSlot),
        itemDialog("pop_bag_item-potion", [](const ItemRow& row, RecPlayer&) { return row.useable; }),
        itemDialog(
            "pop_bag_item-scroll",
            [](const ItemRow& row, RecPlayer&) { return row.type == ItemType::scroll; }, "scroll_ring_1"),
        {"pop_bag_item-longest",
         [](Driver& driver) {
             sceneExhibit("scn_hall").arrange(driver);
             // Searches the item table, not the bag, so the dialog gets no bag page or cell to go
             // with the item.
             openPopup(driver, "pop_bag_item",
                       {{"itemId", longestName(driver.game())}, {"position", "craft"}});
             driver.wait(700ms);
         }},
        {"pop_bag_item-widest",
         [](Driver& driver) {
             sceneExhibit("scn_hall").arrange(driver);
             // The count of four digits stands beside the longest type line, which puts both to
             // the test at once.
             openPopup(driver, "pop_bag_item",
                       {{"itemId", longestTypeLine(driver)}, {"count", 9999}, {"position", "craft"}});
             driver.wait(700ms);
         }},
        {"pop_bag_item-longdesc",
         [](Driver& driver) {
             sceneExhibit("scn_hall").arrange(driver);
             Equipment& equipment = driver.game().playerRec.equipment;
             // Opened only to have a description label on the screen for the search that follows.
             // The item in hand serves as well as any other.
             openPopup(driver, "pop_bag_item", {{"itemId", equipment.getEquipHand()}, {"position", "craft"}});
             const std::string itemId = longestDescription(driver);
             // Closed once the style has been read and the item found, so that the next opening
             // shows the found item in a fresh dialog.
             driver.app().mgr_popup.unloadScene("pop_bag_item");
             // Worn as well, so that the panel beside it must hold the same.
             if (const auto data = driver.game().items.getItemData(itemId); data && data->equip_type)
                 equipment.setEquip(*data->equip_type, itemId);
             openPopup(driver, "pop_bag_item", {{"itemId", itemId}, {"position", "craft"}});
             driver.wait(700ms);
         }},
        {"pop_bag_item-worn",
         [](Driver& driver) {
             sceneExhibit("scn_hall").arrange(driver);
             // The hand item is opened from its worn place, with the position spelt "equiped"
             // here.
             const std::string worn = driver.game().playerRec.equipment.getEquipHand();
             openPopup(driver, "pop_bag_item", {{"itemId", worn}, {"position", "equiped"}});
             driver.wait(700ms);
         }},
        popupExhibit("pop_properties", "scn_hall"),
        popupExhibit("pop_levelup", "scn_hall"),
        given("-three", gainThreeLevels, popupExhibit("pop_levelup", "scn_hall")),
    };
}

}  // namespace bw::playtest
