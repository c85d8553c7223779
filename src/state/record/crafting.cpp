/*
 * Keeps the workshop's tasks as one saved text, and the level, experience and total of each
 * discipline as properties named after it. Every change to the tasks reads the text into a vector,
 * alters it and writes it back whole, so a position holds only until an earlier task is removed. A
 * task's item is rolled with its quality when the task begins, not when it ends. Whether a task is
 * finished is not saved: it follows from its begin time, the recipe's duration and the clock.
 */
#include "state/record/crafting.h"

#include "platform/base/random.h"
#include "state/cst.h"
#include "state/items.h"
#include "state/record/saved_list.h"
#include "state/tables/tables.h"
#include "state/value_store.h"

#include <fmt/core.h>

namespace bw {
namespace {

constexpr std::string_view kTasks = "craft_task_list";
constexpr std::string_view kScrolls = "craft_misc_scroll";

/// In per cent, for the qualities 5 down to 1. Each is rolled only if the better ones have failed.
constexpr std::array kQualityChances{3, 7, 15, 20, 40};

/// A second roll gains a quality for each draw from 1 to 100 that is below this.
constexpr int kRebuildBelow = 20;

std::string propertyOf(CraftType type, std::string_view what) {
    return fmt::format("craft_{}_{}", nameOf(type), what);
}

}  // namespace

double Crafting::now() const {
    return static_cast<double>(calendar_.now());
}

std::vector<CraftTask> Crafting::getTaskList() const {
    std::vector<CraftTask> tasks;
    // The fields are the recipe, the begin time, the item and the second-roll flag, in the order
    // in which `writeTask` puts them.
    for (const auto& fields : saved_list::read(values_.getString(kTasks), ":")) {
        const CraftRow* recipe = tables_.craftData.find(floorToInt(fields.number(0)));
        // A task without a recipe is passed over, so positions count only the tasks that are left,
        // and the next write drops it from the save.
        if (!recipe) continue;
        // An item that the tables lack gives way to the recipe's plain item, with no quality in
        // front.
        const std::string itemId = items_.isItemExists(fields.text(2)) ? fields.text(2) : recipe->return_item;
        tasks.push_back({recipe->id, fields.number(1), itemId, fields.number(3) != 0});
    }
    return tasks;
}

void Crafting::writeTask(const std::vector<CraftTask>& tasks) {
    values_.set(
        kTasks, saved_list::write(tasks, ":", [](const CraftTask& task) {
            return std::vector<Value>{task.craftId, task.beginTime, task.itemId, task.rebuilded ? 1 : 0};
        }));
}

bool Crafting::newTask(int craftId) {
    auto tasks = getTaskList();
    if (std::ssize(tasks) >= getAvailabledTask()) return false;
    // The roll comes after the check for a slot, so a refused task draws nothing from the
    // generator.
    tasks.push_back({craftId, now(), getBuildItem(craftId)});
    writeTask(tasks);
    return true;
}

double Crafting::timeLeft(const CraftTask& task) const {
    // A recipe of 600 seconds begun 200 seconds ago has 400 left.
    return tables_.craftData.at(task.craftId).spendtime - (now() - task.beginTime);
}

int Crafting::getFinishedTaskCount() const {
    const auto tasks = getTaskList();
    // Only tasks in usable slots count: with five tasks and three slots, the first three are
    // looked at.
    const auto end = tasks.begin() + std::min<std::ptrdiff_t>(std::ssize(tasks), getAvailabledTask());
    return static_cast<int>(
        std::count_if(tasks.begin(), end, [this](auto& task) { return timeLeft(task) <= 0; }));
}

void Crafting::setTaskComplete(int position) {
    auto tasks = getTaskList();
    CraftTask* task = saved_list::at(tasks, position);
    if (!task) return;
    // Moves the beginning back by the recipe's whole duration, which makes `timeLeft` 0.
    task->beginTime = now() - tables_.craftData.at(task->craftId).spendtime;
    writeTask(tasks);
}

void Crafting::finishTask(int position) {
    if (auto tasks = getTaskList(); saved_list::eraseAt(tasks, position)) writeTask(tasks);
}

std::string Crafting::getBuildItem(int craftId, double bonus) {
    int quality = cst::kBestQuality;
    // Each chance gets a fresh draw, so the later ones apply only to what is left: without a
    // bonus, 3 per cent get the best quality and 7 per cent of the other 97, about 6.8, the next.
    // When all five fail, in about 37 per cent of cases, the quality is 0.
    for (const int chance : kQualityChances) {
        if (random_.between(1, 100) <= chance * (1 + bonus)) break;
        --quality;
    }
    return fmt::format("{}{}", quality, tables_.craftData.at(craftId).return_item);
}

std::string Crafting::rebuildItem(std::string_view itemId) {
    const auto item = items_.getItemData(itemId);
    if (!item || item->quality >= cst::kBestQuality) return std::string(itemId);
    int quality = item->quality;
    // The number of tries is fixed by the quality at the start, so even if each succeeds the best
    // quality is reached and not passed. A draw succeeds for 1 to 19.
    for (int tries = cst::kBestQuality - quality; tries > 0; --tries) {
        if (random_.between(1, 100) < kRebuildBelow) ++quality;
    }
    return fmt::format("{}{}", quality, item->id);
}

int Crafting::getAvailabledTask() const {
    return values_.getWhole("craft_availabled_task", 0, kTaskSlots);
}

void Crafting::setAvailabledTask(int slots) {
    values_.set("craft_availabled_task", slots);
}

int Crafting::getCraftLevel(CraftType type) const {
    return values_.getWhole(propertyOf(type, "level"), 1, tables_.dataModelData.size());
}

void Crafting::setCraftLevel(CraftType type, int level) {
    values_.set(propertyOf(type, "level"), level);
}

double Crafting::getCraftExp(CraftType type) const {
    return values_.getInt(propertyOf(type, "exp"));
}

double Crafting::getCraftNextLevelExp(CraftType type) const {
    // The save names the column of the level model that this discipline follows; its craft level
    // picks the row.
    const std::string column = values_.getColumnName(propertyOf(type, "nextlevel_exp_model"));
    return tables_.dataModelData.at(getCraftLevel(type)).at(column);
}

void Crafting::incCraftExp(CraftType type, const std::function<void()>& onLevelUp) {
    const double needed = getCraftNextLevelExp(type);
    // Tested first, because any experience would pass a need of -1 and raise the level.
    if (needed == kNoNextLevel) return;
    // The point that completes a level is not stored: at 9 of 10 the level rises and the
    // experience goes to 0.
    if (getCraftExp(type) + 1 < needed) return values_.add(propertyOf(type, "exp"), 1);
    incCraftLevel(type);
    if (onLevelUp) onLevelUp();
}

void Crafting::incCraftLevel(CraftType type) {
    const auto together = values_.batch();
    setCraftLevel(type, getCraftLevel(type) + 1);
    values_.set(propertyOf(type, "exp"), 0);
}

double Crafting::getCraftTotal(CraftType type) const {
    return values_.getInt(propertyOf(type, "total"));
}

void Crafting::incCraftTotal(CraftType type) {
    values_.add(propertyOf(type, "total"), 1);
}

std::vector<std::string> Crafting::getMiscCraftList() const {
    return sptools::splitString(values_.getString(kScrolls), "|");
}

std::vector<int> Crafting::learnedRecipes() const {
    std::vector<int> recipes;
    for (const std::string& entry : getMiscCraftList()) {
        // The empty first text, like anything that is not a number, becomes 0 and stays only if
        // the table has such a recipe.
        const int craftId = floorToInt(toNumber(entry).value_or(0));
        if (tables_.craftData.contains(craftId)) recipes.push_back(craftId);
    }
    return recipes;
}

bool Crafting::learnCraft(int craftId) {
    const std::string learned = values_.getString(kScrolls);
    if (saved_list::holdsNumber(learned, craftId)) return false;
    values_.set(kScrolls, saved_list::withNumber(learned, craftId));
    return true;
}

}  // namespace bw
