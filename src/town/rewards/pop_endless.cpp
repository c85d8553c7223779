/*
 * Offers either a new endless run or the reward of the last one, depending on a stored flag. The
 * current tier, also stored, decides which reward and boss count are shown. A run starts only when
 * the cooling buff is absent, and a claim moves the tier on and clears the flag, so that the next
 * opening offers a run again.
 */
#include "state/define_screen.h"
#include "state/params/battle_params.h"
#include "town/screens.h"
#include "widgets/obj_bag_item.h"

namespace bw {
namespace {

/// Shows the next endless reward, and starts a run or hands the reward over.
class EndlessDialog final : public DlgScene {
public:
    explicit EndlessDialog(Context& ctx) : DlgScene(ctx, "pop_endless.tui") {
        // Read once at opening, and exactly one of the two buttons shows as a result.
        const bool earned = values().getBool("endless_reward_need_claim");
        button("btnGo").setVisible(!earned);
        button("btnClaim").setVisible(earned);
        ItemSlot::addTo(ctx, node("layerItem"), {tier().reward});
        label("lblName").setText(items().getItemName(tier().reward));
        label("lblHint").setTextParams(tier().boss_count);
        addLoop(node("layerPortal"), "portal3");

        onRelease("btnClose", [this] { hide(Effect::fromTop, 200ms); });
        onRelease("btnGo", [this] { startRun(); });
        onRelease("btnClaim", [this] { claim(); });
    }

private:
    // The tier is read from the stored values at each call, not kept in the dialog. Once claim()
    // has stored a new tier, tier() no longer has to mean the reward just given.
    int tierNumber() const { return values().getWhole("endless_reward", 1, tables().endlessData.size()); }
    const EndlessRow& tier() const { return tables().endlessData.at(tierNumber()); }

    void startRun() {
        // A run refused for cooling leaves the dialog open. Otherwise the buff begins as the run
        // starts, whatever comes of the run.
        if (player().buffs.isStoredBuff(cst::ENDLESS_COOLING_BUFF)) return showtip("tip.endless_cooling");
        hide(Effect::fromTop, 200ms);
        player().buffs.start(cst::ENDLESS_COOLING_BUFF);
        gotoScene("scn_game", 200ms, BattleParams{.stageId = 1, .endless = true});
    }

    void claim() {
        const auto together = values().batch();  // the item and the tier reach the disk as one
        // A full bag returns before either value is set, so the reward can still be claimed later.
        // On success a tier of 3 becomes 4, and the tip comes before that because it names the
        // reward through tier().
        if (!player().bag.addItemToBag(tier().reward, 1)) return showtip("tip.bag_full");
        showtip("tip.item_got", items().getItemName(tier().reward), 1);
        values().set("endless_reward", tierNumber() + 1);
        values().set("endless_reward_need_claim", false);
        hide(Effect::fade, 200ms);
    }
};

}  // namespace

void define_pop_endless(Context& ctx) {
    defineScreen<EndlessDialog>(ctx, "pop_endless");
}

}  // namespace bw
