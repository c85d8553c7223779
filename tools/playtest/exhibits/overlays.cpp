#include "common/ui/pop_talking.h"
#include "playtest/exhibits/exhibits.h"

namespace bw::playtest {
namespace {

void showMessageBox(Driver& driver) {
    App& app = driver.app();
    app.mgr_msgbox.show(MgrMsgbox::kLayout,
                        {.msg = app.mgr_lang.getString("Rate.Desc"), .onOk = [] {}, .onCancel = [] {}});
    driver.wait(400ms);
}

void showDialogue(Driver& driver) {
    TalkingDialog::show(driver.app(), {"Rate.Desc", [] {}, driver.game().commonSpriteData, [] {}});
    driver.wait(3s);
}

void showToasts(Driver& driver) {
    driver.game().showtip("tip.bag_full");
    driver.game().showtip("tip.not_enough_gems");
    driver.game().showtip2("tip.not_enough_mana");
    driver.wait(400ms);
}

void showAlert(Driver& driver) {
    Platform& platform = driver.platform();
    platform.stage.native().scope += platform.alerts.show({"", "Are you sure to exit?", {"Exit", "Cancel"}});
}

}  // namespace

Exhibits overlayExhibits() {
    return {{"pop_msgbox", showMessageBox},
            {"pop_talking", showDialogue},
            {"toasts", showToasts},
            {"alert", showAlert}};
}

}  // namespace bw::playtest
