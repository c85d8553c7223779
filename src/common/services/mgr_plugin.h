/// The only road to the native plugin: ads, analytics, the game network and small favours of the phone. Where
/// the plugin is absent, as on the desktop, every call is safe and every rewarded video completes.
#pragma once

#include "common/services/native_plugin.h"

namespace bw {

struct Core;

class MgrPlugin {
public:
    /// What some Android devices report in place of an id of their own.
    static constexpr std::string_view ANDROID_ID_INVALID = "9774d56d682e549c";

    /// `trace` is told every message.
    MgrPlugin(Core& core, std::function<void(const std::string&)> trace);

    /// For a rewarded video that is asked for without a placement.
    struct {
        std::string ios, android;
    } defaultPlacement;

    void init();     ///< Loads the plugin, on a phone.
    void initADS();  ///< Starts its services; its events arrive from then on.
    void initGC();
    bool isAvailabled() const { return plugin_ != nullptr; }
    NativePlugin* plugin() const { return plugin_.get(); }

    /// A listener that throws does not keep the event from the others.
    Handle addListener(std::function<void(const PluginEvent&)> listener, Origin origin = Origin::here());
    static void removeListener(Handle& listener) { listener.cancel(); }

    void inspect(const PendingVisitor& visit) const { listeners_.inspect(visit); }

    /// Hands an event to the listeners, and then acts on it.
    void pluginListener(const PluginEvent& event);

    /// What such a listener threw. It is not logged; the play tests listen to this.
    Signal<const std::string&> listenerFailed;

    // Videos and other ads. A rewarded video answers "HZCompleted", or "HZFailedShow" if it does not start.
    bool videoReady(const std::string& placement);
    void heyzapShowIncentivized(const std::string& placement = "");
    /// Rewarded videos asked for so far. One plays at a time, so a completion answers the latest request.
    int videoRequests() const { return videoRequests_; }
    void heyzapShowVideo(const std::string& id = "");
    void heyzapShowInterstitial() { onIos("heyzapShowInterstitial"); }
    void showHeyzapDebugView(const std::string& name = "");
    void showChartboost() { onIos("showChartboost"); }
    void showChartboostVideo() { onIos("showChartboostVideo"); }
    void showAdmobBanner() { onIos("showAdmobBanner"); }
    void hideAdmobBanner() { onIos("hideAdmobBanner"); }

    // Analytics.
    void UMengOnEvent(const std::string& name);
    void UMengOnPause() { onAndroid("UMengOnPause"); }
    void UMengOnResume() { onAndroid("UMengOnResume"); }
    void UmengBeginEvent(const std::string& name) { report("UmengBeginEvent", {name}); }
    void UmengEndEvent(const std::string& name) { report("UmengEndEvent", {name}); }
    void UmengStartLevel(int level) { report("UmengStartLevel", {level}); }
    void UmengSetUserLevel(int level) { report("UmengSetUserLevel", {level}); }
    void UmengUseItem(const std::string& name, double amount) { report("UmengUseItem", {name, amount}); }
    void UmengBuyItem(const std::string& itemName, double price) {
        report("UmengBuyItem", {itemName, price});
    }
    void UmengBuy(double cash, double amount) { report("UmengBuy", {cash, amount}); }

    // Sharing.
    struct Share {
        std::string text, url, image;
    };
    void shareTwitter(const Share& what) { share("shareTwitter", what); }
    void shareFacebook(const Share& what) { share("shareFacebook", what); }
    void shareSinaWeibo(const Share& what) { share("shareSinaWeibo", what); }
    void shareTencentWeibo(const Share& what) { share("shareTencentWeibo", what); }

    // The game network.
    bool isGameCenterAvailable();
    std::string getGCPlayerID();  ///< Names the cloud copy. Empty when the player is not known.
    std::string getGCPlayerName();
    void setGCScore(const std::string& board, double score);
    void showGCLeaderboard(const std::string& board);

    // The phone. Those that answer a flag say whether the plugin was called.
    bool showPageUI();  ///< True where the plugin is absent.
    void upVolume() { onAndroid("upVolume"); }
    void downVolume() { onAndroid("downVolume"); }
    bool hapticFeedback() { return onIos("hapticFeedback"); }
    bool recordStart() { return onIos("recordStart"); }
    bool recordStop() { return onIos("recordStop"); }
    void iRateApp() { onIos("iRateApp"); }
    bool isJailBroken();
    bool setGroupDataInt(const std::string& key, double value);  ///< Always false.
    double getGroupDataInt(const std::string& key);              ///< -1 off iOS.

private:
    using Args = NativePlugin::Args;

    bool isIos() const;
    bool isAndroid() const { return plugin_ && !isIos(); }

    /// Call the plugin if it is there on that system, and say whether it was.
    bool onIos(std::string_view function, const Args& args = {});
    bool onAndroid(std::string_view function, const Args& args = {});

    void report(std::string_view function, const Args& args);
    void share(std::string_view function, const Share& what) {
        onIos(function, {what.text, what.url, what.image});
    }
    bool askFlag(std::string_view function, const Args& args = {});
    std::string askText(std::string_view function);

    Core& core_;
    std::function<void(const std::string&)> trace_;
    std::unique_ptr<NativePlugin> plugin_;
    Signal<const PluginEvent&> listeners_;
    Handle timeOut_;
    Scope simulated_;
    bool pausedForAd_ = false;  ///< By an "HZReceived" that nothing has answered yet.
    int videoRequests_ = 0;
};

}  // namespace bw
