/*
 * Keeps a countdown and a "rated" mark in the settings, and shows the rating alert when the one
 * runs out before the other is set.
 */
#include "common/services/review_alert.h"

#include "common/core/core.h"

namespace bw::sptools {
namespace {

constexpr int kCallsBetweenPrompts = 5;

// Numbered from 1, in the order of the alert's buttons.
enum Answer { rateNow = 1, later, never };

}  // namespace

bool reviewAlert(Core& core, Scope& owner, int playerLevel) {
    MgrSettings& settings = core.mgr_settings;
    if (playerLevel <= 1 || settings.getInt("rated") == 1) return false;

    // The first call stores 5 and the next ones count 4, 3, 2, 1, so the fifth call asks. After
    // "later" it is the fourth.
    settings.set("lcount", settings.find("lcount") ? settings.getInt("lcount") - 1 : kCallsBetweenPrompts);
    if (settings.getInt("lcount") > 1) return false;

    const auto text = [&core](std::string_view key) { return core.mgr_lang.getString(key); };
    const auto answered = [&core, text](int button) {
        if (button == later) return core.mgr_settings.set("lcount", kCallsBetweenPrompts);
        if (button == rateNow) core.platform.system.openUrl(text("App.StoreURL"));
        // Reached by every answer except "later".
        core.mgr_settings.set("rated", 1);
    };
    owner += core.platform.alerts.show({text("Rate.Title"),
                                        text("Rate.Desc"),
                                        {text("Rate.Button1"), text("Rate.Button2"), text("Rate.Button3")},
                                        answered});
    return true;
}

}  // namespace bw::sptools
