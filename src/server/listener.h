/// cpp-httplib's server with a life cycle of our own and a gate in front. The library's own misses a stop
/// that follows the start closely, waits for idle clients, and gives each connection a thread of its own
/// from the moment it opens, so that clients that connect and say nothing take every thread.
///
/// Here one thread, the gate, takes every connection and gathers its request as the bytes come. Only then,
/// whole, does the request go to a worker, which answers it at once. A request whose length its head leaves
/// open (a body in chunks, one that waits for a go-ahead, one longer than a copy may be) goes to a worker
/// after its head and is read from there; at most half the workers serve such requests at a time, so that
/// whole ones always find one. One request a connection.
#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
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

    /// Requests coming from one address at once. Past that, the one of them that has been silent the
    /// longest is dropped for the new one. Those that have come and wait for a worker do not count.
    static constexpr std::size_t kMaxFromOneAddress = 128;

    /// Port 0 is any free one. Throws `std::runtime_error` when it cannot have the port.
    Listener(const std::string& host, int port, int threads, const Responder& respond);
    ~Listener() override;

    int port() const { return port_; }
    const std::string& url() const { return url_; }

private:
    using Clock = std::chrono::steady_clock;

    /// A connection whose request is coming.
    struct Arrival {
        int fd = -1;
        std::string from;  ///< The client's address.
        Clock::time_point since;
        Clock::time_point heard;  ///< Its last byte, or its start.
        std::string bytes;
        bool headDone = false;
        std::optional<std::size_t> length;  ///< Of the whole request, when its head tells it.
        bool whole = false;                 ///< Once all of it has come.
    };

    enum class Progress { coming, arrived, ended, broken, headTooLong };

    void route(const Responder& respond);

    // The gate's. Only its thread touches `arrivals_`, `fromAddress_` and `chunk_`.
    void gather();
    void acceptWaiting();
    Progress hear(Arrival& arrival);
    void handOver(Arrival arrival);
    void drop(const Arrival& arrival, int status = 0, std::string_view reason = {});
    bool dropStalest(const std::string* from);
    void leave(const Arrival& arrival);  ///< Of the requests coming from its address.

    void serveUntilStopped();
    void serve(Arrival& arrival);

    int port_ = 0;
    std::string url_;
    int wake_ = -1;  ///< Tells the gate to stop.
    std::size_t maxUnframed_ = 1;

    std::vector<Arrival> arrivals_;
    std::map<std::string, std::size_t> fromAddress_;
    std::vector<char> chunk_ = std::vector<char>(64 << 10);  ///< What one read takes.

    /// Of the requests coming and of those waiting for a worker or being served.
    std::atomic<std::size_t> bufferedBytes_ = 0;

    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<Arrival> handedOver_;  ///< Under the mutex, like all below.
    std::size_t unframedServed_ = 0;
    std::set<int> serving_;
    bool stopped_ = false;

    std::thread gate_;
    std::vector<std::thread> workers_;
};

}  // namespace bw
