/*
 * Plays the part of the phone's plugin inside the program: it checks that the system has the
 * function called, announces the call, and then gives a prepared answer or acts it out. Scores go
 * to the platform's leaderboards, group data to a map, and a rewarded video becomes a black cover
 * with timed events. Those events go through send() to the callback that init() stored, so none
 * arrive before init(). The timers and the cover are shared by all videos, and a new video first
 * clears away what is left of the last.
 */
#include "common/services/native_plugin.h"

#include "common/core/sptools.h"
#include "platform/display/shapes.h"
#include "platform/display/text.h"
#include "platform/platform.h"

#include <fmt/core.h>

#include <algorithm>
#include <limits>

namespace bw {
namespace {

constexpr Millis kLoadingTime = 100ms;
constexpr Millis kVideoLength = 1s;

/// The one board of the Android plugin, whose score comes through the ads' video and which its page of
/// that name shows.
constexpr std::string_view kAndroidBoard = "phb";

/// The plugin's functions, each on the systems that have it.
struct Function {
    std::string_view name;
    bool ios, android;
};

// A function can be called only if it has a line here that is true for the running system.
// "getId", for example, throws on iOS. A new call in MgrPlugin therefore needs a line here too.
constexpr Function kFunctions[] = {
    {"init", true, true},
    {"initChartboost", true, false},
    {"initAdmob", true, false},
    {"initHeyzap", true, true},
    {"initUMeng", true, false},
    {"UMengOnEvent", true, true},
    {"UMengOnPause", false, true},
    {"UMengOnResume", false, true},
    {"UmengBeginEvent", true, false},
    {"UmengEndEvent", true, false},
    {"UmengStartLevel", true, false},
    {"UmengSetUserLevel", true, false},
    {"UmengUseItem", true, false},
    {"UmengBuyItem", true, false},
    {"UmengBuy", true, false},
    {"videoReady", true, true},
    {"heyzapShowIncentivized", true, true},
    {"heyzapShowVideo", true, true},
    {"heyzapShowInterstitial", true, false},
    {"showHeyzapDebugView", true, true},
    {"showChartboost", true, false},
    {"showChartboostVideo", true, false},
    {"showAdmobBanner", true, false},
    {"hideAdmobBanner", true, false},
    {"shareTwitter", true, false},
    {"shareFacebook", true, false},
    {"shareSinaWeibo", true, false},
    {"shareTencentWeibo", true, false},
    {"initGC", true, false},
    {"setGCScore", true, false},
    {"showGCLeaderboard", true, false},
    {"isGameCenterAvailable", true, false},
    {"getGCPlayerID", true, false},
    {"getGCPlayerName", true, false},
    {"getId", false, true},
    {"showPageUI", false, true},
    {"upVolume", false, true},
    {"downVolume", false, true},
    {"hapticFeedback", true, false},
    {"recordStart", true, false},
    {"recordStop", true, false},
    {"isJailBroken", true, false},
    {"setGroupDataInt", true, false},
    {"getGroupDataInt", true, false},
    {"iRateApp", true, false},
};

}  // namespace

bool NativePlugin::has(std::string_view function) const {
    const bool ios = sptools::isiOS(platform_.device);
    return std::ranges::any_of(kFunctions, [&](const Function& known) {
        return known.name == function && (ios ? known.ios : known.android);
    });
}

NativePlugin::NativePlugin(Platform& platform) : platform_(platform) {
    const Device& device = platform.device;
    // The answers to functions that are simply asked. The iOS player id gets a "G:" in front of
    // the device id when no player is set, and MgrPlugin takes the colon out again: device 42
    // gives "G:42" here and "G42" there.
    answers = {{"videoReady", true},
               {"isJailBroken", false},
               {"isGameCenterAvailable", true},
               {"getGCPlayerID", device.playerId.value_or("G:" + device.deviceId)},
               {"getGCPlayerName", device.model},
               {"getId", device.playerId.value_or(device.deviceId)}};
}

NativePlugin::~NativePlugin() {
    // The cover hangs in the stage's tree and would otherwise stay on the screen after the plugin
    // is gone.
    if (cover_) cover_->removeSelf();
}

void NativePlugin::init(std::function<void(const PluginEvent&)> callback) {
    // Stored before the call, so that whoever hears of "init" can already be sent events.
    callback_ = std::move(callback);
    call("init");
}

std::optional<Value> NativePlugin::call(std::string_view function, const Args& args) {
    // A wrong name is a mistake in the program, so it throws, and does so before the call is
    // announced.
    if (!has(function)) {
        throw std::logic_error(
            fmt::format("the plugin of {} has no function {}", platform_.device.platformName, function));
    }
    called.emit(function, args);
    // A prepared answer comes before everything below and replaces it: with an entry for
    // "setGCScore", no score would be submitted.
    if (const auto answer = answers.find(function); answer != answers.end()) return answer->second;

    Leaderboards& boards = platform_.leaderboards;
    // On Android a number as first argument makes this call a score, and a text makes it an
    // ordinary video, for which nothing happens here. The test is whether there is a number, not
    // what it is, so a score of 0 counts.
    const bool isScore = function == "heyzapShowVideo" && !args.empty() && args.front().as<double>();
    if (function == "heyzapShowIncentivized") {
        playVideo();
    } else if (function == "setGCScore") {
        // A missing argument throws from at(). A score that is not a number is handed on as NaN
        // rather than as a score of 0.
        boards.submit(args.at(0).text(), player(),
                      args.at(1).number().value_or(std::numeric_limits<double>::quiet_NaN()));
    } else if (function == "showGCLeaderboard") {
        boards.show(args.at(0).text(), player());
    } else if (isScore) {
        boards.submit(std::string(kAndroidBoard), player(), *args.front().as<double>());
    } else if (function == "showHeyzapDebugView" && args == Args{kAndroidBoard}) {
        boards.show(std::string(kAndroidBoard), player());
    } else if (function == "setGroupDataInt") {
        groupData_.insert_or_assign(args.at(0).text(), args.at(1));
    } else if (function == "getGroupDataInt") {
        // A key that was never set is stored as 0 and answered with 0. A later "setGroupDataInt"
        // overwrites it.
        return groupData_.try_emplace(args.at(0).text(), 0).first->second;
    } else if (function == "UMengOnPause") {
        // So that a battle is not fought on behind the player's back, and the back key pauses it.
        playing_ += platform_.loop.defer([this] { send("OnPause"); });
    }
    return std::nullopt;
}

std::string NativePlugin::player() const {
    // Looked up at each use, so changing the prepared answer also changes whose scores are kept.
    const auto id = answers.find(sptools::isiOS(platform_.device) ? "getGCPlayerID" : "getId");
    return id == answers.end() ? "" : id->second.text();
}

void NativePlugin::send(const std::string& message) {
    if (callback_) platform_.loop.dispatch([&] { callback_({"plugin", message}); });
}

void NativePlugin::playVideo() {
    // Drops the timers of an earlier video, so that its end cannot be taken for the end of this
    // one. A deferred "OnPause" is held in the same scope and goes too.
    playing_.clear();
    if (cover_) cover_->removeSelf();
    // Sends nothing at all, which leaves it to MgrPlugin's time-out to report "HZFailedShow" after
    // 4000 ms.
    if (video == Video::neverStarts) return;

    // The outcome is fixed when the video is asked for. Changing the setting while it plays
    // affects only the next one.
    const auto end = [this, completes = video == Video::completes] {
        if (cover_) cover_->removeSelf();
        // Completion is told before the closing. A video that is broken off sends "HZHiden" alone,
        // and so earns no "HZCompleted".
        if (completes) send("HZCompleted");
        send("HZHiden");
    };
    // Counted from the request, "HZReceived" and "HZShow" come at 100 ms and the end at about 1100
    // ms. A failing video sends "HZFailedShow" right after "HZReceived" and never shows the cover.
    playing_ += platform_.loop.after(kLoadingTime, [this, end, fails = video == Video::fails] {
        send("HZReceived");
        if (fails) return send("HZFailedShow");
        showCover();
        // The cover and the end timer are in place before "HZShow" is sent, so a listener that
        // asks for another video at that moment has them cleared by playVideo().
        playing_ += platform_.loop.after(kVideoLength, end);
        send("HZShow");
    });
}

void NativePlugin::showCover() {
    auto& cover = platform_.stage.native().add<Group>();
    cover.onTouch = cover.onTap = [](const TouchEvent&) { return true; };
    cover.add<Rectangle>(platform_.stage.bounds(), kBlack);
    cover.add<Text>(platform_.fonts, "A video would play here.").setPosition(platform_.stage.centre());
    // Kept so that the end of the video, the next video or the destructor can remove it.
    cover_ = cover;
}

}  // namespace bw
