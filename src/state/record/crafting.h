/// The workshop's side of the record: timed tasks, the quality of what they make, the four disciplines
/// and the recipes learned from scrolls. Fees and materials are the recipe list's to take.
#pragma once

#include "state/tables/item_rows.h"

#include <functional>

namespace bw {

class Calendar;
class Items;
class Random;
class ValueStore;
struct Tables;

struct CraftTask {
    int craftId = 0;
    double beginTime = 0;    ///< On the device's clock.
    std::string itemId;      ///< What it makes, with the quality in front.
    bool rebuilded = false;  ///< The quality has had its one second roll.

    bool operator==(const CraftTask&) const = default;
};

/// A task's position counts from 1, and is the slot that shows it.
class Crafting {
public:
    static constexpr int kTaskSlots = 8;
    static constexpr double kNoNextLevel = -1;

    Crafting(ValueStore& values, const Tables& tables, const Items& items, const Calendar& calendar,
             Random& random)
        : values_(values), tables_(tables), items_(items), calendar_(calendar), random_(random) {}

    /// Only tasks whose recipe and item the tables know.
    std::vector<CraftTask> getTaskList() const;
    void writeTask(const std::vector<CraftTask>& tasks);

    /// False when every usable slot is taken.
    bool newTask(int craftId);

    /// In seconds; finished at 0 or less.
    double timeLeft(const CraftTask& task) const;
    int getFinishedTaskCount() const;

    /// Lets the task's time run out now.
    void setTaskComplete(int position);

    /// Removes the task; the later ones move up.
    void finishTask(int position);

    /// Rolls a quality for the recipe's item. A bonus of 1 doubles each chance.
    std::string getBuildItem(int craftId, double bonus = 0);

    /// Rolls for a better quality. It never gets worse, and nothing is stored.
    std::string rebuildItem(std::string_view itemId);

    /// The slots that may be used.
    int getAvailabledTask() const;
    void setAvailabledTask(int slots);

    int getCraftLevel(CraftType type) const;
    void setCraftLevel(CraftType type, int level);
    double getCraftExp(CraftType type) const;
    double getCraftNextLevelExp(CraftType type) const;  ///< Or `kNoNextLevel`.

    /// One point. `onLevelUp` runs when that has completed a level.
    void incCraftExp(CraftType type, const std::function<void()>& onLevelUp = {});

    /// A level that is bought: the experience starts afresh.
    void incCraftLevel(CraftType type);

    double getCraftTotal(CraftType type) const;
    void incCraftTotal(CraftType type);

    /// As they are saved: texts, the first of them empty.
    std::vector<std::string> getMiscCraftList() const;

    /// Those of them that are recipes, in the order in which they were learned.
    std::vector<int> learnedRecipes() const;

    /// False when it is already known.
    bool learnCraft(int craftId);

private:
    double now() const;

    ValueStore& values_;
    const Tables& tables_;
    const Items& items_;
    const Calendar& calendar_;
    Random& random_;
};

}  // namespace bw
