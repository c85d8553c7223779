/*
 * Chooses what the hero should wear, learn, sell or pay for, and makes the touches that do it. The
 * const methods only read the game; inBag, openCell and inSell act on their answers. inBag tries
 * its errands in a fixed order, each behind once(), and closes the bag when none is left.
 * clutter() serves twice: it helps decide whether the sale is opened, and inSell marks the cells
 * it returns. Page turns are counted from page 1, so a dialog must show its first page when the
 * counting starts.
 */
#include "playtest/campaign_guest.h"

#include "state/cst.h"

#include <fmt/core.h>

namespace bw::playtest {
namespace {

constexpr int kFreeCellsWanted = 4;  ///< Fewer, and the bag is cleared out.

/// The weight of each stat in the hero's score, per point of it.
constexpr std::pair<ItemAttr, double> kWorth[] = {
    {ItemAttr::atk, 3},       {ItemAttr::long_atk, 3},   {ItemAttr::spell_atk, 3},  {ItemAttr::hp, 0.5},
    {ItemAttr::mp, 0.5},      {ItemAttr::hp_recover, 2}, {ItemAttr::mp_recover, 1}, {ItemAttr::hp_stolen, 2},
    {ItemAttr::mp_stolen, 1}, {ItemAttr::block, 150},    {ItemAttr::critical, 150}, {ItemAttr::dodge, 150},
    {ItemAttr::speed, 40},    {ItemAttr::jump, 5},
};

// Every page but 2 and 3 falls to atk, page 1 among them.
ItemAttr pageAttack(int page) {
    switch (page) {
    case 2: return ItemAttr::long_atk;
    case 3: return ItemAttr::spell_atk;
    default: return ItemAttr::atk;
    }
}

}  // namespace

// A weighted sum over kWorth. A piece with 10 atk and 20 hp is worth 2 * 3 * 10 + 0.5 * 20 = 70 on
// page 1, but 3 * 10 + 10 = 40 on page 2, where long_atk is doubled instead.
double pieceWorth(const Items& items, std::string_view itemId, int page) {
    if (itemId.empty()) return 0;
    double worth = 0;
    for (const auto& [attribute, weight] : kWorth) {
        // The page's attack strikes twice: in the plain blows of its weapon, and in every skill of the page.
        const double counted = attribute == pageAttack(page) ? 2 * weight : weight;
        worth += counted * items.getItemAttr(itemId, attribute);
    }
    return worth;
}

std::optional<std::string> betterPiece(const MgrGame& game, const std::vector<std::string>& candidates) {
    const Equipment& equipment = game.playerRec.equipment;
    const int page = game.playerRec.skills.getSkillPage();
    std::optional<std::string> best;
    // Starting from 0 with a strict comparison means that a piece merely equal to the worn one is
    // never chosen, so two equal pieces cannot be swapped for ever. Gains compete across slots: 12
    // over an empty slot beats 50 against 40.
    double bestGain = 0;
    for (const std::string& id : candidates) {
        const auto data = game.items.getItemData(id);
        if (!data || !data->equip_type || !equipment.canEquip(id)) continue;
        const double gain = pieceWorth(game.items, id, page) -
                            pieceWorth(game.items, equipment.getEquip(*data->equip_type), page);
        if (gain > bestGain) {
            bestGain = gain;
            best = id;
        }
    }
    return best;
}

double CampaignGuest::worth(std::string_view itemId) const {
    return pieceWorth(game().items, itemId, hero().skills.getSkillPage());
}

std::vector<std::pair<int, BagSlot>> CampaignGuest::bagCells() const {
    std::vector<std::pair<int, BagSlot>> cells;
    // The loop ends at the first page number for which getBag has nothing. The cells are copied
    // into the list, so callers can go on using it while their touches change the bag.
    for (int page = 1; const auto stacks = hero().bag.getBag(page); ++page) {
        for (const BagSlot& cell : *stacks)
            if (!cell.empty()) cells.emplace_back(page, cell);
    }
    return cells;
}

std::optional<std::string> CampaignGuest::bagPiece() const {
    std::vector<std::string> ids;
    for (const auto& [page, cell] : bagCells()) ids.push_back(cell.itemId);
    return betterPiece(game(), ids);
}

std::optional<std::string> CampaignGuest::scrollToLearn() const {
    for (const auto& [page, cell] : bagCells()) {
        const ItemRow* row = game().items.findRow(cell.itemId);
        if (row && row->type == ItemType::scroll && !learned(row->craft) &&
            row->level <= hero().crafting.getCraftLevel(CraftType::misc))
            return cell.itemId;
    }
    return std::nullopt;
}

bool CampaignGuest::learned(int craftId) const {
    const auto recipes = hero().crafting.learnedRecipes();
    return std::ranges::find(recipes, craftId) != recipes.end();
}

// With 3 free cells the sale is wanted, with 4 it is not. Without something to sell it would be
// opened for nothing.
bool CampaignGuest::bagCluttered() const {
    return hero().bag.getBagEmptyCount() < kFreeCellsWanted && !clutter().empty();
}

std::optional<std::pair<int, double>> CampaignGuest::lockedPage() const {
    for (int page = 2; page <= cst::BAG_PAGECOUNT; ++page) {
        if (hero().bag.getListUnlocked(Bag::listName(page))) continue;
        const std::string price = game().values.getString(fmt::format("bag{}_unlocked_price", page));
        const auto coin = price.find("coin:");
        return std::pair{page, coin == std::string::npos ? 0.0 : std::stod(price.substr(coin + 5))};
    }
    return std::nullopt;
}

// A page priced at 500 coins is bought only from 1500 on, which leaves money for the workshop.
bool CampaignGuest::bagPageAffordable() const {
    const auto locked = lockedPage();
    return locked && hero().purse.getCoins() >= kRichForBag * locked->second;
}

// Each pair is a page and the cell's id on it, in rising page order, which inSell relies on.
std::vector<std::pair<int, int>> CampaignGuest::clutter() const {
    std::vector<std::pair<int, int>> cells;
    std::set<std::string> stacked;
    for (const auto& [page, cell] : bagCells()) {
        const auto data = game().items.getItemData(cell.itemId);
        if (!data || !data->discardable) continue;
        bool junk = false;
        if (data->equip_type) {
            const std::string worn = hero().equipment.getEquip(*data->equip_type);
            // The level test comes first, so a piece for a later level is kept although canEquip
            // may refuse it today. A piece worth exactly as much as the worn one is junk.
            junk = data->level <= hero().level.getLevel() &&
                   (!hero().equipment.canEquip(cell.itemId) || worth(cell.itemId) <= worth(worn));
        } else if (data->item_type == ItemKind::food) {
            junk = true;
        } else if (data->type == ItemType::scroll && learned(data->craft)) {
            junk = true;
        } else {
            // insert() reports false for an id seen before: the first stack stays and later ones
            // go. Scrolls not yet learned also end up here.
            junk = !stacked.insert(cell.itemId).second;
        }
        if (junk) cells.emplace_back(page, cell.id);
    }
    return cells;
}

void CampaignGuest::inBag() {
    doing("in the bag");
    // once() uses the errand up even when openCell fails, so control moves on to the next errand
    // instead of trying the same piece again.
    if (const auto piece = bagPiece(); piece && once("equip " + *piece)) {
        if (openCell(*piece, "btnEquip")) return;
    }
    if (const auto scroll = scrollToLearn(); scroll && once("learn " + *scroll)) {
        if (openCell(*scroll, "btnLearn")) return;
    }
    if (bagCluttered() && once("sell")) return press("pop_bag/btnSell");
    if (bagPageAffordable() && once("bag page")) {
        const int page = lockedPage()->first;
        // Page 3 is two presses from the first.
        for (int turn = 0; turn < page - 1; ++turn) press("pop_bag/btnNext");
        return press("pop_bag/btnUnlock");
    }
    close("pop_bag");
}

bool CampaignGuest::openCell(const std::string& itemId, const std::string& button) {
    for (const auto& [page, cell] : bagCells()) {
        if (cell.itemId != itemId) continue;
        for (int turn = 0; turn < page - 1; ++turn) press("pop_bag/btnNext");
        const std::string path = "pop_bag/cell" + std::to_string(cell.id);
        if (!canTap(path)) return false;
        press(path);
        const std::string wanted = "pop_bag_item/" + button;
        // Without the wanted button the item's dialog is closed, and the errand still counts as
        // done.
        if (topPopup() == "pop_bag_item") press(canTap(wanted) ? wanted : "pop_bag_item/btnClose");
        // Turns back to page 1 for the next count; pressIfThere, because the button may no longer
        // be on screen.
        for (int turn = 0; turn < page - 1; ++turn) pressIfThere("pop_bag/btnPrev");
        return true;
    }
    return false;
}

void CampaignGuest::inSell() {
    doing("selling");
    const auto junk = clutter();
    int marked = 0, shown = 1;
    for (const auto& [page, cell] : junk) {
        // shown carries over from cell to cell and only grows: junk on pages 1 and 3 takes two
        // presses in all.
        for (; shown < page; ++shown) press("pop_sell/btnNext");
        const std::string path = "pop_sell/cell" + std::to_string(cell);
        if (canTap(path)) {
            press(path);
            ++marked;
        }
    }
    if (marked > 0 && canTap("pop_sell/btnSell")) press("pop_sell/btnSell");
    // The sale may have closed the dialog already.
    if (topPopup() == "pop_sell") close("pop_sell");
}

}  // namespace bw::playtest
