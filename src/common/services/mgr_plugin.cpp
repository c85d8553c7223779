/*
 * Passes the game's calls on to the native plugin and the plugin's events back to the game. Nearly
 * every call goes through onIos() or onAndroid(), which do nothing on the other system or when
 * init() made no plugin, as in the simulator. Events from the plugin, from the video time-out and
 * from simulated videos all meet in pluginListener(), which tells the listeners first and then
 * settles the indicator, the time-out and the audio. init() has to come before initADS(), which
 * returns at once without a plugin.
 */
#include "common/services/mgr_plugin.h"

#include "common/core/core.h"
#include "common/core/sptools.h"

namespace bw {
namespace {

// Counted from the request. A video that has neither shown nor failed by then is reported as
// failed.
constexpr Millis kVideoTimeOut = 4000ms;
constexpr Millis kSimulatedVideo = 100ms;
constexpr const char* kTestPlayerId = "RKG_VHP_CDWBTI";
constexpr const char* kTestPlayerName = "WIN_SIM_TESTNAME";

const std::string& orElse(const std::string& text, const std::string& fallback) {
    return text.empty() ? fallback : text;
}

}  // namespace

MgrPlugin::MgrPlugin(Core& core, std::function<void(const std::string&)> trace)
    : core_(core), trace_(std::move(trace)) {}

void MgrPlugin::init() {
    if (!sptools::isSimulator(core_.platform.device))
        plugin_ = std::make_unique<NativePlugin>(core_.platform);
}

void MgrPlugin::initADS() {
    if (!plugin_) return;
    plugin_->init([this](const PluginEvent& event) { pluginListener(event); });
    const Cfg& cfg = core_.cfg;
    onIos("initChartboost", {cfg.Chartboost_AppId, cfg.Chartboost_Signature});
    onIos("initAdmob", {cfg.Admob_AppId});
    plugin_->call("initHeyzap", {isIos() ? cfg.Heyzap_PublisherID : cfg.YomobAppID});
    onIos("initUMeng", {cfg.UMeng_AppKey, cfg.UMeng_Channel});
}

void MgrPlugin::initGC() {
    onIos("initGC");
}

Handle MgrPlugin::addListener(std::function<void(const PluginEvent&)> listener, Origin origin) {
    auto guarded = [this, listener = std::move(listener)](const PluginEvent& event) {
        // The exception stops here, inside the one listener's wrapper, so the signal goes on to
        // the next listener.
        try {
            listener(event);
        } catch (const std::exception& error) {
            listenerFailed.emit(error.what());
        }
    };
    return listeners_.listen(std::move(guarded), origin);
}

void MgrPlugin::pluginListener(const PluginEvent& event) {
    listeners_.emit(event);
    const std::string& message = event.message;
    trace_(message);

    // Either message ends the wait that heyzapShowIncentivized() began. The time-out sends
    // "HZFailedShow" itself, so it takes the indicator down by this same path.
    if (message == "HZShow" || message == "HZFailedShow") {
        timeOut_.cancel();
        core_.platform.alerts.setActivityIndicator(false);
    }
    if (message == "HZReceived") {
        core_.mgr_audio.pauseAudio();
        pausedForAd_ = true;
    }
    // An ad that closes or fails resumes the audio that its arrival paused; one that never came, none.
    const bool adOver = message == "HZHiden" || message == "HZFailedShow";
    // "HZCompleted" resumes the audio even if nothing was paused, as after a simulated video. It
    // also clears the flag, so the "HZHiden" that follows a completed video does not resume a
    // second time.
    if (message == "HZCompleted" || (adOver && pausedForAd_)) {
        core_.mgr_audio.resumeAudio();
        pausedForAd_ = false;
    }
}

bool MgrPlugin::videoReady(const std::string& placement) {
    // Without a plugin the answer is drawn by chance, true about half the time, so that both cases
    // turn up in the simulator.
    if (!plugin_) return core_.platform.random.between(1, 100) > 50;
    return !placement.empty() && askFlag("videoReady", {placement});
}

void MgrPlugin::heyzapShowIncentivized(const std::string& placement) {
    ++videoRequests_;
    EventLoop& loop = core_.platform.loop;
    // A simulated video has no indicator and no time-out: "HZCompleted" simply comes 100 ms later.
    if (!plugin_) {
        simulated_ += loop.after(kSimulatedVideo, [this] { pluginListener({"sim_test", "HZCompleted"}); });
        return;
    }
    core_.platform.alerts.setActivityIndicator(true);
    // Set before the plugin is called, so that an answer given during the call already finds a
    // time-out to cancel.
    timeOut_ = loop.after(kVideoTimeOut, [this] { pluginListener({"overtime", "HZFailedShow"}); });
    plugin_->call("heyzapShowIncentivized",
                  {orElse(placement, isIos() ? defaultPlacement.ios : defaultPlacement.android)});
}

void MgrPlugin::heyzapShowVideo(const std::string& id) {
    onIos("heyzapShowVideo");
    onAndroid("heyzapShowVideo", {orElse(id, core_.cfg.YomobVideoID)});
}

void MgrPlugin::showHeyzapDebugView(const std::string& name) {
    onIos("showHeyzapDebugView");
    onAndroid("showHeyzapDebugView", {orElse(name, core_.cfg.showHeyzapDebugView)});
}

void MgrPlugin::UMengOnEvent(const std::string& name) {
    if (plugin_) plugin_->call("UMengOnEvent", {name});
}

bool MgrPlugin::isGameCenterAvailable() {
    if (!plugin_) return true;
    // Android is not asked, because its plugin has no such function and the call would throw.
    // There, a known player id is enough.
    return (isAndroid() || askFlag("isGameCenterAvailable")) && !getGCPlayerID().empty();
}

std::string MgrPlugin::getGCPlayerID() {
    if (!plugin_) return core_.platform.device.playerId.value_or(kTestPlayerId);
    // The colons are taken out: "G:42" becomes "G42".
    if (isIos()) return sptools::replaceAll(askText("getGCPlayerID"), ":", "");
    const std::string id = askText("getId");
    return id == ANDROID_ID_INVALID ? "" : id;
}

std::string MgrPlugin::getGCPlayerName() {
    if (!plugin_) return kTestPlayerName;
    return isIos() ? askText("getGCPlayerName") : getGCPlayerID();
}

// The Android plugin has no entry points of its own for the leaderboard, and reuses those of the ads.
// Without a plugin, the desktop's own game network keeps the scores, as a phone's does.
void MgrPlugin::setGCScore(const std::string& board, double score) {
    onIos("setGCScore", {board, score});
    onAndroid("heyzapShowVideo", {score});
    if (!plugin_) core_.platform.leaderboards.submit(board, getGCPlayerID(), score);
}

void MgrPlugin::showGCLeaderboard(const std::string& board) {
    onIos("showGCLeaderboard", {board});
    onAndroid("showHeyzapDebugView", {"phb"});
    if (!plugin_) core_.platform.leaderboards.show(board, getGCPlayerID());
}

bool MgrPlugin::showPageUI() {
    onAndroid("showPageUI");
    return !plugin_;
}

bool MgrPlugin::isJailBroken() {
    return isIos() && askFlag("isJailBroken");
}

bool MgrPlugin::setGroupDataInt(const std::string& key, double value) {
    onIos("setGroupDataInt", {key, value});
    return false;
}

double MgrPlugin::getGroupDataInt(const std::string& key) {
    // The first -1 stands in for a missing answer, the second for an answer that is not a number.
    return isIos() ? plugin_->call("getGroupDataInt", {key}).value_or(-1).number().value_or(-1) : -1;
}

// False without a plugin, and isAndroid() is then false too. Callers may therefore use plugin_
// unchecked once either of them has answered true.
bool MgrPlugin::isIos() const {
    return plugin_ && sptools::isiOS(core_.platform.device);
}

bool MgrPlugin::onIos(std::string_view function, const Args& args) {
    if (isIos()) plugin_->call(function, args);
    return isIos();
}

bool MgrPlugin::onAndroid(std::string_view function, const Args& args) {
    if (isAndroid()) plugin_->call(function, args);
    return isAndroid();
}

void MgrPlugin::report(std::string_view function, const Args& args) {
    // Reads the first argument, so args must not be empty.
    if (args.front() != Value("")) onIos(function, args);
}

bool MgrPlugin::askFlag(std::string_view function, const Args& args) {
    // Needs a plugin, which the callers check first. No answer, or one of another type, counts as
    // false.
    return plugin_->call(function, args) == Value(true);
}

std::string MgrPlugin::askText(std::string_view function) {
    const auto answer = plugin_->call(function);
    // Only a text answer is taken. A number is not turned into text.
    return answer && answer->as<std::string>() ? answer->text() : "";
}

}  // namespace bw
