/*
 * Fetches a JSON reply from the server into the caches folder, downloads the icons that it lists,
 * and then either offers a newer version or copies the reply's values into the settings. The reply
 * is read back from its file, and each reading rebuilds `apps_`. `busy_` ties the steps together:
 * a request sets it, and a failed download or a complete set of icons clears it. Only the complete
 * set stamps the time from which the next request counts its wait.
 */
#include "common/services/remote_config.h"

#include "common/core/core.h"
#include "common/core/save_form.h"
#include "common/core/sptools.h"
#include "common/services/mgr_plugin.h"
#include "common/services/url.h"
#include "platform/device/md5.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

namespace bw {
namespace {

constexpr const char* kReplyFile = "ad.jsn";
constexpr std::string_view kUpdateTime = "adbarupdatetime";
constexpr double kSecondsBetweenUpdates = 1800;

// Spaces, line breaks and commas are dropped before the encoding, so "a b,c" goes out as "abc".
std::string queryValue(const Value& value) {
    std::string text = value.text();
    std::erase_if(text, [](char c) { return c == ' ' || c == '\r' || c == '\n' || c == ','; });
    return urlValue(text);
}

}  // namespace

void RemoteConfig::adbarDownload(bool force) {
    const double age =
        static_cast<double>(core_.platform.calendar.now()) - core_.mgr_settings.getInt(kUpdateTime);
    // `force` overrides the age but not an open request. Without it, 1799 seconds after the last
    // complete update is too soon and 1800 is enough.
    if (busy_ || (!force && age < kSecondsBetweenUpdates)) return;

    const std::string url = requestUrl();
    // Set before `asking` goes out, so that a listener that calls back into this method is turned
    // away.
    busy_ = true;
    core_.mgr_settings.set("svr_time", std::nullopt);
    asking.emit();
    requests_ += downloadFiletoCache(
        url, kReplyFile, [this](const fs::path&) { handleReply(); }, [this] { busy_ = false; });
}

std::string RemoteConfig::requestUrl() {
    const Device& device = core_.platform.device;
    const Size content = core_.platform.stage.size();
    const MgrSettings& settings = core_.mgr_settings;
    // The last field is a bare random number, so that two requests in a row seldom share an
    // address.
    const std::pair<const char*, Value> fields[] = {
        {"?pid=", toNumber(core_.cfg.productid).value_or(0)},
        {"&ver=", core_.cfg.ver},
        {"&device_id=", device.deviceId},
        {"&os=", device.platformName},
        {"&dv=", fmt::format("{}[{}]", device.architecture, device.model)},
        {"&sw=", content.width},
        {"&sh=", content.height},
        {"&lang=", device.locale.language},
        {"&launchTimes=", settings.getInt("launchTimes")},
        {"&jb=", plugin_.isJailBroken() ? "1" : "0"},
        {"&gcid=", settings.getStr("gameCenterID")},
        {"&extra=", settings.getStr("info.extra")},
        {"&", core_.platform.random.between(1, 10000)},
    };
    std::string url = core_.cfg.server + "/ad/ad.php";
    for (const auto& [field, value] : fields) url += field + queryValue(value);
    return url;
}

Handle RemoteConfig::downloadFiletoCache(const std::string& address, std::string name,
                                         std::function<void(const fs::path&)> onDone,
                                         std::function<void()> onError) {
    if (!onError) onError = [] {};
    // `iconFile` works out the same MD5 name from the icon's address, so the two must change
    // together.
    if (name.empty()) name = md5Hex(address);
    // The loop reports the error later, so the caller holds its Handle before `onError` runs.
    if (!Files::isSafeName(Dir::caches, name)) return core_.platform.loop.after(0ms, std::move(onError));

    const fs::path file = core_.platform.files.path(Dir::caches, name);
    const auto done = [file, onDone = std::move(onDone),
                       onError = std::move(onError)](const HttpResponse& response) {
        if (response.error) return onError();
        if (onDone) onDone(file);
    };
    return core_.platform.http.request({.url = address, .downloadTo = file, .onDone = done});
}

std::optional<Json> RemoteConfig::readReply() {
    auto reply = sptools::loadJsnfromFile(core_.log, core_.platform.files.path(Dir::caches, kReplyFile));
    // Emptied before the checks, so a bad reply leaves no old apps behind. References into `apps_`
    // do not survive a call that leads here, such as `adbarCheck`.
    apps_.clear();
    if (!reply || !reply->contains("list") || !reply->at("list").is_array()) return std::nullopt;
    for (const Json& app : reply->at("list")) {
        apps_.push_back({memberText(app, "icon"), memberText(app, "url"), memberText(app, "name")});
    }
    return reply;
}

void RemoteConfig::handleReply() {
    // A server that talks nonsense is not asked again in this run: `busy_` stays on.
    const auto reply = readReply();
    if (!reply) return;

    for (const PromotedApp& app : apps_) {
        if (isFile(iconFile(app))) continue;
        const auto arrived = [this](const fs::path& file) {
            core_.platform.textures.forget(file);
            completeIfCached();
        };
        // One failed icon ends the update: later arrivals find `busy_` off and the time is not
        // stamped, so the next unforced call does not have to wait because of this one.
        requests_ += downloadFiletoCache(app.icon, "", arrived, [this] { busy_ = false; });
    }

    // As one, or a kill could leave the update counted as done with no clock to show for it.
    const auto together = core_.mgr_settings.batch();
    // Needed although each arrival calls it too: with an empty list, or with all icons in the
    // caches, nothing arrives.
    completeIfCached();
    if (toNumber(core_.cfg.ver).value_or(0) < toNumber(memberText(*reply, "ver")).value_or(0)) {
        offerUpdate(*reply);
    } else {
        importValues(*reply);
    }
}

void RemoteConfig::completeIfCached() {
    if (!busy_ || !adbarCheck()) return;
    busy_ = false;
    adbarReady();
    core_.mgr_settings.set(kUpdateTime, core_.platform.calendar.now());
}

bool RemoteConfig::adbarCheck() {
    // `readReply` must come first, as it fills the `apps_` that are checked. When it fails `apps_`
    // is empty, and `all_of` alone would say true.
    return readReply() &&
           std::ranges::all_of(apps_, [this](const PromotedApp& app) { return isFile(iconFile(app)); });
}

void RemoteConfig::adbarReady() {
    core_.platform.scenes.send({"adbarready"});
}

fs::path RemoteConfig::iconFile(const PromotedApp& app) const {
    return core_.platform.files.path(Dir::caches, md5Hex(app.icon));
}

void RemoteConfig::offerUpdate(const Json& reply) {
    // The address is copied, since the reply lives only as long as `handleReply`.
    const auto answered = [this, url = memberText(reply, "newver_url")](int button) {
        if (button == 1) core_.platform.system.openUrl(url);
    };
    updateAlert_ = core_.platform.alerts.show(
        {"Update", memberText(reply, "newver_msg"), {"Update", "Next time"}, answered});
}

void RemoteConfig::importValues(const Json& reply) {
    // What the save stamps on itself is no setting: a reply that said "settings.inited": "false" would have
    // the next start lay a new game over the hero, and a counter from outside would decide which copy of
    // the save wins.
    const auto isStamp = [](std::string_view key) {
        return key == "key" || key == "sync_ver" || key == kFirstRunMark;
    };
    for (const auto& [key, member] : reply.items()) {
        // Lists, objects, booleans and nulls are passed over, so `toValue` below only meets
        // strings and numbers.
        if (key == "lang" || isStamp(key) || !(member.is_string() || member.is_number())) continue;
        const Value value = *toValue(member);
        const auto flag = sptools::stringToBool(value.text());
        core_.mgr_settings.set(key, flag ? Value(*flag) : value);
    }
    // The bounds that the next start holds the save to, held now, so that it finds the purse as it is.
    core_.mgr_settings.holdNow("the remote configuration");
}

}  // namespace bw
