/*
 * Keeps two marks in the settings for an achievement: one that it was unlocked, which stays, and
 * one that it still has to be reported, which is dropped once the request has gone out. The login
 * starts at the application's start event, on a real iOS device only, and its result arrives in
 * onLogin(), which sends what was kept and then tells the waiting callback. Scores are not kept:
 * without a login they are refused.
 */
#include "common/services/mgr_gamenetworks.h"

#include "common/core/core.h"
#include "common/core/sptools.h"

#include <nlohmann/json.hpp>

namespace bw {
namespace {

// Each is followed by an achievement's id.
const std::string kUnlocked = "achv.";
// Sorts after every "achv." key, as '_' follows '.', so the marks to report lie side by side in
// the table.
const std::string kUnreported = "achv_unreported.";

}  // namespace

void MgrGameNetworks::init() {
    if (auto items = core_.mgr_res.readObjfromFile("dat/gamenetworks.jsn")) {
        achievementItems_ = std::make_shared<const Json>(std::move(*items));
    }
    if (!sptools::isRealiOS(core_.platform.device)) return;
    scope_ += core_.platform.system.events.listen([this](SystemEvent event) {
        if (event != SystemEvent::applicationStart) return;
        scope_ += network_.init("gamecenter", [this](bool loggedIn) { onLogin(loggedIn); });
    });
}

void MgrGameNetworks::onLogin(bool loggedIn) {
    // Must be set before tell(), which picks its log text by it.
    loggedIn_ = loggedIn;
    if (loggedIn) reportUnlocked();
    // The callback is taken out of the member before it runs, so it may call
    // checkGameCenterLogin() and store a new pair without losing it.
    tell(std::exchange(loggedIn ? onSuccess_ : onFailure_, {}));
}

void MgrGameNetworks::checkGameCenterLogin(const std::function<void()>& onSuccess,
                                           const std::function<void()>& onFailure) {
    onSuccess_ = onSuccess;
    onFailure_ = onFailure;
    tell(loggedIn_ ? onSuccess : onFailure);
}

void MgrGameNetworks::tell(const std::function<void()>& callback) {
    if (!callback) return;
    sptools::safe_call(core_.log,
                       loggedIn_ ? "GameCenterEnd Success callback" : "GameCenterEnd Failure callback", {},
                       callback);
}

bool MgrGameNetworks::unlock(const std::string& id) {
    MgrSettings& settings = core_.mgr_settings;
    if (id.empty() || settings.getBool(kUnlocked + id)) return false;
    const auto together = settings.batch();
    settings.set(kUnlocked + id, true);
    settings.set(kUnreported + id, true);
    if (sptools::isSimulator(core_.platform.device))
        scope_ += core_.platform.alerts.show({id + " Complete!", "", {"OK"}});
    if (loggedIn_) reportUnlocked();
    // False when logged out, although the achievement has been stored for later.
    return loggedIn_;
}

void MgrGameNetworks::reportUnlocked() {
    const auto together = core_.mgr_settings.batch();
    const SaveTable& saved = core_.mgr_settings.all();
    // Searches afresh in each round, because dropping the mark removes the entry that the iterator
    // stands on. With marks for "a" and "b", the first round sends and drops "a", and the second
    // finds "b".
    for (auto mark = saved.lower_bound(kUnreported);
         mark != saved.end() && mark->first.starts_with(kUnreported); mark = saved.lower_bound(kUnreported)) {
        // A copy, since the entry's own key goes with it.
        const std::string key = mark->first;
        network_.request("unlockAchievement", {{"identifier", sptools::getSuffix(key, kUnreported)},
                                               {"percentComplete", "100"},
                                               {"showsCompletionBanner", "true"}});
        core_.mgr_settings.set(key, std::nullopt);
    }
}

bool MgrGameNetworks::setScore(double score) {
    if (score <= 0 || !loggedIn_) return false;
    network_.request("setHighScore",
                     {{"category", core_.cfg.gamecenter_leadboard}, {"value", numberText(score)}});
    return true;
}

bool MgrGameNetworks::showBoard() {
    if (loggedIn_) network_.show("leaderboards");
    return loggedIn_;
}

}  // namespace bw
