#include "common/services/native_plugin.h"

#include "platform/display/shapes.h"
#include "platform/display/text.h"
#include "platform/platform.h"

namespace bw {
namespace {

constexpr Millis kLoadingTime = 100ms;
constexpr Millis kVideoLength = 1s;

}  // namespace

NativePlugin::NativePlugin(Platform& platform) : platform_(platform) {
    const Device& device = platform.device;
    answers = {{"videoReady", true},
               {"isJailBroken", false},
               {"isGameCenterAvailable", true},
               {"getGCPlayerID", device.playerId.value_or("G:" + device.deviceId)},
               {"getGCPlayerName", device.model},
               {"getId", device.playerId.value_or(device.deviceId)}};
}

NativePlugin::~NativePlugin() {
    if (cover_) cover_->removeSelf();
}

void NativePlugin::init(std::function<void(const PluginEvent&)> callback) {
    callback_ = std::move(callback);
    call("init");
}

std::optional<Value> NativePlugin::call(std::string_view function, const Args& args) {
    called.emit(function, args);
    if (const auto answer = answers.find(function); answer != answers.end()) return answer->second;

    if (function == "heyzapShowIncentivized") {
        playVideo();
    } else if (function == "setGroupDataInt") {
        groupData_.insert_or_assign(args.at(0).text(), args.at(1));
    } else if (function == "getGroupDataInt") {
        return groupData_.try_emplace(args.at(0).text(), 0).first->second;
    } else if (function == "UMengOnPause") {
        // So that a battle is not fought on behind the player's back, and the back key pauses it.
        playing_ += platform_.loop.defer([this] { send("OnPause"); });
    }
    return std::nullopt;
}

void NativePlugin::send(const std::string& message) {
    if (callback_) platform_.loop.dispatch([&] { callback_({"plugin", message}); });
}

void NativePlugin::playVideo() {
    playing_.clear();
    if (cover_) cover_->removeSelf();
    if (video == Video::neverStarts) return;

    const auto end = [this, completes = video == Video::completes] {
        if (cover_) cover_->removeSelf();
        if (completes) send("HZCompleted");
        send("HZHiden");
    };
    playing_ += platform_.loop.after(kLoadingTime, [this, end, fails = video == Video::fails] {
        send("HZReceived");
        if (fails) return send("HZFailedShow");
        showCover();
        playing_ += platform_.loop.after(kVideoLength, end);
        send("HZShow");
    });
}

void NativePlugin::showCover() {
    auto& cover = platform_.stage.native().add<Group>();
    cover.onTouch = cover.onTap = [](const TouchEvent&) { return true; };
    cover.add<Rectangle>(platform_.stage.bounds(), kBlack);
    cover.add<Text>(platform_.fonts, "A video would play here.").setPosition(platform_.stage.centre());
    cover_ = cover;
}

}  // namespace bw
