/*
 * Ties a reward to one particular video request. Showing stores the callback and the plugin's
 * request count; events are then ignored while no callback waits, and a changed count means that
 * the wait is over.
 */
#include "widgets/rewarded_video.h"

#include <algorithm>

namespace bw {

RewardedVideo::RewardedVideo(Context& ctx, Node& owner, std::string placement,
                             std::initializer_list<std::string_view> givesUpOn)
    : ctx_(ctx), placement_(std::move(placement)), givesUpOn_(givesUpOn.begin(), givesUpOn.end()) {
    // The listener captures this object, so the object has to live as long as the owner's scope
    // can deliver events.
    owner.scope += ctx.mgr_plugin.addListener([this](const PluginEvent& event) { onEvent(event); });
}

void RewardedVideo::show(std::function<void()> onCompleted) {
    onCompleted_ = std::move(onCompleted);
    ctx_.mgr_plugin.heyzapShowIncentivized(placement_);
    request_ = ctx_.mgr_plugin.videoRequests();
}

void RewardedVideo::onEvent(const PluginEvent& event) {
    if (!onCompleted_) return;
    if (ctx_.mgr_plugin.videoRequests() != request_) {
        onCompleted_ = {};
        return;
    }
    if (event.message == "HZFailedShow") ctx_.mgr_game.showtip("tip.cannot_playad");
    if (event.message == "HZCompleted") {
        ctx_.platform.alerts.setActivityIndicator(false);
        // The callback is taken out before it runs, so it cannot pay twice and may itself ask for
        // another video.
        std::exchange(onCompleted_, {})();
    } else if (std::ranges::find(givesUpOn_, event.message) != givesUpOn_.end()) {
        onCompleted_ = {};
    }
}

}  // namespace bw
