/*
 * Brings the whole game up on its platform and winds it down again. The constructor settles the
 * server first, then initialises the managers, defines the screens, hands the first scene to the
 * loop and sends the start event. Its listeners and its timer capture this, and scope_ holds them.
 * Going out normally takes close before the destructor.
 */
#include "app/app.h"

#include "app/keys.h"
#include "app/screens.h"
#include "app/system_events.h"
#include "common/core/content_area.h"
#include "common/core/sptools.h"
#include "common/ui/fps_meter.h"

#include <fmt/core.h>

namespace bw {
namespace {

constexpr Millis kAdsDelay = 100ms;
constexpr Millis kExitPatience = 3s;

PlatformOptions withContentArea(PlatformOptions options) {
    options.content = contentAreaOf(options.screen);
    return options;
}

}  // namespace

App::App(const AppOptions& options)
    : AppPlatform{Platform(withContentArea(options.platform))}, Context(ownPlatform) {
    scope_ += platform.loop.failed.listen([this](const std::string& what) { log.error(what); });
    chooseServer(options.server);
    initManagers();
    if (cfg.debugfps) FpsMeter::show(platform);
    scope_ += platform.loop.after(kAdsDelay, [this] { mgr_plugin.initADS(); });

    defineScreens(*this);
    platform.loop.dispatch([this] { enterFirstScene(*this); });

    scope_ += platform.system.keys.listen([this](Key key, KeyPhase phase) { onKey(*this, key, phase); });
    scope_ += platform.system.events.listen([this](SystemEvent event) {
        sptools::safe_call(log, "onSystem", {}, [&] { onSystem(*this, event); });
    });
    traceOverlay.trace("main finished!");
    traceOverlay.trace(mgr_plugin.isAvailabled() ? "plugin availabled." : "plugin unavailabled.");
    platform.system.send(SystemEvent::applicationStart);
}

App::~App() {
    platform.stage.clear();
}

void App::chooseServer(const std::optional<std::string>& given) {
    // A given text wins even when it is empty: it overrides the configured server and also keeps
    // the built-in one from starting.
    if (given) {
        cfg.server = *given;
    } else if (cfg.server.empty()) {
        try {
            ServerProcess& server = builtInServer_.emplace(
                platform.files.folder(Dir::server), toNumber(cfg.ver).value_or(0), platform.calendar.now());
            // Its clock is the game's, which may be virtual.
            scope_ += mgr_ads.asking.listen([this] { builtInServer_->tell(platform.calendar.now()); });
            cfg.server = server.url();
        } catch (const std::runtime_error& failure) {
            // The game plays on as it does with a server that is down: what it would have fetched waits.
            builtInServer_.reset();
            log.print(fmt::format("{}; playing without a server", failure.what()));
        }
    }
    // Drops one trailing slash, so "host/" becomes "host"; the empty text for no server passes
    // unchanged.
    if (cfg.server.ends_with('/')) cfg.server.pop_back();
}

void App::initManagers() {
    // One write for the whole start, and none if a table turns out to be broken.
    const auto together = mgr_settings.batch();
    mgr_settings.init();
    mgr_lang.init();
    mgr_audio.init();
    mgr_ads.init();
    mgr_plugin.init();
    mgr_plugin.initGC();
    mgr_game.init();
}

void App::close() {
    platform.system.send(SystemEvent::applicationExit);
    // Comes after the exit event because handling that event begins the upload this waits for.
    platform.http.settle(kExitPatience);
    mgr_settings.flush();
}

}  // namespace bw
