#include "common/core/sptools.h"
#include "common/core/tinyutils.h"
#include "state/define_screen.h"
#include "town/screens.h"
#include "town/workshop/workshop.h"

namespace bw {
namespace {

/// A dialog of the workshop that asks for gems, and closes with a fade.
class GemDialog : public DlgScene {
protected:
    GemDialog(Context& ctx, std::string_view layoutFile) : DlgScene(ctx, layoutFile) {
        for (const char* way : {"btnCancel", "btnClose", "btnClose2"}) {
            if (has(way)) onRelease(way, [this] { close(); });
        }
    }

    void showPrice(double gems) { label("lblPrice").setText(sptools::FormatNumber(gems)); }

    /// False, with the toast, when the purse holds too little; the analytics hear only of a payment.
    bool pay(double gems, const std::string& event) {
        if (!player().purse.spendGems(gems)) {
            showtip("tip.not_enough_gems");
            return false;
        }
        ctx().mgr_plugin.UmengUseItem(event, gems);
        return true;
    }

    void close() { hide(Effect::fade, 200ms); }
};

/// Finishes a running task at once. What it shows is what it charges, counted again at the tap. A task that
/// has ended meanwhile, by its time or another way, costs nothing: the dialog goes by itself.
class SpeedUpDialog final : public GemDialog {
public:
    using Params = CraftTaskParams;

    SpeedUpDialog(Context& ctx, const Params& params)
        : GemDialog(ctx, "pop_speedup_crafting.tui"), taskId_(params.taskId) {
        refresh();
        every(1000ms, [this] { refresh(); });
        onRelease("btnOk", [this] { speedUp(); });
    }

private:
    /// Whole seconds, while the task runs; nothing once it has ended or gone.
    std::optional<double> secondsLeft() const {
        const auto tasks = player().crafting.getTaskList();
        if (taskId_ < 1 || taskId_ > std::ssize(tasks)) return std::nullopt;
        const double left = std::ceil(player().crafting.timeLeft(tasks[taskId_ - 1]));
        return left > 0 ? std::optional(left) : std::nullopt;
    }

    /// The price follows the clock while the dialog is open, so that the one shown is the one charged. Once
    /// the task has ended there is no time left to tell and nothing to pay: neither shows, from the first
    /// frame on, while the dialog waits to go.
    void refresh() {
        const auto left = secondsLeft();
        label("lblLeft").setVisible(left.has_value());
        button("btnOk").setVisible(left.has_value());
        if (!left) return closeWhenFree();
        label("lblLeft").setTextParams(tinyutils::getTimeStringBySec(*left));
        showPrice(speedUpPrice(*left));
    }

    void speedUp() {
        const auto together = values().batch();
        const auto left = secondsLeft();
        if (!left) return refresh();  // nothing left to hurry
        const double gems = speedUpPrice(*left);
        showPrice(gems);
        if (!pay(gems, "Speed Up Craft Use Gems")) return;
        player().crafting.setTaskComplete(taskId_);
        close();
    }

    /// Not from the constructor, nor while another dialog closes: a frame later, and again until it can.
    void closeWhenFree() {
        if (isLeaving() || closing_.active()) return;
        closing_ = after(kFrameTime, [this] {
            closing_ = {};
            if (ctx().mgr_popup.operateStatus() == PopupStatus::idle) return close();
            closeWhenFree();
        });
    }

    int taskId_;
    Ticket closing_;
};

/// Buys a discipline's next level; the notice follows.
class UpgradeDialog final : public GemDialog {
public:
    using Params = CraftTypeParams;

    UpgradeDialog(Context& ctx, const Params& params)
        : GemDialog(ctx, "pop_upgrade_craft.tui"), type_(params.craftType) {
        const Crafting& crafting = player().crafting;
        const int level = crafting.getCraftLevel(type_);
        label("lblMsg").setTextParams(disciplineName(ctx, type_), level + 1);
        addIcon(node("layerIcon"), disciplineOf(type_).icon);
        price_ = upgradePrice(level, crafting.getCraftNextLevelExp(type_), crafting.getCraftExp(type_));
        showPrice(price_);
        onRelease("btnOk", [this] { upgrade(); });
    }

private:
    void upgrade() {
        {
            const auto together = values().batch();
            if (player().crafting.getCraftNextLevelExp(type_) == Crafting::kNoNextLevel) return close();
            if (!pay(price_, "Upgrade Craft Use Gems")) return;
            player().crafting.incCraftLevel(type_);
        }
        hide();
        // The notice comes once this dialog has gone, over whichever scene is there then.
        Context& context = ctx();
        Scene* below = context.platform.scenes.current();
        if (!below) return;
        below->scope += context.platform.loop.after(100ms, [&context, type = type_] {
            context.mgr_popup.showModal("pop_craft_levelup", Effect::fade, 300ms, CraftTypeParams{type});
        });
    }

    CraftType type_;
    double price_ = 1;
};

/// A discipline has gained a level.
class CraftLevelUp final : public DlgScene {
public:
    using Params = CraftTypeParams;

    CraftLevelUp(Context& ctx, const Params& params) : DlgScene(ctx, "pop_craft_levelup.tui") {
        audio("levelup");
        const int level = player().crafting.getCraftLevel(params.craftType);
        addIcon(node("layerIcon"), disciplineOf(params.craftType).icon);
        label("lblLevel").setTextParams(level);
        label("lblDesc").setTextParams(disciplineName(ctx, params.craftType), level);
        onRelease("btnOK", [this] { hide(Effect::fade, 500ms); });
    }
};

}  // namespace

void define_pop_speedup_crafting(Context& ctx) {
    defineScreen<SpeedUpDialog>(ctx, "pop_speedup_crafting");
}

void define_pop_upgrade_craft(Context& ctx) {
    defineScreen<UpgradeDialog>(ctx, "pop_upgrade_craft");
}

void define_pop_craft_levelup(Context& ctx) {
    defineScreen<CraftLevelUp>(ctx, "pop_craft_levelup");
}

}  // namespace bw
