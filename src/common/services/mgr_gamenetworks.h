/// Achievements, the high score and the leaderboard on the phone's own game network, which only iOS has.
#pragma once

#include "common/core/json.h"
#include "platform/device/game_network.h"

namespace bw {

struct Core;

/// The requests answer whether they were sent.
class MgrGameNetworks {
public:
    MgrGameNetworks(Core& core, GameNetwork& network) : core_(core), network_(network) {}

    /// Logs in at the start event.
    void init();
    bool loggedIntoGC() const { return loggedIn_; }
    const Json* AchievementItems() const { return achievementItems_.get(); }

    /// Calls one of the two now. If a login is still under way, one of them hears its result as well.
    void checkGameCenterLogin(const std::function<void()>& onSuccess,
                              const std::function<void()>& onFailure = {});

    /// Once for each id. While logged out it is kept, and reported after the next login.
    bool unlock(const std::string& id);
    bool setScore(double score);
    bool showBoard();

private:
    void onLogin(bool loggedIn);
    void tell(const std::function<void()>& callback);
    void reportUnlocked();

    Core& core_;
    GameNetwork& network_;
    bool loggedIn_ = false;
    std::shared_ptr<const Json> achievementItems_;
    std::function<void()> onSuccess_, onFailure_;
    Scope scope_;
};

}  // namespace bw
