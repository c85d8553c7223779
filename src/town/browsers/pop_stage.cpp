#include "state/define_screen.h"
#include "state/params/battle_params.h"
#include "town/screens.h"

namespace bw {
namespace {

constexpr double kSlide = 100;  ///< How far an icon comes from, for each stage stepped over.
constexpr Millis kChange = 200ms;
constexpr double kIconScale = 1.5;

/// Names a stage, slides its icon in from the side it was stepped towards, and plays it: the battle is
/// entered afresh on that stage, so a running one is rebuilt on the stage's map.
class StageDialog final : public DlgScene {
public:
    explicit StageDialog(Context& ctx) : DlgScene(ctx, "pop_stage.tui") {
        onRelease("btnPrev", [this] { showStage(current_ - 1); });
        onRelease("btnNext", [this] { showStage(current_ + 1); });
        onRelease("btnBattle", [this] {
            hide(Effect::fromTop, 200ms);
            gotoScene("scn_game", 200ms, BattleParams{.stageId = current_});
        });
        onRelease("btnClose", [this] { hide(Effect::fromTop, 200ms); });
        showStage(1);
    }

private:
    int stageCount() const { return tables().stageData.size(); }

    void showStage(int stage) {
        if (changing_ || stage < 1 || stage > stageCount()) return;
        const int previous = current_;
        current_ = stage;
        button("btnPrev").setVisible(current_ > 1);
        button("btnNext").setVisible(current_ < stageCount());

        const StageRow& row = tables().stageData.at(current_);
        label("lblName").setText(text("stage" + std::to_string(row.id) + ".name"));
        label("lblStage").setTextParams(current_, stageCount());

        if (icon_) {
            Image& old = *icon_;
            tween(old,
                  {.time = kChange, .x = (previous - current_) * kSlide, .alpha = 0, .onComplete = [&old] {
                       old.removeSelf();
                   }});
        }
        changing_ = true;
        icon_ = &addIcon(node("layerIcon"), row.icon);
        icon_->setScale(kIconScale);
        icon_->alpha = 0;
        icon_->x = (current_ - previous) * kSlide;
        tween(*icon_, {.time = kChange, .x = 0, .alpha = 1, .onComplete = [this] { changing_ = false; }});
    }

    int current_ = 0;
    Image* icon_ = nullptr;
    bool changing_ = false;
};

}  // namespace

void define_pop_stage(Context& ctx) {
    defineScreen<StageDialog>(ctx, "pop_stage");
}

}  // namespace bw
