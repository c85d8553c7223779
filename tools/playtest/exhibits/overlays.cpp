/*
 * Shows what lies above the screens: message box, dialogue, spotlight, toasts, trace and alert.
 * Each helper calls the game's own code directly instead of tapping its way there, then waits for
 * the overlay to appear where it needs time. All but the alert are laid over the hall, which has
 * come to rest before the helper runs.
 */
#include "common/core/tinyutils.h"
#include "common/ui/fps_meter.h"
#include "common/ui/pop_talking.h"
#include "common/ui/ui_focusedframe.h"
#include "playtest/exhibits/exhibits.h"

namespace bw::playtest {
namespace {

/// The overlays lie above whatever screen is on; the hall is the one that the player sees most.
Exhibit overHall(const std::string& name, const std::function<void(Driver&)>& show) {
    return {name, [=](Driver& driver) {
                sceneExhibit("scn_hall").arrange(driver);
                show(driver);
            }};
}

void showMessageBox(Driver& driver) {
    App& app = driver.app();
    // Both answers do nothing, as the box is only looked at.
    app.mgr_msgbox.show(MgrMsgbox::kLayout,
                        {.msg = app.mgr_lang.getString("Rate.Desc"), .onOk = [] {}, .onCancel = [] {}});
    driver.wait(400ms);
}

void showDialogue(Driver& driver) {
    TalkingDialog::show(driver.app(), {"Rate.Desc", [] {}, driver.game().commonSpriteData, [] {}});
    driver.wait(3s);
}

/// Where the tutorial would put it: on the fight button, which it wants pressed.
void showSpotlight(Driver& driver) {
    // A missing button throws Refused, and one that is no TuiNode throws std::bad_cast; the cast
    // is needed for the content size read below.
    auto& target = dynamic_cast<TuiNode&>(driver.node("btnFight"));
    const Point centre = tinyutils::getRealPos(target);
    FocusedFrame::show(driver.app(),
                       {.rect = driver.platform().stage.bounds(),
                        .focusedRect = tinyutils::rectTrans(centre.x, centre.y, target.tui_content_width,
                                                            target.tui_content_height),
                        .alpha = 0.5,
                        .blockTouch = true,
                        .spriteData = driver.game().commonSpriteData});
    driver.wait(500ms);
}

void showToasts(Driver& driver) {
    // All three are asked for in the same frame, so the picture shows how they share the space.
    driver.game().showtip("tip.bag_full");
    driver.game().showtip("tip.not_enough_gems");
    driver.game().showtip2("tip.not_enough_mana");
    driver.wait(400ms);
}

/// What the developer sees with the console's "debug on" and with `debugfps`.
void showTrace(Driver& driver) {
    App& app = driver.app();
    // Switched on before the first line is traced, so that the lines are written with debugging
    // on.
    app.DEBUG_SWITCH = true;
    for (const char* line : {"main finished!", "plugin unavailabled.", "HZReceived", "HZShow", "HZCompleted"})
        app.traceOverlay.trace(line);
    FpsMeter::show(driver.platform());
    driver.wait(600ms);
}

void showAlert(Driver& driver) {
    Platform& platform = driver.platform();
    // What show() returns is kept in the scope of the native layer, so it outlives this function.
    platform.stage.native().scope += platform.alerts.show({"", "Are you sure to exit?", {"Exit", "Cancel"}});
}

}  // namespace

Exhibits overlayExhibits() {
    return {overHall("pop_msgbox", showMessageBox),     overHall("pop_talking", showDialogue),
            overHall("ui_focusedframe", showSpotlight), overHall("toasts", showToasts),
            overHall("frame_log", showTrace),           {"alert", showAlert}};
}

}  // namespace bw::playtest
