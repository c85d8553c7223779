/// The maker's server: the clock and remote configuration at /ad/ad.php, and the cloud copies of saves at
/// /cloud/sync.php and /cloud/data/. It knows no login beyond the player's id.
#pragma once

#include "platform/device/calendar.h"
#include "server/gate_limits.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace bw {

struct ServerOptions {
    /// Holds each copy under the name that it is served by. Made for the first upload.
    std::filesystem::path dataDir;

    std::string host = "127.0.0.1";
    int port = 0;  ///< 0 for any free one.

    /// Called from the server's threads.
    std::function<TimeStamp()> clock = [] { return Calendar().now(); };

    double ver = 1;   ///< The newest version of the game. An older one offers its player an update.
    int threads = 2;  ///< Requests served at a time.

    /// What the server bears from its clients. Tests make them small.
    GateLimits gate;
};

class Server {
public:
    /// Takes requests from the moment it returns. Throws `std::runtime_error` when it cannot have the port.
    explicit Server(ServerOptions options);

    /// Hangs up on whoever is connected. A copy that is being written is finished first.
    ~Server();

    int port() const;

    /// Such as "http://127.0.0.1:8080", without a slash at the end.
    std::string url() const;

private:
    struct Site;
    std::unique_ptr<Site> site_;
};

}  // namespace bw
