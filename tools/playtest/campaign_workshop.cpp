/*
 * Decides which card a scripted campaign player makes, practises or hunts for in the workshop, and
 * taps the matching buttons. The const methods rank recipes by what they would improve, then by
 * what would raise a discipline, checking coins, bag and free slots against the hero's current
 * state. workshopCalls tells whether a visit pays; inWorkshop then takes one step per call, and
 * inRecipes acts in the popup that step opens. The two share hunting_, the material to look up,
 * and hunts_, the number of hunts begun. inRecipes works the choice out again, so its order of
 * preference has to match that of inWorkshop.
 */
#include "playtest/campaign_guest.h"

#include "common/ui/list_view.h"
#include "state/item_list.h"
#include "widgets/obj_bag_item.h"

#include <ranges>

namespace bw::playtest {
namespace {

constexpr double kPractiseRich =
    2;  ///< Times a recipe's fee that the purse must hold to make it for practice.
/// Hunts for a missing card between two tries of the stage that beat the hero, or between two stages won;
/// a card that will not drop is then waited for on the way.
constexpr int kMostHunts = 3;

}  // namespace

std::vector<const Discipline*> CampaignGuest::openDisciplines() const {
    std::vector<const Discipline*> open;
    for (const Discipline& d : kDisciplines)
        if (hero().skills.getSkillPageUnlocked(d.skillPage)) open.push_back(&d);
    return open;
}

// An unknown type or level gives an empty list. Recipes of the type misc must have been learned;
// those of the other types count at once. The pointers lead into the tables, so they hold as long
// as the tables do.
std::vector<const CraftRow*> CampaignGuest::recipesAt(CraftType type, int level) const {
    std::vector<const CraftRow*> recipes;
    const auto index = tables().craftIndexData.find(type);
    if (index == tables().craftIndexData.end()) return recipes;
    const auto ids = index->second.find(level);
    if (ids == index->second.end()) return recipes;
    for (const int id : ids->second)
        if (type != CraftType::misc || learned(id)) recipes.push_back(&tables().craftData.at(id));
    return recipes;
}

const Discipline& CampaignGuest::pageDiscipline() const {
    for (const Discipline& d : kDisciplines)
        if (d.skillPage == wantedPage() && d.type != CraftType::misc) return d;
    return kDisciplines.front();
}

// Practice follows the wanted skill page once that page is unlocked, and until then the page the
// hero has now.
const Discipline& CampaignGuest::practisedDiscipline() const {
    return hero().skills.getSkillPageUnlocked(wantedPage()) ? pageDiscipline() : discipline();
}

const Discipline& CampaignGuest::discipline() const {
    const int page = hero().skills.getSkillPage();
    for (const Discipline& d : kDisciplines)
        if (d.skillPage == page && d.type != CraftType::misc) return d;
    return kDisciplines[0];
}

std::string CampaignGuest::panelOf(CraftType type) {
    return std::string(disciplineOf(type).layer);
}

// The comparison is signed, so a task list longer than the usable slots simply means that no slot
// is free.
bool CampaignGuest::slotFree() const {
    return std::ssize(hero().crafting.getTaskList()) < hero().crafting.getAvailabledTask();
}

bool CampaignGuest::finishedTask() const {
    return hero().crafting.getFinishedTaskCount() > 0;
}

// The new piece must beat what is worn, what lies in the bag and what is already being made for
// the same equip type. With 10 worn, 14 in the bag and 12 in the making, a piece worth 14 is
// refused and one worth 15 is wanted.
bool CampaignGuest::wouldImprove(const std::string& itemId) const {
    const auto data = game().items.getItemData(itemId);
    if (!data || !data->equip_type || !hero().equipment.canEquip(itemId)) return false;
    double best = worth(hero().equipment.getEquip(*data->equip_type));
    for (const auto& [page, cell] : bagCells()) {
        const auto other = game().items.getItemData(cell.itemId);
        if (other && other->equip_type == data->equip_type && hero().equipment.canEquip(cell.itemId))
            best = std::max(best, worth(cell.itemId));
    }
    // Without the running tasks, the same piece would be started again in the next free slot,
    // since it reaches neither the bag nor the hero before it is done.
    for (const CraftTask& task : hero().crafting.getTaskList()) {
        const auto made = game().items.getItemData(tables().craftData.at(task.craftId).return_item);
        if (made && made->equip_type == data->equip_type) best = std::max(best, worth(made->id));
    }
    return worth(itemId) > best;
}

std::vector<const CraftRow*> CampaignGuest::wantedRecipes() const {
    std::vector<const CraftRow*> wanted;
    for (const Discipline* d : openDisciplines()) {
        for (int level = 1; level <= hero().crafting.getCraftLevel(d->type); ++level) {
            for (const CraftRow* recipe : recipesAt(d->type, level))
                if (wouldImprove(recipe->return_item)) wanted.push_back(recipe);
        }
    }
    // The best piece comes first. The sort is stable, so pieces of equal worth keep the order of
    // their disciplines and, within one, the lower level first.
    std::ranges::stable_sort(wanted, [&](const CraftRow* a, const CraftRow* b) {
        return worth(a->return_item) > worth(b->return_item);
    });
    return wanted;
}

bool CampaignGuest::canStart(const CraftRow& recipe) const {
    return hero().purse.getCoins() >= recipe.price && hero().bag.holds(recipe.items);
}

// Takes the best piece that can be paid for now, not the best one overall: a dearer recipe that
// lacks a material does not hold up the next.
const CraftRow* CampaignGuest::recipeToStart() const {
    if (!slotFree()) return nullptr;
    for (const CraftRow* recipe : wantedRecipes())
        if (canStart(*recipe)) return recipe;
    return nullptr;
}

const CraftRow* CampaignGuest::recipeToPractise() const {
    if (!slotFree()) return nullptr;
    const CraftRow* cheapest = nullptr;
    for (const CraftRow* recipe : practiceRecipes()) {
        // practiceRecipes lists one discipline after the other, so a change of type after a hit
        // means that the first discipline is through. Going on would let a cheaper recipe of the
        // second win, although the first was to have its turn.
        if (cheapest && recipe->craft_type != cheapest->craft_type) break;
        // Coins stay for what would improve the hero.
        if (!canStart(*recipe) || hero().purse.getCoins() < kPractiseRich * recipe->price) continue;
        if (!cheapest || recipe->price < cheapest->price) cheapest = recipe;
    }
    return cheapest;
}

std::vector<const CraftRow*> CampaignGuest::practiceRecipes() const {
    const Discipline& own = practisedDiscipline();
    std::array<const Discipline*, 2> order{&own, &disciplineOf(CraftType::misc)};
    // The discipline with fewer running tasks goes first, which spreads the slots over both. With
    // one task of its own and none of misc, misc leads; at one each, the hero's own discipline
    // stays in front.
    if (tasksOf(order[1]->type) < tasksOf(order[0]->type)) std::swap(order[0], order[1]);
    std::vector<const CraftRow*> recipes;
    for (const Discipline* d : order) {
        // A negative figure for the next level leaves the discipline out, as does a locked skill
        // page.
        if (!hero().skills.getSkillPageUnlocked(d->skillPage) ||
            hero().crafting.getCraftNextLevelExp(d->type) < 0)
            continue;
        // Only recipes of the current level serve as practice, while wantedRecipes looks through
        // the lower levels as well.
        std::vector<const CraftRow*> atLevel = recipesAt(d->type, hero().crafting.getCraftLevel(d->type));
        // One that can be started comes first.
        std::stable_partition(atLevel.begin(), atLevel.end(),
                              [&](const CraftRow* recipe) { return canStart(*recipe); });
        recipes.insert(recipes.end(), atLevel.begin(), atLevel.end());
    }
    return recipes;
}

// The projection turns a task into the craft type of its recipe, and count compares that with the
// type asked for.
int CampaignGuest::tasksOf(CraftType type) const {
    return static_cast<int>(
        std::ranges::count(hero().crafting.getTaskList(), type, [&](const CraftTask& task) {
            return tables().craftData.at(task.craftId).craft_type;
        }));
}

// Finds the first recipe that lacks a material with a known stage, and returns both. With a type
// given, recipes of other types are passed over, which inRecipes needs because its popup shows one
// type at a time.
std::optional<std::pair<const CraftRow*, std::string>>
CampaignGuest::recipeToHunt(std::optional<CraftType> type) const {
    // What would improve the hero first, then what would raise a discipline that stands still.
    std::vector<const CraftRow*> recipes = wantedRecipes();
    std::ranges::copy(practiceRecipes(), std::back_inserter(recipes));
    for (const CraftRow* recipe : recipes) {
        if (type && recipe->craft_type != *type) continue;
        // A recipe whose fee is out of reach would stay unmade even with the material found.
        if (hero().purse.getCoins() < recipe->price) continue;
        for (const ItemListEntry& material : recipe->items) {
            // A need of 3 with 3 in the bag is met; with 2 the material is hunted. An entry
            // without a count needs nothing. A material that no stage yields is passed over too,
            // and the next one of the same recipe gets its chance.
            if (hero().bag.getItemCountFromBag(material.itemId) >= material.count.value_or(0)) continue;
            if (hero().progress.getLowestStageByItem(material.itemId))
                return std::pair{recipe, material.itemId};
        }
    }
    return std::nullopt;
}

// A hunt needs a reason, either a defeat at the best stage or a discipline with no task running.
// It also gives way to a recipe that can be started and to a piece from bagPiece, and it ends at
// kMostHunts.
bool CampaignGuest::wantsHunt() const {
    const int best = hero().progress.getBestStage();
    const bool idle = tasksOf(practisedDiscipline().type) == 0 || tasksOf(CraftType::misc) == 0;
    return (defeatsInARow(best) > 0 || idle) && hunts_ < kMostHunts && !recipeToStart() && !bagPiece() &&
           recipeToHunt();
}

bool CampaignGuest::craftSlotAffordable() const {
    const int slots = hero().crafting.getAvailabledTask();
    return slots < Crafting::kTaskSlots && hero().purse.getCoins() >= kRichForBag * slotPrice(slots);
}

double CampaignGuest::slotPrice(int usable) const {
    const ItemList prices = parseItemList(game().values.getString("craft_task_add_price"));
    // The price entries are numbered one below the usable slots: with 2 slots usable, the entry
    // with id 1 holds the price of the third.
    const auto entry = std::ranges::find(prices, usable - 1, &ItemListEntry::id);
    // An infinite price makes the comparison in craftSlotAffordable fail, so a slot with no entry,
    // or one sold for something other than coins, is not bought.
    if (entry == prices.end() || entry->itemId != "coin") return std::numeric_limits<double>::infinity();
    return entry->count.value_or(0);
}

// Mirrors the steps of inWorkshop, so that a visit finds something to do. Buying a slot is left
// out: it happens during a visit but is no reason for one.
bool CampaignGuest::workshopCalls() const {
    return (finishedTask() && hero().bag.getBagEmptyCount() > 0) || recipeToStart() || wantsHunt() ||
           recipeToPractise();
}

// Does one thing and returns, since a press can change the screen and the state that the later
// checks read. Finished tasks come first because collecting them frees slots, and leaving comes
// last.
void CampaignGuest::inWorkshop() {
    doing("in the workshop");
    if (keeperComing()) return;
    const auto tasks = hero().crafting.getTaskList();
    for (int slot = 1; slot <= std::ssize(tasks); ++slot) {
        const std::string path = "layerItem" + std::to_string(slot) + "/btnFinished";
        // What a task made needs a free cell; without one, the bag is cleared out first.
        if (hero().crafting.timeLeft(tasks[slot - 1]) <= 0 && canTap(path) &&
            hero().bag.getBagEmptyCount() > 0)
            return press(path);
    }
    // While the tour runs, this branch returns in both cases, so the player's own plans below wait
    // until it is over.
    if (tourRuns()) {
        if (once("build")) return press(std::string(discipline().layer) + "/btnBuild");
        return wait(500ms);
    }
    // The recipe's id is part of the key, so that one recipe's turn does not use up that of
    // another.
    if (const CraftRow* recipe = recipeToStart(); recipe && once("build " + std::to_string(recipe->id)))
        return press(panelOf(recipe->craft_type) + "/btnBuild");
    // recipeToStart is asked again because the step above also falls through when its key is
    // spent. inRecipes would then prefer the recipe to start over the one to practise, and might
    // find itself in the wrong panel.
    if (const CraftRow* recipe = recipeToPractise();
        recipe && !recipeToStart() && once("practise " + std::to_string(recipe->id)))
        return press(panelOf(recipe->craft_type) + "/btnBuild");
    if (wantsHunt() && once("hunt")) {
        // wantsHunt has just found recipeToHunt filled, and nothing has changed since, so there is
        // a value to take. The material is kept in hunting_, which tells inRecipes to look up its
        // source instead of practising.
        const auto [recipe, material] = *recipeToHunt();
        hunting_ = material;
        ++hunts_;
        return press(panelOf(recipe->craft_type) + "/btnBuild");
    }
    // The slot on sale is the one after the last usable: with 2 usable, the button is
    // layerItem3/btnAdd. If it is not there, the visit ends with btnBack.
    if (craftSlotAffordable() && once("slot")) {
        const std::string add =
            "layerItem" + std::to_string(hero().crafting.getAvailabledTask() + 1) + "/btnAdd";
        if (pressIfThere(add)) return;
    }
    press("btnBack");
}

// Gives null while the popup is closed. If the popup holds several lists, the last one visited
// wins.
ListView* CampaignGuest::recipeList() {
    ListView* list = nullptr;
    Node* popup = driver().find("pop_craft");
    if (!popup) return nullptr;
    visitTree(*popup, [&](Node& node) {
        if (auto* found = dynamic_cast<ListView*>(&node)) list = found;
    });
    return list;
}

// Rows count from 1. A row is known by the item in its layerReturn, not by its position, so the
// order of the list does not matter.
ListRow* CampaignGuest::rowMaking(ListView& list, const std::string& itemId) {
    for (int index = 1; index <= list.count(); ++index) {
        ItemSlot* made = nullptr;
        visitTree(list.row(index).tui().node("layerReturn"), [&](Node& node) {
            if (auto* slot = dynamic_cast<ItemSlot*>(&node)) made = slot;
        });
        if (made && made->itemId() == itemId) return &list.row(index);
    }
    return nullptr;
}

// Settles on one recipe and on what to do with its row: press btnGo to make it, or tap the cell of
// a missing material. A recipe to make takes precedence over a hunt. If nothing fits the panel
// shown, the popup is closed.
void CampaignGuest::inRecipes() {
    doing("choosing a recipe");
    wait(200ms);
    ListView* list = recipeList();
    if (!list) fail("no recipe list");
    // The keeper's second lesson at the anvil is the hunt for a missing card.
    const bool keeperHunts = tourRuns() && !hero().crafting.getTaskList().empty();
    const CraftRow* recipe = keeperHunts ? nullptr : recipeToStart();
    if (!recipe && !keeperHunts && !hunting_) recipe = recipeToPractise();
    // A recipe of another type is not in this popup, and looking for it would end in the failure
    // below.
    if (recipe && recipe->craft_type != shownType()) recipe = nullptr;
    std::optional<std::string> hunt = hunting_;
    const CraftRow* huntedRecipe = nullptr;
    if (!recipe && tourRuns()) {
        // Whatever the bag holds, the lesson is the source of a material.
        if (const auto tutorial = recipeToHunt(shownType())) {
            hunt = tutorial->second;
            huntedRecipe = tutorial->first;
        } else if (const CraftRow* first = firstRecipe(); first && !first->items.empty()) {
            hunt = first->items.front().itemId;
            huntedRecipe = first;
        }
    } else if (!recipe && hunt) {
        if (const auto planned = recipeToHunt(shownType())) huntedRecipe = planned->first;
    }
    const CraftRow* shown = recipe ? recipe : huntedRecipe;
    if (!shown) return close("pop_craft");
    // The page must be turned before the search, as rowMaking sees only the rows now in the list.
    turnRecipePages(shown->level);
    // The workbench's list fills one learned recipe a frame.
    ListRow* row = nullptr;
    until(
        [&] {
            // The list is fetched anew at each try, so that list and row belong together when they
            // are used after the wait.
            list = recipeList();
            row = list ? rowMaking(*list, shown->return_item) : nullptr;
            return row != nullptr;
        },
        2s);
    if (!row) fail("the recipe for " + shown->return_item + " is not listed");
    if (recipe) {
        reachInList(*list, row->tui().node("btnGo"));
        return;
    }
    // Cells count from 1 and materials from 0: the second material, items[1], sits in layerItem2.
    for (int cell = 1; cell <= std::ssize(huntedRecipe->items); ++cell) {
        if (huntedRecipe->items[cell - 1].itemId != *hunt) continue;
        TuiNode& place = row->tui().node("layerItem" + std::to_string(cell));
        Node* slot = nullptr;
        visitTree(place, [&](Node& node) {
            if (!slot && dynamic_cast<ItemSlot*>(&node)) slot = &node;
        });
        if (!slot) fail("no cell for " + *hunt);
        reachInList(*list, *slot);
        // The hunt is cleared only once its cell has been reached; left set, it would keep the
        // next visit to the popup from practising.
        hunting_.reset();
        return;
    }
    close("pop_craft");
}

// The empty checks come before begin() and front(), which must not be used on an empty container.
const CraftRow* CampaignGuest::firstRecipe() const {
    const auto index = tables().craftIndexData.find(discipline().type);
    if (index == tables().craftIndexData.end() || index->second.empty() ||
        index->second.begin()->second.empty())
        return nullptr;
    return &tables().craftData.at(index->second.begin()->second.front());
}

// The popup's type is read from its title, compared with the discipline names in the app's current
// language. An unknown title counts as the hero's own discipline.
CraftType CampaignGuest::shownType() {
    const std::string title = driver().text("pop_craft/lblTitle");
    for (const Discipline& d : kDisciplines)
        if (disciplineName(driver().app(), d.type) == title) return d.type;
    return discipline().type;
}

// The label is read again after each press. From page 4 to level 2 that makes two presses of
// btnPrev. It gives up after kTurns presses, or at once when the label shows no number.
void CampaignGuest::turnRecipePages(int level) {
    for (int turn = 0; turn < kTurns; ++turn) {
        const std::string page = driver().text("pop_craft/lblLevel");
        const int shown = pageNumber(page);
        if (shown == level || shown == 0) return;
        press(shown > level ? "pop_craft/btnPrev" : "pop_craft/btnNext");
    }
}

// Takes the first run of digits: "Lv.12" gives 12 and "3/5" gives 3. Without a digit the result is
// 0, which turnRecipePages takes as a sign to stop.
int CampaignGuest::pageNumber(const std::string& text) {
    const auto digit = text.find_first_of("0123456789");
    return digit == std::string::npos ? 0 : std::stoi(text.substr(digit));
}

}  // namespace bw::playtest
