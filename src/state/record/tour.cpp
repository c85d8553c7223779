#include "state/record/tour.h"

#include "common/core/tinyutils.h"
#include "common/ui/pop_talking.h"
#include "common/ui/toolkit.h"
#include "common/ui/ui_focusedframe.h"
#include "state/tables/tables.h"
#include "state/value_store.h"

namespace bw {
namespace {

constexpr std::string_view kStep = "tour_step";
constexpr Millis kSceneFade = 300ms;
constexpr double kDimming = 0.5;

}  // namespace

Tour::Tour(Toolkit& toolkit, ValueStore& values, const Tables& tables, Props props)
    : toolkit_(toolkit), values_(values), tables_(tables), props_(std::move(props)),
      replaced_(values.replaced.listen([this] { currentTourStep = 0; })) {}

const TourStep* Tour::getCurrentTourData() {
    const TourStep* saved = tables_.tourData.find(values_.getWhole(kStep));
    if (!saved) return nullptr;
    if (saved->rollback) return tables_.tourData.find(*saved->rollback + currentTourStep);
    currentTourStep = 0;
    return saved;
}

bool Tour::isFinished() const {
    return values_.getWhole(kStep) > tables_.tourData.size();
}

void Tour::skip() {
    withdraw();
    values_.set(kStep, tables_.tourData.size() + 1);
}

bool Tour::tourChangeScene() {
    const TourStep* step = getCurrentTourData();
    if (!step || step->scene.empty()) return false;
    const std::any params = step->scene_params.empty() ? std::any() : step->scene_params;
    toolkit_.platform.scenes.gotoScene(step->scene, {SceneEffect::fade, kSceneFade, params});
    return true;
}

bool Tour::tourTrigger(TuiNode& layout, Pausable* engine) {
    return show(layout, engine, /*askedByScreen=*/true);
}

bool Tour::show(TuiNode& layout, Pausable* engine, bool askedByScreen) {
    const TourStep* step = getCurrentTourData();
    if (!step || step->scene != layout.filename || !layout.isAlive()) return false;
    if (showing_.step == step->id && showing_.layout.get() == &layout) return true;
    if (!values_.checkCondition(step->condition)) {
        // A step inside a sequence waits for what the steps before it taught. Asked for again by its screen
        // and still waiting, it sends the player back to them: a bag closed without the sword worn shows
        // the way to the bag again. Right after the pass of the step before, the player has had no chance.
        if (!askedByScreen || !step->rollback || currentTourStep == 0) return false;
        currentTourStep = 0;
        return show(layout, engine, askedByScreen);
    }

    withdraw();
    showing_ = {.step = step->id, .layout = layout, .engine = engine};
    for (const std::string& id : step->invisible_buttons) {
        if (TuiNode* button = layout.tui_all(id)) button->setVisible(false);
    }
    {
        const auto together = values_.batch();
        for (const auto& [name, value] : step->settings) values_.set(name, value);
    }
    if (!step->dialog.empty()) {
        openDialogue(*step);
    } else if (TuiNode* target = step->focus_obj.empty() ? nullptr : layout.tui_all(step->focus_obj)) {
        spotlight(layout, *target);
    }
    if (step->pause_engine && engine) {
        showing_.paused = true;
        engine->pause();
    }
    return true;
}

void Tour::openDialogue(const TourStep& step) {
    const auto finished = [this, &step] {
        pass(step, showing_.layout, showing_.layout ? showing_.engine : nullptr);
    };
    showing_.dialogue = TalkingDialog::show(toolkit_, {.dialog = step.dialog,
                                                       .onFinished = finished,
                                                       .spriteData = props_.commonSpriteData,
                                                       .playBlip = props_.playBlip});
}

void Tour::spotlight(TuiNode& layout, TuiNode& target) {
    target.setVisible(true);
    const Point centre = tinyutils::getRealPos(target);
    const Size size = target.boxSize();
    FocusedFrame& frame = FocusedFrame::show(
        toolkit_, {.rect = toolkit_.platform.stage.bounds(),
                   .focusedRect = tinyutils::rectTrans(centre.x, centre.y, size.width, size.height),
                   .alpha = kDimming,
                   .blockTouch = true,
                   .spriteData = props_.commonSpriteData});
    // Left over another screen, it would block every touch for good. A dialog that opens over its screen,
    // such as the day's gift over the hall or the pause over a battle, would lie beneath it out of reach,
    // and cover its hole: the spotlight stands aside until that dialog has gone.
    frame.scope += toolkit_.platform.loop.onFrame([this, &frame, shownOn = Ref(layout)] {
        if (!shownOn) return frame.clear();
        const std::vector<std::string> open = toolkit_.mgr_popup.openNames();
        frame.isVisible = open.empty() || open.back() == shownOn->filename;
    });
    showing_.focusedFrame = frame;
}

void Tour::tourPass(TuiNode& layout, std::string_view id, Pausable* engine) {
    const TourStep* step = getCurrentTourData();
    if (step && !id.empty() && id == step->pass_button) pass(*step, layout, engine);
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): see the header.
void Tour::pass(const TourStep& step, Ref<TuiNode> layout, Pausable* engine) {
    if (engine == showing_.engine) showing_.paused = false;  // it is resumed below
    withdraw();
    if (engine) engine->resume();
    ++currentTourStep;
    values_.set(kStep, step.id + 1);
    if (!step.pass_goto_scene.empty()) {
        toolkit_.platform.scenes.gotoScene(step.pass_goto_scene, {SceneEffect::fade, kSceneFade});
    } else if (layout) {
        show(*layout, engine, /*askedByScreen=*/false);
    }
}

void Tour::withdraw() {
    const Showing shown = std::exchange(showing_, {});
    if (shown.dialogue) shown.dialogue->removeSelf();
    if (shown.focusedFrame) shown.focusedFrame->removeSelf();
    if (shown.paused && shown.layout) shown.engine->resume();
}

}  // namespace bw
