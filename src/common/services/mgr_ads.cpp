/*
 * Decides when and where advertising appears, and leaves the showing to the plugin, to alerts or
 * to nodes in the stage's overlays. The settings steer it: message texts and button captions are
 * read from them, and what was already shown or shared is written back, so it is remembered
 * between calls. Alerts and timers are held in `scope_`, while the bar and the banner are followed
 * through references, since they belong to the stage.
 */
#include "common/services/mgr_ads.h"

#include "common/core/sptools.h"
#include "common/services/ad_bar.h"
#include "common/services/mgr_plugin.h"
#include "common/ui/toolkit.h"
#include "platform/display/capture.h"
#include "platform/sdl/image_file.h"

namespace bw {
namespace {

constexpr int kCallsBetweenAds = 3;
constexpr const char* kCaptureFile = "capture.png";
constexpr Millis kSharingTime = 2000ms;

// Longer side in dots divided by dots per inch: 2560 at 320 is 8 inches and large, 1920 at 480 is
// 4 and not. An unknown density counts as not large.
bool hasLargeDisplay(const Device& device) {
    constexpr double kInches = 5;
    return device.dotsPerInch &&
           std::max(device.screen.width, device.screen.height) / *device.dotsPerInch > kInches;
}

}  // namespace

MgrAds::MgrAds(Toolkit& toolkit, MgrPlugin& plugin)
    : RemoteConfig(toolkit, plugin), toolkit_(toolkit), plugin_(plugin) {}

std::optional<bool> MgrAds::adbarShow() {
    if (bar_) return std::nullopt;
    return sptools::safe_call(toolkit_.log, "adbarShow", {}, [this] { return buildBar(); });
}

bool MgrAds::buildBar() {
    const bool ready = adbarCheck();
    // The bar gets this object as its configuration and reads the apps and icons from it while it
    // is built, so adbarCheck has to come first.
    if (ready) bar_ = toolkit_.platform.stage.overlays().add<AdBar>(toolkit_, plugin_, *this);
    adbarDownload(!ready);
    return ready;
}

void MgrAds::adbarHide() {
    // `bar_` is not reset here. The bar is still on the stage while it fades and removes itself
    // afterwards.
    if (bar_) bar_->leave();
}

void MgrAds::showAdMsg() {
    MgrSettings& settings = toolkit_.mgr_settings;
    const auto message = settings.get("ad_msg");
    // Compared by text, so a new message is shown even after an older one was seen.
    if (!message || !settings.find("ad_url") || message == settings.get("last_ad_msg")) return;

    const auto answered = [this, url = settings.getStr("ad_url")](int button) {
        if (button == 1) toolkit_.platform.system.openUrl(url);
    };
    scope_ += toolkit_.platform.alerts.show({"", message->text(), {"OK", "Cancel"}, answered});
    // Marked as soon as it is shown, whatever the player then answers.
    settings.set("last_ad_msg", message);
}

void MgrAds::showSNSMsg(const Node& object, std::function<void()> onShared) {
    MgrSettings& settings = toolkit_.mgr_settings;
    Platform& platform = toolkit_.platform;
    if (settings.getBool("sns_msg_clicked") || !settings.find("sns_msg") || !settings.find("sns_content"))
        return;
    // Taken before the question is asked, so the picture shows `object` as it was at that moment.
    savePng(captureNode(object, 1 / platform.screenScale()),
            platform.files.path(Dir::documents, kCaptureFile));

    const auto answered = [this, &settings, &platform, onShared = std::move(onShared)](int button) {
        constexpr std::array kShares{&MgrPlugin::shareSinaWeibo, &MgrPlugin::shareTencentWeibo,
                                     &MgrPlugin::shareTwitter};
        // Buttons count from 1: 1 to 3 pick entries 0 to 2 of the array, and 4 is the cancel
        // button. Cancelling leaves "sns_msg_clicked" unset, so the offer can come again.
        if (button > std::ssize(kShares)) return;
        platform.alerts.setActivityIndicator(true);
        // The indicator goes off after a fixed two seconds; it does not follow the share itself.
        scope_ +=
            platform.loop.after(kSharingTime, [&platform] { platform.alerts.setActivityIndicator(false); });
        // Set when a service is picked, not when the share succeeds. `onShared` likewise means
        // that sharing was started.
        settings.set("sns_msg_clicked", true);
        (plugin_.*
         kShares.at(button - 1))({settings.getStr("sns_content"), settings.getStr("sns_url"), kCaptureFile});
        if (onShared) onShared();
    };
    const auto caption = [&](std::string_view key, const char* usual) {
        // The server may rename a button, but not change which service it leads to.
        return settings.get(key).value_or(usual).text();
    };
    scope_ += platform.alerts.show(
        {"",
         settings.getStr("sns_msg"),
         {caption("sns_button_1", "Sina Weibo"), caption("sns_button_2", "Tencent Weibo"),
          caption("sns_button_3", "Twitter"), toolkit_.mgr_lang.getString("MSG_CANCEL")},
         answered});
}

void MgrAds::showChartboost(bool force) {
    MgrSettings& settings = toolkit_.mgr_settings;
    // The counter goes 0, 1, 2, 3 over three calls that show nothing; the fourth finds 3, starts
    // again from 0 and shows. A forced call also sets it back to 0.
    if (!force && settings.getInt("showCBtimes") < kCallsBetweenAds) return settings.incInt("showCBtimes");
    settings.set("showCBtimes", 0);
    plugin_.showChartboost();
}

void MgrAds::showChartboostVideo() {
    plugin_.showChartboostVideo();
}

// The store is asked first: outside "google" an iPad gets 90 either way up, and for "google" a
// large display gets 119 or 66. All others fall through to 100 or 64.
double MgrAds::getAdmobBannerHeight() const {
    const Device& device = toolkit_.platform.device;
    const bool portrait = toolkit_.platform.stage.size().width < toolkit_.platform.stage.size().height;
    if (toolkit_.cfg.targetappstore != "google") {
        if (sptools::isiPad(device)) return 90;
    } else if (hasLargeDisplay(device)) {
        return portrait ? 119 : 66;
    }
    return portrait ? 100 : 64;
}

void MgrAds::showAdMobBanner(BannerPosition position) {
    if (plugin_.isAvailabled()) return plugin_.showAdmobBanner();
    Platform& platform = toolkit_.platform;
    if (!sptools::isSimulator(platform.device) && !toolkit_.cfg.enableAds) return;

    // Without the plugin there is no ad to show, only the room that one would take.
    Rect area{0, 0, platform.stage.size().width, getAdmobBannerHeight()};
    if (position == BannerPosition::bottom) {
        // The lift is given in pixels and turned into stage units by the screen scale: 50 pixels
        // at a scale of 0.5 raise the area by 25. Without a known density there is no lift.
        const double raisedPixels = !platform.device.dotsPerInch       ? 0
                                    : hasLargeDisplay(platform.device) ? 90
                                                                       : 50;
        area.top = platform.stage.size().height - area.height - raisedPixels * platform.screenScale();
    }
    const auto channel = [&] { return platform.random.between(1, 255); };
    // Drawn one by one into variables, since the order in which function arguments are evaluated
    // is not fixed.
    const int red = channel(), green = channel(), blue = channel();
    // Removes the previous rectangle first, so repeated calls do not pile them up.
    hideAdMobBanner();
    banner_ = platform.stage.overlays().add<Rectangle>(area, Color::fromBytes(red, green, blue));
}

void MgrAds::hideAdMobBanner() {
    plugin_.hideAdmobBanner();
    if (banner_) banner_->removeSelf();
}

}  // namespace bw
