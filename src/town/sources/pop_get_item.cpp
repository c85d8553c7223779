#include "state/define_screen.h"
#include "state/params/battle_params.h"
#include "state/params/get_item_params.h"
#include "state/params/shop_params.h"
#include "state/params/stage_finished_params.h"
#include "town/screens.h"
#include "town/sources/port_params.h"
#include "widgets/obj_bag_item.h"
#include "widgets/rewarded_video.h"
#include "widgets/spr_player.h"

namespace bw {
namespace {

constexpr double kButtonScale = 0.8;
constexpr double kVideoIconShift = 5;
constexpr double kBossMarkScale = 1.5, kBossMarkRise = -18;  // y runs down
constexpr double kLeft = -55, kRight = 55, kPairLeft = -45, kPairRight = 45;

/// Where an item comes from: the stage whose boss or monsters drop it. Fights that stage for the item, or
/// sweeps it, which counts it won at once and hands the item over on the victory screen.
class ItemSourceDialog final : public DlgScene {
public:
    using Params = GetItemParams;

    ItemSourceDialog(Context& ctx, const Params& params)
        : DlgScene(ctx, "pop_get_item.tui"), params_(params), stage_(stageOf(params.stageId)) {
        showStage();
        update();
        label("lblTitle").setTextParams(text(stage_.boss + ".name"));
        label("lblStage").setTextParams(stage_.id);
        label("lblHint").setTextParams(cst::FREE_SWEEP_TIMES);
        label("lblSweepRate").setTextParams(player().equipment.getSweepRate(params_.craftLevel));
        tourTrigger();

        passReleasesToTour();
        onRelease("btnClose", [this] { hide(Effect::fromTop, 200ms); });
        onRelease("btnFight", [this] { fight(); });
        onRelease("btnSweepFree", [this] { sweepFree(); });
        onRelease("btnSweepGems", [this] { sweepForGems(); });
        onRelease("btnSweep", [this] { video_.show([this] { sweep(); }); });
    }

private:
    const StageRow& stageOf(int stageId) const {
        const StageRow* stage = tables().stageData.find(stageId);
        return stage ? *stage : tables().stageData.at(1);
    }

    void showStage() {
        if (const MapRow* map = tables().mapData.find(stage_.map)) addIcon(node("layerStageIcon"), map->icon);
        node("sprLocked").setVisible(false);
        ItemSlot::addTo(ctx(), node("layerItem"), {params_.itemId, 1, ItemPosition::craft},
                        {.onClick = [](ItemSlot&) {}});
        showBoss();

        TuiNode& icon = node("btnSweep/sprIcon");
        icon.setPosition(icon.position() + Point{kVideoIconShift, 0});
        for (const char* id : {"btnSweep", "btnSweepFree", "btnSweepGems", "btnFight"})
            button(id).setScale(kButtonScale);
    }

    /// Drawn from its own sprite, or dressed as a doll when it has none. A boss whose drawing has not been
    /// made yet stands there as the boss mark.
    void showBoss() {
        const MonsterRow* boss = tables().monsterData.find(stage_.boss);
        if (!boss) return;
        std::unique_ptr<AnimatedSprite> preview;
        if (boss->sprite.empty()) {
            auto doll = std::make_unique<SprPlayer>(ctx());
            doll->dress(boss->body_model, boss->sexual);
            preview = std::move(doll);
        } else if (const std::string data = "dat/" + boss->sprite + ".jsn"; ctx().mgr_res.exists(data)) {
            preview = ctx().asprite.newSprite(ctx().asprite.newSpriteData(data));
        }
        if (!preview) {
            Image& mark = node("layerBoss").add(ctx().mgr_res.newImage("images/ui/hud_boss.png"));
            mark.setScale(kBossMarkScale);
            mark.y = kBossMarkRise;
            return;
        }
        AnimatedSprite& shown = node("layerBoss").add(std::move(preview));
        shown.play("stand");
    }

    /// Which ways there are today to have the item without a fight.
    void update() {
        const int free = game().daily.getFreeSweepTimes();
        const bool video = free <= 0 && video_.isReady();
        button("btnSweepFree").setVisible(free > 0);
        button("btnSweep").setVisible(video);
        button("btnSweepGems").setVisible(free <= 0);
        button("btnSweepFree").label("lblCaption").setTextParams(free);
        button("btnSweepGems").label("lblCaption").setTextParams(cst::SWEEP_GEMS);

        TuiButton& fight = button("btnFight");
        if (video) {
            button("btnSweep").moveTo({kLeft, fight.y});
            button("btnSweepGems").moveTo({0, fight.y});
            fight.moveTo({kRight, fight.y});
        } else {
            button(free > 0 ? "btnSweepFree" : "btnSweepGems").moveTo({kPairLeft, fight.y});
            fight.moveTo({kPairRight, fight.y});
        }
    }

    void fight() {
        if (params_.onGoFight) params_.onGoFight();
        leave(Effect::fromTop, 100ms);
        gotoScene(
            "scn_game", 200ms,
            BattleParams{.stageId = stage_.id, .reward = params_.itemId, .craftLevel = params_.craftLevel});
    }

    void sweepFree() {
        if (isLeaving() || game().daily.getFreeSweepTimes() <= 0) return;
        game().daily.incFreeSweepTimes();
        sweep();
    }

    void sweepForGems() {
        if (isLeaving()) return;
        if (!player().purse.spendGems(cst::SWEEP_GEMS)) {
            values().set("free_gem_hint", true);
            showtip("tip.not_enough_gems");
            return showDialog("pop_shop", Effect::fromBottom, 300ms, ShopParams::gemShop());
        }
        ctx().mgr_plugin.UmengUseItem("Sweep Use Gems", cst::SWEEP_GEMS);
        sweep();
    }

    /// Nothing is played and nothing is rolled: the victory screen hands the item over.
    void sweep() {
        leave(Effect::none, 0ms);
        if (params_.onGoFight) params_.onGoFight();
        const StageFinishedParams won{.monsterId = stage_.boss,
                                      .stageId = stage_.id,
                                      .reward = params_.itemId,
                                      .craftLevel = params_.craftLevel,
                                      .issweep = true};
        ctx().platform.scenes.gotoScene("scn_port",
                                        {SceneEffect::none, 0ms, PortParams{"scn_stage_finished", won}});
    }

    /// Out of the way of the battle or the sweep, also while another dialog is still closing, which would
    /// make a hide wait for good.
    void leave(Effect effect, Millis time) {
        if (ctx().mgr_popup.operateStatus() == PopupStatus::idle) return hide(effect, time);
        ctx().mgr_popup.unloadScene(sceneName());
    }

    Params params_;
    const StageRow& stage_;
    /// A video that failed to show sweeps nothing, even if it completes after all.
    RewardedVideo video_{ctx(), *this, game().TOVRA_GP.other, {"HZFailedShow"}};
};

}  // namespace

void define_pop_get_item(Context& ctx) {
    defineScreen<ItemSourceDialog>(ctx, "pop_get_item");
}

}  // namespace bw
