/// Asks the maker's server for its clock, its news of a newer version, its promoted apps, and values to
/// copy into the save store. No day passes in the game without that clock, "svr_time".
#pragma once

#include "common/core/json.h"
#include "platform/base/file_io.h"
#include "platform/base/handle.h"
#include "platform/base/signal.h"

#include <functional>

namespace bw {

class MgrPlugin;
struct Core;

struct PromotedApp {
    std::string icon, url, name;
};

class RemoteConfig {
public:
    RemoteConfig(Core& core, MgrPlugin& plugin) : core_(core), plugin_(plugin) {}

    void init() { adbarDownload(); }

    /// Sends nothing while a request is open nor, unless forced, for half an hour after a complete update.
    void adbarDownload(bool force = false);
    bool isBusy() const { return busy_; }

    /// Whether the caches hold an answer with a list, and all its icons.
    bool adbarCheck();

    /// Tells the current scene.
    void adbarReady();

    /// Stores whatever the server answers under `name` or, without one, the MD5 of the address. A name that
    /// leads out of the caches folder is an error.
    Handle downloadFiletoCache(const std::string& address, std::string name,
                               std::function<void(const fs::path&)> onDone,
                               std::function<void()> onError = {});

    /// Just before each request for the configuration, for whoever keeps the server's clock.
    Signal<> asking;

    /// Of the last answer.
    const std::vector<PromotedApp>& promotedApps() const { return apps_; }
    fs::path iconFile(const PromotedApp& app) const;

private:
    std::string requestUrl();
    std::optional<Json> readReply();
    void handleReply();
    void completeIfCached();
    void offerUpdate(const Json& reply);
    void importValues(const Json& reply);

    Core& core_;
    MgrPlugin& plugin_;
    bool busy_ = false;
    std::vector<PromotedApp> apps_;
    Scope requests_;
    Handle updateAlert_;
};

}  // namespace bw
