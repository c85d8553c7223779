/*
 * Checks a name against the defined scenes or popups, builds its parameters, opens it through the
 * loop's dispatch, then throws Refused if nothing is loaded.
 */
#include "playtest/screens.h"

#include "playtest/screen_params.h"

namespace bw::playtest {
namespace {

std::string reason(const Driver& driver, const std::string& name) {
    // With no recorded errors, "shop" gives "shop could not be made".
    return driver.errors.empty() ? name + " could not be made" : driver.errors.back();
}

}  // namespace

void enterScene(Driver& driver, const std::string& name, const Json& params) {
    // Optional hook, called before the name check, so it hears of unknown names too.
    if (driver.requesting) driver.requesting(name);
    Platform& platform = driver.platform();
    if (!platform.scenes.isDefined(name)) throw Refused("no scene \"" + name + "\"");
    const std::any made = screenParams(driver, name, params);
    platform.loop.dispatch([&] { platform.scenes.gotoScene(name, {.params = made}); });
    if (!platform.scenes.current()) throw Refused(reason(driver, name));
}

void openPopup(Driver& driver, const std::string& name, const Json& params) {
    if (driver.requesting) driver.requesting(name);
    MgrPopup& popups = driver.app().mgr_popup;
    if (!popups.isDefined(name)) throw Refused("no popup \"" + name + "\"");
    const std::any made = screenParams(driver, name, params);
    // The lambda borrows locals by reference and the check below reads its result, so it must run
    // before dispatch returns.
    driver.platform().loop.dispatch([&] { popups.showModal(name, Effect::none, 0ms, made); });
    if (!popups.isSceneLoaded(name)) throw Refused(reason(driver, name));
}

}  // namespace bw::playtest
