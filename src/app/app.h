/// The whole game on a platform of its own. Making one starts it; whoever made it runs its frames, in a
/// window or on the virtual clock.
#pragma once

#include "app/server_process.h"
#include "state/context.h"

namespace bw {

struct AppOptions {
    PlatformOptions platform;  ///< Its content area is worked out from its screen.

    /// The maker's server, or the empty text for none. Else the configured one, or the built-in one, which
    /// runs in a process of its own.
    std::optional<std::string> server;
};

/// A base of `App`, so that the platform is made before the managers and goes after them.
struct AppPlatform {
    Platform ownPlatform;
};

class App : private AppPlatform, public Context {
public:
    /// Throws `std::runtime_error`, before the save is touched, when the resources or folders will not do.
    explicit App(const AppOptions& options);

    /// Without `close` before it, this is the game being killed.
    ~App();

    /// Sends the exit event, and gives the upload of the save a moment to arrive.
    void close();

    /// Nothing when the game was given a server, or none, or when its own would not start.
    const ServerProcess* builtInServer() const { return builtInServer_ ? &*builtInServer_ : nullptr; }

private:
    void chooseServer(const std::optional<std::string>& given);
    void initManagers();

    std::optional<ServerProcess> builtInServer_;
    Scope scope_;
};

}  // namespace bw
