/// cpp-httplib's server with a life cycle of our own: one request a connection, and an end that comes at
/// once. The library's own misses a stop that follows the start closely, and waits for idle clients.
#pragma once

#include <httplib.h>

#include <mutex>
#include <optional>
#include <set>
#include <thread>

namespace bw {

class Listener final : private httplib::Server {
public:
    /// Answers every request, on one of the listener's threads. `body` is nothing when it was too long.
    using Responder =
        std::function<void(const httplib::Request& request, const std::optional<std::string>& body,
                           httplib::Response& response)>;

    static constexpr std::size_t kMaxBodyBytes = 1 << 20;

    /// Port 0 is any free one. Throws `std::runtime_error` when it cannot have the port.
    Listener(const std::string& host, int port, int threads, const Responder& respond);
    ~Listener() override;

    int port() const { return port_; }
    const std::string& url() const { return url_; }

private:
    void route(const Responder& respond);
    void acceptUntilStopped();
    void serve(int connection);

    int port_ = 0;
    std::string url_;
    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::set<int> connections_;  ///< Under the mutex, like `stopped_`.
    bool stopped_ = false;
};

}  // namespace bw
