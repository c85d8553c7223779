/// cpp-httplib's server with a life cycle of our own and a gate in front. The library's own misses a stop
/// that follows the start closely, waits for idle clients, and gives each connection a thread of its own
/// from the moment it opens, so that clients that connect and say nothing take every thread.
///
/// Here one thread, the gate, takes every connection and gathers its request as the bytes come, a body of
/// a given length or in chunks alike, and gives the go-ahead to a client that waits for one. Only once the
/// request is whole does it go to a worker, which answers it at once, into memory; what the client does
/// not take at once the gate sends as it is read. So no client can keep a worker waiting. A body longer than
/// a copy may be is read to its end and refused at the gate. Each connection counts against its address until
/// it is handed on, and the memory of the bodies coming is shared out by address as the connections are. One
/// request a connection.
#pragma once

#include "server/gate_limits.h"
#include "server/request_framing.h"

#include <httplib.h>

#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

namespace bw {

/// Whom a connection from `address` counts against. A whole IPv6 network of 64 bits is one address here,
/// since whoever has one address there has all of them; an IPv4 address in IPv6 clothes is itself.
std::string addressHolder(const sockaddr_storage& address);

class Listener final : private httplib::Server {
public:
    /// Answers every request, on one of the listener's threads. `body` is nothing when it was too long.
    using Responder =
        std::function<void(const httplib::Request& request, const std::optional<std::string>& body,
                           httplib::Response& response)>;

    static constexpr std::size_t kMaxBodyBytes = 1 << 20;
    static constexpr std::size_t kMaxHeadBytes = 16 << 10;

    /// Port 0 is any free one. Throws `std::runtime_error` when it cannot have the port, or cannot watch
    /// its connections.
    Listener(const std::string& host, int port, int threads, const Responder& respond,
             const GateLimits& limits = {});
    ~Listener() override;

    int port() const { return port_; }
    const std::string& url() const { return url_; }

private:
    using Clock = std::chrono::steady_clock;

    /// A connection whose request is coming, or has come and waits for room among those for a worker.
    struct Arrival {
        int fd = -1;       ///< -1 once it is dropped or handed on.
        std::string from;  ///< Whom it counts against.
        Clock::time_point since;
        Clock::time_point heard;  ///< Its last byte, or its start.
        bool spoke = false;
        std::string bytes;           ///< The head, and as much of the body as has come and is kept.
        std::size_t headLength = 0;  ///< 0 until the head has come.
        std::uint64_t bodyLeft = 0;  ///< Of a body of a given length.
        std::optional<ChunkedBody> chunks;
        bool goAheadGiven = false;
        bool draining = false;  ///< Too long: read to its end, kept nowhere, and refused.
        bool paused = false;    ///< Until there is memory for its body.
        bool whole = false;
        std::optional<HeadFault> refusal;
        bool answering = false;  ///< Its answer is in `bytes`, sent up to `sent`.
        std::size_t sent = 0;

        /// What of its memory it may be made to give up: its body so far, or the rest of its answer.
        std::size_t heldBytes() const {
            return answering ? bytes.size() - sent : headLength != 0 ? bytes.size() - headLength : 0;
        }
    };

    enum class Progress { coming, arrived, ended, broken, refused, answered };

    [[noreturn]] void failToStart(std::string_view what);
    void route(const Responder& respond);

    // The gate's. Only its thread touches the members from `arrivals_` to `chunk_`.
    void gather();
    void acceptWaiting();
    Progress hear(Arrival& arrival);
    Progress beginBody(Arrival& arrival);
    Progress takeBody(Arrival& arrival, std::string_view bytes);
    Progress sendAnswer(Arrival& arrival);
    void takeAnswers();
    void keep(Arrival& arrival, std::string_view bytes);
    bool makeRoom(const Arrival& arrival, std::size_t bytes);
    bool handOver(Arrival& arrival);
    void drop(Arrival& arrival, int status = 0, std::string_view reason = {});
    bool dropStalest(std::string_view from);
    bool dropStalestOfBusiest();
    void leave(const Arrival& arrival);  ///< Of the requests coming from its address.

    void serveUntilStopped();
    std::string serve(Arrival& arrival);
    void wakeGate();

    const GateLimits limits_;
    const std::size_t maxConnections_;  ///< Of all, by the files that the process may open.
    int port_ = 0;
    std::string url_;
    int wake_ = -1;  ///< Tells the gate to stop, or that a worker has made room.

    std::vector<Arrival> arrivals_;
    std::map<std::string, std::size_t, std::less<>> holders_;  ///< How many of them each address has.
    std::size_t coming_ = 0;
    Clock::time_point acceptPausedUntil_;
    bool roomMade_ = false;  ///< By a request dropped since the paused ones were last tried.
    std::vector<char> chunk_ = std::vector<char>(64 << 10);  ///< What one read takes.

    /// Of the requests coming, of those waiting for a worker or being served, and of the answers that the
    /// gate sends.
    std::atomic<std::size_t> bufferedBytes_ = 0;
    std::atomic<std::size_t> handedOn_ = 0;  ///< Connections waiting for a worker or being served.

    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<Arrival> handedOver_;  ///< Under the mutex, like all below.
    std::vector<Arrival> answers_;    ///< Of slow readers, for the gate to send.
    bool stopped_ = false;

    std::thread gate_;
    std::vector<std::thread> workers_;
};

}  // namespace bw
