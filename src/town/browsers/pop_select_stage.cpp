/*
 * Lets the player page through the stages, keeping the choice in the player's progress and not in
 * the dialog. A step writes the new stage number there, then redraws the whole dialog from it. The
 * fight button passes no stage along, because the choice is already stored by then.
 */
#include "state/define_screen.h"
#include "town/browsers/boss_preview.h"
#include "town/screens.h"

namespace bw {
namespace {

/// Steps the current stage back and forth, its country and its boss on show, and fights it, also one that
/// is not yet open.
class StageSelectDialog final : public DlgScene {
public:
    explicit StageSelectDialog(Context& ctx) : DlgScene(ctx, "pop_select_stage.tui") {
        onRelease("btnLeft", [this] { step(-1); });
        onRelease("btnRight", [this] { step(+1); });
        onRelease("btnFight", [this] {
            hide(Effect::fromTop, 100ms);
            gotoScene("scn_game", 200ms);
        });
        onRelease("btnClose", [this] { hide(Effect::fromTop, 200ms); });
        update();
    }

private:
    int stageCount() const { return tables().stageData.size(); }

    void step(int by) {
        Progress& progress = player().progress;
        // On stage 1 a step back gives 0 and is pulled up to 1, so a press at either end stays on
        // the same stage.
        progress.setStage(std::clamp(progress.getStage() + by, 1, stageCount()));
        update();
    }

    void update() {
        const Progress& progress = player().progress;
        const int current = std::clamp(progress.getStage(), 1, stageCount());
        const StageRow& stage = tables().stageData.at(current);

        if (const MapRow* map = tables().mapData.find(stage.map)) {
            // Made once, for the first stage whose map is found, and given another picture after
            // that. A stage without a map row leaves the previous icon standing.
            if (!icon_) icon_ = &addIcon(node("layerStageIcon"), map->icon);
            game().icons.show(*icon_, map->icon);
        }
        label("lblLevel").setTextParams(current, stageCount());
        label("lblName").setText(text("stage" + std::to_string(stage.id) + ".name"));
        const bool locked = current > progress.getBestStage();
        node("sprLocked").setVisible(locked);
        label("lblHint").setVisible(locked);
        showBossPreview(ctx(), node("layerBoss"), stage.boss);
        label("lblBoss").setText(text(stage.boss + ".name"));

        constexpr double kAtTheEnd = 0.45;
        // At the ends a button is only dimmed and can still be pressed; the clamp in step() is
        // what stops it.
        button("btnLeft").alpha = current > 1 ? 1 : kAtTheEnd;
        button("btnRight").alpha = current < stageCount() ? 1 : kAtTheEnd;
    }

    Image* icon_ = nullptr;
};

}  // namespace

void define_pop_select_stage(Context& ctx) {
    defineScreen<StageSelectDialog>(ctx, "pop_select_stage");
}

}  // namespace bw
