/*
 * Runs the crafting scene: it draws the disciplines, the purse and the work slots, and turns taps
 * into dialogs, claims and slot purchases. Nothing about a task is stored here; update, updateHud
 * and updateTask read the player's state anew, the last of them also once a second. A dialog that
 * ends comes back through overlayEnded, which redraws everything. The nodes and icon of a slot are
 * cached in slots_, so after a claim clearTaskCtrl has to run before updateTask.
 */
#include "common/core/sptools.h"
#include "common/core/tinyutils.h"
#include "common/ui/ui_progressbar.h"
#include "state/define_screen.h"
#include "state/params/shop_params.h"
#include "state/params/skill_params.h"
#include "town/hall/hall_room.h"
#include "town/screens.h"
#include "town/workshop/workshop.h"

#include <fmt/core.h>

namespace bw {
namespace {

// The constructor begins this event and exitScene() ends it, so both must use the same name.
constexpr char kTimedEvent[] = "craft scene";
constexpr int kUnlockLevel = 10;  ///< Below it a locked discipline only says when it opens.

/// What a work slot shows.
enum class SlotState { hidden, add, inProgress, finished, idle };

/// The nodes of one work slot, found once, and the icon of the task that it shows.
struct SlotControls {
    explicit SlotControls(TuiNode& slot)
        : idle(slot.node("layerIdle")), add(slot.node("layerAdd")), availabled(slot.node("layerAvailabled")),
          finished(availabled.node("layerFinished")), progress(availabled.node("layerProgress")),
          icon(availabled.node("layerIcon")), glow(availabled.node("layerGlow")),
          sparkle(finished.node("layerSparkle")), time(progress.label("lblTime")),
          bar(progress.node("ccbTime")) {}

    // Members are initialised in the order of declaration, and availabled, finished and progress
    // are used to find later ones. They have to stay ahead of those, or an unbound reference would
    // be read.
    TuiNode &idle, &add, &availabled, &finished, &progress, &icon, &glow, &sparkle;
    Label& time;
    ProgressBar bar;
    // Belongs to this object, so it is false again once clearTaskCtrl() has dropped the slot and
    // updateTask() has found it anew.
    bool hasIcon = false;
};

/// Where crafting runs: four disciplines with their levels, and eight work slots that count down.
class CraftScene final : public GameScene {
public:
    explicit CraftScene(Context& ctx) : GameScene(ctx, "scn_craft.tui") {
        ctx.mgr_plugin.UmengBeginEvent(kTimedEvent);
        audio("craft");
        ctx.mgr_game.toasts.keepClearOf(node("layerTop"));
        room_.emplace(ctx, node("layerRoom"), tables().hallData.at("craft"));
        // Fills expBars_ in the order of kDisciplines. update() relies on that order, so this loop
        // has to come before its first call.
        for (const Discipline& discipline : kDisciplines) {
            TuiNode& panel = node(discipline.layer);
            panel.label("lblName").setText(disciplineName(ctx, discipline.type));
            addIcon(panel.node("btnBuild/layerIcon"), discipline.icon);
            expBars_.emplace_back(panel.node("ccbExp"));
        }
        updateHud();
        update();
        updateTask();
        // Keeps the countdown moving; a task whose time runs out turns to finished at the next
        // tick.
        every(1000ms, [this] { updateTask(); });

        onAnyRelease([this](const std::string& id) { tourPass(id); });
        wireButtons();
        tourTrigger();
    }

    /// Redraws the disciplines.
    void update() {
        // The counter moves along with the disciplines, so each one gets the bar that the
        // constructor made for it.
        for (std::size_t at = 0; const Discipline& discipline : kDisciplines) {
            TuiNode& panel = node(discipline.layer);
            const Crafting& crafting = player().crafting;
            panel.label("lblLevel").setTextParams(crafting.getCraftLevel(discipline.type));
            ProgressBar& bar = expBars_[at++];
            const double needed = crafting.getCraftNextLevelExp(discipline.type);
            // A marker for the highest level, not an amount of experience, so it must not reach
            // the bar as a maximum.
            if (needed == Crafting::kNoNextLevel) {
                bar.setProgress(100, 100);
                panel.label("lblExp").setText(text("craft.exp_max"));
            } else {
                bar.setProgress(crafting.getCraftExp(discipline.type), needed);
                panel.label("lblExp").setTextParams(bar.current(), bar.max());
            }
            panel.node("layerLocked").setVisible(isLocked(discipline));
            // Set whether or not the lock shows. At player level 9 it tells that the discipline
            // opens at 10; from 10 on it is the ordinary locked text.
            panel.label("lblLocked")
                .setText(player().level.getLevel() < kUnlockLevel
                             ? text("craft.opens_at", kUnlockLevel)
                             : text("obj_craft_type.root.layerLocked.lblLocked"));
        }
    }

    void updateHud() {
        label("lblCoins").setText(sptools::FormatNumber(player().purse.getCoins()));
        label("lblGems").setText(sptools::FormatNumber(player().purse.getGems()));
    }

    void updateTask() {
        const auto tasks = player().crafting.getTaskList();
        const int usable = player().crafting.getAvailabledTask();
        for (int number = 1; number <= Crafting::kTaskSlots; ++number) {
            // Looked up on the first run, and again after clearTaskCtrl() has emptied the entry.
            if (!slots_[number - 1]) slots_[number - 1].emplace(node("layerItem", number));
            SlotControls& slot = *slots_[number - 1];
            // Points into the local copy of the list, so it must not be kept beyond this call.
            // Null for a slot past the last task.
            const CraftTask* task = number <= std::ssize(tasks) ? &tasks[number - 1] : nullptr;
            const SlotState state = stateOf(number, usable, task);
            slot.idle.setVisible(state == SlotState::idle);
            slot.add.setVisible(state == SlotState::add);
            // stateOf() gives these two states only when there is a task, so below this check task
            // is not null.
            const bool busy = state == SlotState::inProgress || state == SlotState::finished;
            slot.availabled.setVisible(busy);
            if (!busy) continue;

            const CraftRow& recipe = tables().craftData.at(task->craftId);
            // Without this flag the tick would add another icon every second.
            if (!slot.hasIcon) {
                const auto item = items().getItemData(recipe.return_item);
                addIcon(slot.icon, item ? item->icon : "");
                slot.hasIcon = true;
                // clearTaskCtrl() removes the icon but not the sparkle, so a slot that is found
                // again may already have its loop.
                if (slot.sparkle.children().empty()) addLoop(slot.sparkle, "rebuild");
            }
            slot.progress.setVisible(state == SlotState::inProgress);
            slot.finished.setVisible(state == SlotState::finished);
            slot.glow.setVisible(state == SlotState::finished);
            if (state == SlotState::inProgress) {
                // Rounded up, so a running task does not read zero: with 0.4 seconds left of 60 it
                // shows 1 second and the bar stands at 59 of 60.
                const double left = std::ceil(player().crafting.timeLeft(*task));
                slot.time.setText(tinyutils::getTimeStringBySec(left));
                slot.bar.setProgress(recipe.spendtime - left, recipe.spendtime);
            }
        }
    }

    /// After a claim the tasks move up, so each slot finds its icon anew.
    void clearTaskCtrl() {
        for (auto& slot : slots_) {
            // The icon has to go before the reset, which forgets the node and the flag; otherwise
            // the next task's icon would be laid over the old one.
            if (slot) slot->icon.removeChildren();
            slot.reset();
        }
    }

private:
    void exitScene() override { ctx().mgr_plugin.UmengEndEvent(kTimedEvent); }

    void overlayEnded(const std::string& popupName, const std::any& /*params*/) override {
        update();
        updateHud();
        if (popupName != "pop_craft_levelup") tourTrigger();
        // Only the name of the dialog is looked at, so the icons are also rebuilt when it was
        // closed without a claim. This has to come before updateTask(), which fills the slots
        // again.
        if (popupName == "pop_craft_finish") clearTaskCtrl();
        updateTask();  // a task that was started or hurried shows at once
        room_->dressHero();
    }

    void wireButtons() {
        onRelease("btnBack", [this] {
            ctx().platform.scenes.gotoScene("scn_hall", {SceneEffect::slideRight, 300ms});
        });
        onRelease("btnQuest", [this] { showDialog("pop_quest", Effect::fromTop, 300ms); });
        onRelease({"btnUSDShop", "btnShop"},
                  [this] { showDialog("pop_shop", Effect::fromBottom, 300ms, ShopParams::gemShop()); });
        onRelease("btnBag", [this] { showDialog("pop_bag", Effect::fromBottom, 300ms); });
        for (const Discipline& discipline : kDisciplines) {
            const std::string panel(discipline.layer);
            // Refers to the entry of kDisciplines itself, not to the loop's variable, so it still
            // holds when the button is tapped later.
            onRelease(panel + "/btnUpgrade", [this, &discipline] { upgrade(discipline); });
            onRelease(panel + "/btnBuild", [this, &discipline] { build(discipline); });
        }
        // The handler gets the slot's number, counted from 1 like the task numbers.
        onRelease("layerItem#/btnSpeedUp", [this](int slot) {
            showDialog("pop_speedup_crafting", Effect::fade, 300ms, CraftTaskParams{slot});
        });
        onRelease("layerItem#/btnFinished", [this](int slot) { claim(slot); });
        // The number is not needed: a single slot at a time offers the purchase, and buySlot()
        // works from the count of usable ones.
        onRelease("layerItem#/btnAdd", [this](int) { buySlot(); });
    }

    SlotState stateOf(int number, int usable, const CraftTask* task) const {
        // With 3 usable slots, 1 to 3 are idle or hold a task, 4 offers the purchase and those
        // from 5 on are hidden. Once all are usable, no number reaches usable + 1 and the offer is
        // gone.
        if (number > usable + 1) return SlotState::hidden;
        if (number == usable + 1) return SlotState::add;
        if (!task) return SlotState::idle;
        return player().crafting.timeLeft(*task) <= 0 ? SlotState::finished : SlotState::inProgress;
    }

    bool isLocked(const Discipline& discipline) const {
        return !player().skills.getSkillPageUnlocked(discipline.skillPage);
    }

    // Below the unlock level there is just a toast. From it on the unlock dialog opens, with a
    // callback that redraws the disciplines.
    void locked(const Discipline& discipline) {
        if (player().level.getLevel() < kUnlockLevel) return showtip("tip.unlock_10_level");
        showDialog("pop_unlock_skillpage", Effect::fade, 300ms,
                   UnlockSkillPageParams{discipline.skillPage, whileHere([this] { update(); })});
    }

    void upgrade(const Discipline& discipline) {
        // The lock comes first, so a locked discipline leads to its unlocking and not to the toast
        // about the highest level.
        if (isLocked(discipline)) return locked(discipline);
        if (player().crafting.getCraftNextLevelExp(discipline.type) == Crafting::kNoNextLevel)
            return showtip("tip.craftmax");
        showDialog("pop_upgrade_craft", Effect::fade, 300ms, CraftTypeParams{discipline.type});
    }

    void build(const Discipline& discipline) {
        if (isLocked(discipline)) return locked(discipline);
        showDialog("pop_craft", Effect::fromBottom, 300ms, CraftTypeParams{discipline.type});
    }

    /// At craft level 1 the plain item goes straight into the bag; above it, the finished-craft dialog shows
    /// the quality that was rolled.
    void claim(int slot) {
        const auto tasks = player().crafting.getTaskList();
        // Checked against a fresh list, since the button may have been drawn from an older one.
        if (slot > std::ssize(tasks) || player().crafting.timeLeft(tasks[slot - 1]) > 0) return;
        const CraftRow& recipe = tables().craftData.at(tasks[slot - 1].craftId);
        // The discipline's level at the moment of the claim decides, not the level that the recipe
        // belongs to.
        if (player().crafting.getCraftLevel(recipe.craft_type) > 1) {
            return showDialog("pop_craft_finish", Effect::fade, 300ms, CraftTaskParams{slot});
        }
        // When the claim fails the slots stay as drawn. The way through the dialog gets the same
        // redraw from overlayEnded().
        if (!claimTask(ctx(), slot, recipe.return_item)) return;
        clearTaskCtrl();
        updateTask();
        update();
        updateHud();
    }

    void buySlot() {
        const int usable = player().crafting.getAvailabledTask();
        const ItemList prices = parseItemList(values().getString("craft_task_add_price"));
        // Prices are found by id, one less than the usable count: with 3 usable slots the entry
        // with id 2 is the price of the fourth. Without such an entry, nothing is offered.
        const auto entry = std::ranges::find(prices, usable - 1, &ItemListEntry::id);
        if (entry == prices.end()) return;
        const std::string currency = entry->itemId;
        const double amount = entry->count.value_or(0);
        if (currency != "coin" && currency != "gem") return;
        confirm(text("msg.add_craft_task", text("itemdesc." + currency, sptools::FormatNumber(amount))),
                [this, currency, amount, usable] {
                    const auto together = values().batch();
                    // Bought already, by a box that was answered first.
                    if (player().crafting.getAvailabledTask() != usable) return;
                    const bool coins = currency == "coin";
                    Purse& purse = player().purse;
                    // Payment comes before the slot is added, so a purse that is short ends here
                    // with its toast and the count unchanged.
                    if (!(coins ? purse.spendCoins(amount) : purse.spendGems(amount)))
                        return showtip(coins ? "tip.not_enough_coins" : "tip.not_enough_gems");
                    ctx().mgr_plugin.UmengUseItem(coins ? "Get More Available Task Use Coins"
                                                        : "Get More Available Task Use Gems",
                                                  amount);
                    // Going from 3 to 4, the redraw below turns slot 4 from the offer into a
                    // usable one and moves the offer to slot 5.
                    player().crafting.setAvailabledTask(usable + 1);
                    update();
                    updateHud();
                    updateTask();
                });
    }

    // Filled in the constructor and not emptied afterwards, which is why overlayEnded() uses it
    // without a check.
    std::optional<HallRoom> room_;
    std::vector<ProgressBar> expBars_;
    // Slot number n is at index n - 1.
    std::array<std::optional<SlotControls>, Crafting::kTaskSlots> slots_;
};

}  // namespace

void define_scn_craft(Context& ctx) {
    defineScreen<CraftScene>(ctx, "scn_craft");
}

}  // namespace bw
