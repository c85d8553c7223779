/// The remote configuration, and the advertising that it can steer: a bar of promoted apps, two messages
/// and banners. The shipped screens use only the configuration.
#pragma once

#include "common/services/remote_config.h"
#include "platform/display/node.h"

namespace bw {

class AdBar;
struct Toolkit;

class MgrAds : public RemoteConfig {
public:
    enum class BannerPosition { top, bottom };

    MgrAds(Toolkit& toolkit, MgrPlugin& plugin);

    /// Slides in with three of the promoted apps. False, and they are fetched, when they are not at hand;
    /// nothing when it already shows or could not be built.
    std::optional<bool> adbarShow();
    void adbarHide();

    /// Shows the server's "ad_msg", once.
    void showAdMsg();

    /// Offers to share a picture of `object`, until the player has done so once.
    void showSNSMsg(const Node& object, std::function<void()> onShared = {});

    /// Every fourth time, unless forced.
    void showChartboost(bool force = false);
    void showChartboostVideo();

    double getAdmobBannerHeight() const;
    void showAdMobBanner(BannerPosition position = BannerPosition::top);
    void hideAdMobBanner();

private:
    bool buildBar();

    Toolkit& toolkit_;
    MgrPlugin& plugin_;
    Ref<AdBar> bar_;
    Ref<Node> banner_;
    Scope scope_;
};

}  // namespace bw
