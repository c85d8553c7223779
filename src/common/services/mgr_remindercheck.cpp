/*
 * Shows the rating alert with three buttons and stores the answer in the settings, where the first
 * two answers keep later calls from asking again.
 */
#include "common/services/mgr_remindercheck.h"

#include "common/core/core.h"
#include "common/core/sptools.h"

namespace bw {

void MgrReminderCheck::checkReminder(std::function<void()> onRated) {
    const MgrSettings& settings = core_.mgr_settings;
    // A missing "rate_alert" counts as off, and any stored value other than false as on.
    const bool switchedOn = settings.get("rate_alert").value_or(false) != Value(false);
    if (alert_.active() || !switchedOn || settings.get("isNotRate") == Value(1) ||
        settings.get("rate") == Value(1))
        return;

    const auto answered = [this, onRated = std::move(onRated)](int button) {
        // Buttons count from 1, so button 2 stores "isNotRate". Button 3 stores "isRemind", which
        // the test above does not read, so the next call asks again.
        core_.mgr_settings.set(std::array{"rate", "isNotRate", "isRemind"}.at(button - 1), 1);
        if (button != 1) return;
        const Cfg& cfg = core_.cfg;
        core_.platform.system.openUrl(sptools::isiOS(core_.platform.device) ? cfg.appstoreRateURL
                                                                            : cfg.googleplaystoreLink);
        if (onRated) onRated();
    };
    const MgrLang& lang = core_.mgr_lang;
    alert_ = core_.platform.alerts.show(
        {lang.getString("remindercheck_title"),
         lang.getNamedString("remindercheck_message", {{"app_name", core_.cfg.appName}}),
         {lang.getString("remindercheck_button_now"), lang.getString("remindercheck_button_no"),
          lang.getString("remindercheck_button_later")},
         answered});
}

}  // namespace bw
