/*
 * Shows the item of a finished craft task and lets the player reroll its quality once before
 * claiming it. A reroll runs through rebuild, pulse on the effect's frames, reveal, and keep when
 * the reveal tween ends; keep writes the result to the task list and redraw then shows what is
 * stored. From rebuild to keep, the flag rebuilding_ makes the close button, the claim and a
 * second reroll do nothing, so the steps cannot overlap.
 */
#include "common/core/sptools.h"
#include "state/cst.h"
#include "state/define_screen.h"
#include "town/screens.h"
#include "town/workshop/workshop.h"
#include "widgets/obj_bag_item.h"
#include "widgets/rewarded_video.h"

namespace bw {
namespace {

constexpr int kRebuildPlays = 5;
constexpr double kPulseStep = 0.01, kPulseLargest = 1.1;
constexpr double kRevealScale = 2;
constexpr double kGemsPerLevel = 2;

/// What a finished task made: one chance at a better quality, for gems or a video, and the claim.
class CraftFinish final : public DlgScene {
public:
    using Params = CraftTaskParams;

    CraftFinish(Context& ctx, const Params& params)
        : DlgScene(ctx, "pop_craft_finish.tui"), taskId_(params.taskId), light_(node("sprLight")),
          video_(ctx, *this, game().TOVRA_GP.rebuild) {
        redraw();
        onRelease("btnClose", [this] {
            if (!rebuilding_) hide(Effect::fade, 300ms);
        });
        onRelease("btnClaim", [this] { claim(); });
        onRelease("btnRebuildGem", [this] {
            // An early check, so that the effect does not play for a purse that is short; the
            // charge itself comes in keep().
            if (player().purse.getGems() < price_) return showtip("tip.not_enough_gems");
            rebuild(Payment::gems);
        });
        onRelease("btnRebuildAD", [this] {
            // Written with this-> because the constructor's parameter ctx hides the method here,
            // and the lambda does not capture it.
            this->ctx().mgr_plugin.UMengOnEvent("adRebuild");
            video_.show(whileHere([this] { rebuild(Payment::video); }));
        });
    }

private:
    enum class Payment { gems, video };

    // Reads the list anew at each call. Task numbers start at 1: with three tasks, 3 reads
    // tasks[2], while 0 and 4 give nothing.
    std::optional<CraftTask> task() const {
        const auto tasks = player().crafting.getTaskList();
        if (taskId_ < 1 || taskId_ > std::ssize(tasks)) return std::nullopt;
        return tasks[taskId_ - 1];
    }

    void redraw() {
        const auto shown = task();
        if (!shown) return;
        const ItemData item = items().getItemData(shown->itemId).value_or(ItemData{});
        showItem(shown->itemId);
        Label& name = label("lblName");
        name.setText(items().getItemName(shown->itemId));
        name.setColor(cst::qualityColor(item.quality));
        label("lblDesc").setText(items().getItemDesc(shown->itemId));
        const bool best = item.quality >= cst::kBestQuality;
        // This visibility is also the rule that rebuild() checks, so hiding the layer is what
        // withdraws the offer.
        node("layerRebuild").setVisible(!shown->rebuilded && !best);
        Label& settled = label("lblSettled");
        settled.setVisible(!node("layerRebuild").isVisible);
        if (!best) settled.setText(text("craft.rebuilt"));
        // An item of level 15 costs 2 * 15 = 30 gems. keep() charges this same figure.
        price_ = kGemsPerLevel * item.level;
        label("lblGem").setText(sptools::FormatNumber(price_));
    }

    void showItem(const std::string& itemId) {
        if (slot_) slot_->removeSelf();
        ItemSlot* made = ItemSlot::addTo(ctx(), node("layerIcon"), {itemId});
        // Left empty when no slot was made, which pulse() checks for.
        slot_ = made ? Ref<ItemSlot>(*made) : Ref<ItemSlot>();
    }

    /// The effect plays, the new quality is revealed, and only then is it paid for and kept. A dialog that
    /// goes before that keeps and charges nothing.
    void rebuild(Payment payment) {
        // A snapshot of the task, which keep() compares with the list to see that it still means
        // the same one.
        const auto before = task();
        if (rebuilding_ || !before || !node("layerRebuild").isVisible) return;
        rebuilding_ = true;
        node("layerRebuild").setVisible(false);
        label("lblSettled").setVisible(false);
        button("btnClaim").setEnabledAni(false);

        audio("rebuild");
        AnimatedSprite& effect = node("layerIcon").add(ctx().asprite.newSprite(game().commonSpriteData));
        effect.onFrameChanged = [this](const std::string&, int) { pulse(); };
        effect.play("rebuild", kRebuildPlays, [this, payment, before = *before] { reveal(payment, before); });
    }

    void pulse() {
        // Grows by 0.01 a frame from 1 to about 1.1, then starts again at 1; the light follows the
        // slot's scale.
        if (!slot_) return;
        double scale = slot_->xScale + kPulseStep;
        if (scale > kPulseLargest) scale = 1;
        slot_->setScale(scale);
        light_.setScale(scale);
    }

    void reveal(Payment payment, const CraftTask& before) {
        // The roll is held in a local until keep(); the stored task still has the old item while
        // the tween runs.
        const std::string rolled = player().crafting.rebuildItem(before.itemId);
        showItem(rolled);
        light_.setScale(1);
        if (payment == Payment::video) button("btnClaim").setEnabledAni(true);
        slot_->setScale(kRevealScale);
        slot_->alpha = 0;
        // Copies are captured because rolled and the reference to before are gone by the time the
        // tween completes.
        tween(*slot_, {.time = 300ms, .xScale = 1, .yScale = 1, .alpha = 1, .onComplete = [=, this] {
                           keep(payment, before, rolled);
                       }});
    }

    void keep(Payment payment, const CraftTask& before, const std::string& rolled) {
        {
            const auto together = values().batch();
            auto tasks = player().crafting.getTaskList();
            // The list may have changed during the effect. If this number now holds another task
            // or none, nothing is charged or written.
            const bool same = taskId_ <= std::ssize(tasks) && tasks[taskId_ - 1] == before;
            // The order matters: gems are spent only for an unchanged task, and not at all for a
            // video.
            const bool paid = same && (payment == Payment::video || player().purse.spendGems(price_));
            if (paid) {
                if (payment == Payment::gems) ctx().mgr_plugin.UmengUseItem("ReBuild Use Gems", price_);
                if (rolled != before.itemId) audio("awesome");
                tasks[taskId_ - 1].itemId = rolled;
                tasks[taskId_ - 1].rebuilded = true;
                player().crafting.writeTask(tasks);
            } else if (same) {
                showtip("tip.not_enough_gems");
            }
        }
        // Reached after a failed payment too: the task is then unchanged, so redraw() brings back
        // the old item and the offer.
        rebuilding_ = false;
        button("btnClaim").setEnabledAni(true);
        redraw();
    }

    void claim() {
        if (rebuilding_) return;
        // Takes the item as stored now, so a kept reroll is what is claimed. The dialog closes
        // even when the task has gone.
        if (const auto claimed = task()) claimTask(ctx(), taskId_, claimed->itemId);
        hide(Effect::fade, 300ms);
    }

    int taskId_;
    TuiNode& light_;
    RewardedVideo video_;
    Ref<ItemSlot> slot_;
    double price_ = 0;
    bool rebuilding_ = false;
};

}  // namespace

void define_pop_craft_finish(Context& ctx) {
    defineScreen<CraftFinish>(ctx, "pop_craft_finish");
}

}  // namespace bw
