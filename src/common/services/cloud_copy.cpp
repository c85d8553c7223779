/*
 * Moves the save between the server and the save store's temporary file, one HTTP request each
 * way. An upload sends that file as it stands; a download passes its answer through store(), which
 * fills the file or names a problem, before the caller hears of it. Both return at once, and the
 * result comes later through the callback. Upload requests are held by this object, downloads by
 * the scope that the caller gives.
 */
#include "common/services/cloud_copy.h"

#include "common/core/core.h"
#include "common/services/url.h"

#include <fmt/core.h>

namespace bw {
namespace {

/// The page that may come with a 404 is no copy.
bool holdsCopy(const HttpResponse& response) {
    return response.status == 200 && !response.body.empty();
}

}  // namespace

bool CloudCopy::uploadSettings(const std::string& appId, const std::string& playerId,
                               std::function<void(const std::string&)> onDone) {
    // The ids become part of the address, so an empty one is turned away before anything is sent.
    if (!Upload_Allowed || appId.empty() || playerId.empty()) return false;

    Log& log = core_.log;
    const auto progress = [&log](std::int64_t sent, std::int64_t) {
        log.print(fmt::format("Uploading... bytes transferred {}", sent));
    };
    // The status is logged but not judged: an answer of 500 still reaches `onDone` with its body.
    // Whoever needs to know that the upload was accepted has to look at the text.
    const auto done = [&log, onDone = std::move(onDone)](const HttpResponse& response) {
        if (response.error) return log.print("Network Error.");
        log.print("Upload ended...");
        log.print(fmt::format("Status:\t{}", response.status));
        log.print(fmt::format("Response:\t{}", response.body));
        if (onDone) onDone(response.body);
    };
    log.print("Upload started");
    // Kept in this object's own scope, so the upload does not hang on the screen that asked for
    // it.
    uploads_ += core_.platform.http.request(
        {.url = fmt::format("{}/cloud/sync.php?appid={}&gcid={}", core_.cfg.server, urlValue(appId),
                            urlValue(playerId)),
         .method = "POST",
         .headers = {{"Content-Type", "application/json"}, {"filename", std::string(MgrSettings::kFileName)}},
         .uploadFrom = core_.mgr_settings.tempFile(),
         .timeout = 60s,
         .onProgress = progress,
         .onDone = done});
    return true;
}

bool CloudCopy::downloadSettings(Scope& owner, const std::string& appId, const std::string& playerId,
                                 std::function<void(bool)> onDone) {
    if (appId.empty() || playerId.empty()) return false;

    Platform& platform = core_.platform;
    const auto done = [this, &platform, onDone = std::move(onDone)](const HttpResponse& response) {
        // The file is dealt with first, so when `onDone` runs with true it can read the new copy
        // straight away.
        if (const std::string problem = store(response); !problem.empty()) {
            alert_ = platform.alerts.show({"Network Error", problem, {"OK"}});
            // Turned off here on failure alone. After a success the indicator is left as it is,
            // for `onDone` to deal with.
            platform.alerts.setActivityIndicator(false);
        } else if (onDone) {
            // False for a 404 and also for a 200 with an empty body; neither counts as a failure.
            onDone(holdsCopy(response));
        }
    };
    // A changing number at the end of the address keeps a cache from answering with an older save.
    const int cacheBreaker = platform.random.between(10000, 99999);
    owner +=
        platform.http.request({.url = fmt::format("{}/cloud/data/{}_{}_settings.jsn?{}", core_.cfg.server,
                                                  urlValue(appId), urlValue(playerId), cacheBreaker),
                               .onDone = done});
    return true;
}

std::string CloudCopy::store(const HttpResponse& response) {
    if (response.error) return *response.error;
    // Only 404 means that there is no copy. Taking a passing fault for that would send a new save over the
    // real one.
    if (response.status != 200 && response.status != 404) {
        return fmt::format("The server answered with status {}.", response.status);
    }
    const fs::path file = core_.mgr_settings.clearedTempFile();
    // Without a copy nothing is written and there is no error, so the caller goes on to `onDone`
    // with false.
    const std::error_code error = holdsCopy(response) ? writeFile(file, response.body) : std::error_code();
    return error ? error.message() : "";
}

}  // namespace bw
