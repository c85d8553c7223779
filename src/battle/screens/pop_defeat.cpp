// The hero has fallen: the dialog that may raise it once, and the screen after a second fall.
#include "battle/screens/screens.h"
#include "state/battle_world.h"
#include "state/define_screen.h"
#include "state/params/shop_params.h"
#include "widgets/rewarded_video.h"

namespace bw {
namespace {

constexpr Millis kReviveDelay = 1000ms;
constexpr double kRowSpacing = 62;  ///< Between three buttons in a row.

/// To the hall; while the tutorial runs, back to its start on the title screen.
void leaveBattle(Context& ctx) {
    Tour& tour = ctx.mgr_game.playerRec.tour;
    SceneManager& scenes = ctx.platform.scenes;
    std::string next = "scn_hall";
    if (tour.getCurrentTourData()) {
        tour.currentTourStep = 0;
        next = "scn_mainmenu";
    }
    scenes.gotoScene(next, {SceneEffect::fade, 300ms});
}

/// Over the battle, which goes on beneath it. It takes one choice: once it has one, it closes and no
/// further tap counts, nor costs anything.
class DefeatDialog final : public DlgScene {
public:
    using Params = DefeatParams;

    DefeatDialog(Context& ctx, const DefeatParams& params) : DlgScene(ctx, "pop_defeat.tui"), ge_(params.ge) {
        // A video that becomes ready later is not offered: the dialog keeps the look it opened with.
        const bool videoReady = video_.isReady();
        button("btnReborn").setVisible(videoReady);
        if (videoReady) {
            for (const auto& [id, x] : {std::pair{"btnReborn", -kRowSpacing},
                                        {"btnRebornGems", 0.0},
                                        {"btnContinue", kRowSpacing}}) {
                TuiButton& placed = button(id);
                placed.moveTo({x, placed.y});
            }
        }
        label("btnRebornGems/lblCaption").setTextParams(cst::REVIVE_GEMS);
        toFront();

        onRelease("btnContinue", [this] {
            if (!choose()) return;
            leaveBattle(this->ctx());
            close(Effect::fade, 300ms);
        });
        onRelease("btnRebornGems", [this] { payGems(); });
        onRelease("btnReborn", [this] {
            if (chosen_) return;
            this->ctx().mgr_plugin.UMengOnEvent("adReborn");
            video_.show([this] {
                if (!choose()) return;
                revive();
                close(Effect::fromTop, 200ms);
            });
        });
    }

private:
    /// While another popup closes, a close is refused; this one waits its turn rather than stay open with
    /// its buttons off.
    void close(Effect effect, Millis time) {
        if (ctx().mgr_popup.operateStatus() == PopupStatus::idle) return hide(effect, time);
        after(kFrameTime, [this, effect, time] { close(effect, time); });
    }

    bool choose() {
        if (std::exchange(chosen_, true)) return false;
        startLeaving();
        return true;
    }

    void payGems() {
        if (chosen_) return;
        Purse& purse = player().purse;
        if (purse.getGems() - cst::REVIVE_GEMS < 0) {
            values().set("free_gem_hint", true);
            showtip("tip.not_enough_gems");
            showDialog("pop_shop", Effect::fromBottom, 300ms, ShopParams::gemShop());
            return;
        }
        choose();
        purse.addGems(-cst::REVIVE_GEMS);
        ctx().mgr_plugin.UmengUseItem("Reborn Use Gems", cst::REVIVE_GEMS);
        revive();
        close(Effect::fromTop, 200ms);
    }

    /// A moment later, on the battle's own time: the dialog is gone by then, and the revive goes with the
    /// battle if that is left first.
    void revive() {
        BattleWorld* world = ge_.get();
        if (!world) return;
        world->scope += ctx().platform.loop.after(kReviveDelay, [world] { world->reborn(); });
    }

    Ref<BattleWorld> ge_;
    RewardedVideo video_{ctx(), *this, game().TOVRA_GP.reborn};
    bool chosen_ = false;
};

/// After a second fall in one battle. The hero is whole again for the next.
class DefeatScene final : public GameScene {
public:
    explicit DefeatScene(Context& ctx) : GameScene(ctx, "scn_defeat.tui") {
        Stats& stats = player().stats;
        const auto together = values().batch();
        stats.setHP(stats.getMaxHP());
        stats.setMP(stats.getMaxMP());
        onRelease("btnContinue", [this] { leaveBattle(this->ctx()); });
    }
};

}  // namespace

void define_pop_defeat(Context& ctx) {
    defineScreen<DefeatDialog>(ctx, "pop_defeat");
}

void define_scn_defeat(Context& ctx) {
    defineScreen<DefeatScene>(ctx, "scn_defeat");
}

}  // namespace bw
