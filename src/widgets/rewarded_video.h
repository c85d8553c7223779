/// A video that a screen offers in return for a reward. Every listener hears of every video, and one dialog
/// may lie over another, so only a video that was asked for here pays, and only once.
#pragma once

#include "state/context.h"

namespace bw {

class RewardedVideo {
public:
    /// It listens for as long as `owner` lives. After one of the messages `givesUpOn` the video that was
    /// asked for no longer pays; "HZCompleted" pays whatever came before it, "HZHiden" among it, since the
    /// plugin may tell of the closing first.
    RewardedVideo(Context& ctx, Node& owner, std::string placement,
                  std::initializer_list<std::string_view> givesUpOn = {});

    bool isReady() const { return ctx_.mgr_plugin.videoReady(placement_); }

    /// A video that does not start shows a toast, and still pays if it completes after all, unless that ends
    /// the wait here, or another video was asked for meanwhile, here or by another screen: the completion is
    /// that one's.
    void show(std::function<void()> onCompleted);

private:
    void onEvent(const PluginEvent& event);

    Context& ctx_;
    std::string placement_;
    std::vector<std::string> givesUpOn_;
    std::function<void()> onCompleted_;
    int request_ = 0;  ///< The plugin's count of requests when this one was made.
};

}  // namespace bw
