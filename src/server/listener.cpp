#include "server/listener.h"

#include "server/request_framing.h"

#include <fmt/core.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace bw {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int kAcceptsAtOnce = 64;  ///< Before the gate reads again.

/// Before the gate tries again a call that failed for want of files or memory, so that it spins no core.
constexpr std::chrono::milliseconds kPauseAfterFailedCall{10};

/// Of a body's bytes in chunks, with their sizes and line ends, kept at most. Past it, however small its
/// contents, the body is too long.
constexpr std::size_t kMaxChunkedBytes = 2 * Listener::kMaxBodyBytes;

/// Of the files that the process may open, those that connections leave for everything else: the
/// copies being written, the listening socket and the gate's signal, the checks of a debug build.
constexpr std::size_t kFilesKeptBack = 32;

/// How many connections may be open at once, so that accepting one never fails for want of a file.
std::size_t connectionsThatFit() {
    rlimit files{};
    if (::getrlimit(RLIMIT_NOFILE, &files) != 0 || files.rlim_cur == RLIM_INFINITY) return SIZE_MAX;
    const auto limit = static_cast<std::size_t>(files.rlim_cur);
    return std::max(limit / 2, limit > kFilesKeptBack ? limit - kFilesKeptBack : 0);
}

constexpr std::string_view kGoAhead = "HTTP/1.1 100 Continue\r\n\r\n";

/// As much of `bytes` as the socket takes without waiting; all of them where it is broken, which there is
/// no use sending.
std::size_t sendAtOnce(int fd, std::string_view bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t count =
            ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return errno == EAGAIN || errno == EWOULDBLOCK ? sent : bytes.size();
        sent += static_cast<std::size_t>(count);
    }
    return sent;
}

/// The library's default would let two servers share a port, each getting half of the requests.
void allowQuickRestart(int socket) {
    const int yes = 1;
    ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
}

void addressAndPort(const sockaddr_storage& address, std::string& ip, int& port) {
    std::array<char, INET6_ADDRSTRLEN> text{};
    if (address.ss_family == AF_INET) {
        const auto& ipv4 = reinterpret_cast<const sockaddr_in&>(address);
        ::inet_ntop(AF_INET, &ipv4.sin_addr, text.data(), text.size());
        port = ntohs(ipv4.sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto& ipv6 = reinterpret_cast<const sockaddr_in6&>(address);
        ::inet_ntop(AF_INET6, &ipv6.sin6_addr, text.data(), text.size());
        port = ntohs(ipv6.sin6_port);
    }
    ip = text.data();
}

const char* phraseOf(int status) {
    switch (status) {
    case 400: return "Bad Request";
    case 408: return "Request Timeout";
    case 413: return "Payload Too Large";
    case 414: return "URI Too Long";
    case 501: return "Not Implemented";
    default: return "Request Header Fields Too Large";
    }
}

/// Says why, if the client takes it without waiting. Hanging up is for the caller.
void refuse(int fd, int status, std::string_view reason) {
    const std::string answer = fmt::format(
        "HTTP/1.1 {} {}\r\nContent-Type: text/plain\r\nContent-Length: {}\r\nConnection: close\r\n\r\n{}",
        status, phraseOf(status), reason.size(), reason);
    [[maybe_unused]] const ssize_t sent =
        ::send(fd, answer.data(), answer.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
}

/// A connection as the library reads and writes it: the request that the gate gathered, whole, and the
/// answer in memory, for whoever sends it. A client that reads slowly keeps no worker waiting.
class Connection final : public httplib::Stream {
public:
    Connection(int fd, std::string request, bool goAheadGiven)
        : fd_(fd), request_(std::move(request)), goAheadGiven_(goAheadGiven) {}

    bool is_readable() const override { return taken_ < request_.size(); }

    bool is_writable() const override { return true; }

    ssize_t read(char* bytes, std::size_t size) override {
        const std::size_t count = std::min(size, request_.size() - taken_);
        std::memcpy(bytes, request_.data() + taken_, count);
        taken_ += count;
        return static_cast<ssize_t>(count);  // Nothing after the request is read.
    }

    ssize_t write(const char* bytes, std::size_t size) override {
        // The gate said it already, before the body came; twice would read as the answer to a client.
        if (std::exchange(goAheadGiven_, false) && std::string_view(bytes, size) == kGoAhead)
            return static_cast<ssize_t>(size);
        answer_.append(bytes, size);
        return static_cast<ssize_t>(size);
    }

    std::string& answer() { return answer_; }

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        sockaddr_storage address{};
        socklen_t size = sizeof address;
        ::getpeername(fd_, reinterpret_cast<sockaddr*>(&address), &size);
        addressAndPort(address, ip, port);
    }

    void get_local_ip_and_port(std::string& ip, int& port) const override {
        sockaddr_storage address{};
        socklen_t size = sizeof address;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size);
        addressAndPort(address, ip, port);
    }

    socket_t socket() const override { return fd_; }

private:
    const int fd_;
    const std::string request_;
    std::size_t taken_ = 0;
    bool goAheadGiven_;
    std::string answer_;
};

}  // namespace

std::string addressHolder(const sockaddr_storage& address) {
    std::array<char, INET6_ADDRSTRLEN> text{};
    if (address.ss_family == AF_INET) {
        const auto& ipv4 = reinterpret_cast<const sockaddr_in&>(address);
        ::inet_ntop(AF_INET, &ipv4.sin_addr, text.data(), text.size());
    } else if (address.ss_family == AF_INET6) {
        in6_addr ipv6 = reinterpret_cast<const sockaddr_in6&>(address).sin6_addr;
        if (IN6_IS_ADDR_V4MAPPED(&ipv6)) {
            ::inet_ntop(AF_INET, &ipv6.s6_addr[12], text.data(), text.size());
        } else {
            std::fill(std::begin(ipv6.s6_addr) + 8, std::end(ipv6.s6_addr), 0);
            ::inet_ntop(AF_INET6, &ipv6, text.data(), text.size());
        }
    }
    return text.data();
}

Listener::Listener(const std::string& host, int port, int threads, const Responder& respond,
                   const GateLimits& limits)
    : limits_(limits), maxConnections_(connectionsThatFit()) {
    route(respond);
    set_socket_options(allowQuickRestart);
    port_ = port == 0 ? bind_to_any_port(host) : bind_to_port(host, port) ? port : -1;
    if (port_ < 0) throw std::runtime_error(fmt::format("cannot listen on port {} of {}", port, host));
    // The library leaves room for five waiting clients.
    if (::listen(svr_sock_, SOMAXCONN) != 0) failToStart("cannot listen");
    const int flags = ::fcntl(svr_sock_, F_GETFL);
    if (flags < 0 || ::fcntl(svr_sock_, F_SETFL, flags | O_NONBLOCK) != 0)
        failToStart("cannot take connections without waiting");
    wake_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wake_ < 0) failToStart("cannot make the gate's signal");

    const bool isIpv6 = host.find(':') != std::string::npos;
    url_ = fmt::format("http://{}:{}", isIpv6 ? "[" + host + "]" : host, port_);
    for (int i = 0; i < std::max(1, threads); ++i) workers_.emplace_back([this] { serveUntilStopped(); });
    gate_ = std::thread([this] { gather(); });
}

Listener::~Listener() {
    {
        const std::lock_guard lock(mutex_);
        stopped_ = true;
    }
    wakeGate();
    ready_.notify_all();
    gate_.join();
    for (std::thread& worker : workers_) worker.join();
    for (const Arrival& waiting : handedOver_) ::close(waiting.fd);
    for (const Arrival& answering : answers_) ::close(answering.fd);
    ::close(wake_);
    ::close(svr_sock_);
}

void Listener::failToStart(std::string_view what) {
    const int error = errno;
    if (wake_ >= 0) ::close(wake_);
    ::close(svr_sock_);
    throw std::runtime_error(fmt::format("{} on port {}: {}", what, port_, std::strerror(error)));
}

void Listener::route(const Responder& respond) {
    set_pre_routing_handler([respond](const httplib::Request& request, httplib::Response& response) {
        if (request.method == "POST" && !request.is_multipart_form_data()) return HandlerResponse::Unhandled;
        respond(request, "", response);
        return HandlerResponse::Handled;
    });

    // The library's own limit overlooks compressed bodies, which it opens as it reads them.
    Post(R"([\s\S]*)", [respond](const auto& request, auto& response, const httplib::ContentReader& read) {
        std::optional<std::string> body = "";
        const bool whole = read([&](const char* bytes, std::size_t count) {
            if (body && body->size() + count > kMaxBodyBytes) body.reset();
            if (body) body->append(bytes, count);
            return true;
        });
        if (whole) respond(request, body, response);
        if (!whole) response.status = 400;
    });
}

void Listener::gather() {
    std::vector<pollfd> polled;
    std::vector<std::size_t> slots;  ///< Of each arrival in `polled`, or none.
    constexpr std::size_t kUnpolled = SIZE_MAX;
    for (;;) {
        takeAnswers();
        polled.assign({{wake_, POLLIN, 0}});
        auto now = Clock::now();
        const bool accepting = now >= acceptPausedUntil_;
        if (accepting) polled.push_back({svr_sock_, POLLIN, 0});
        auto due = accepting ? Clock::time_point::max() : acceptPausedUntil_;
        slots.assign(arrivals_.size(), kUnpolled);
        for (std::size_t i = 0; i < arrivals_.size(); ++i) {
            const Arrival& arrival = arrivals_[i];
            due = std::min(due, arrival.since + limits_.wholeExchange);
            // Room made after it was passed over is for it at once.
            if (arrival.paused && roomMade_) due = now;
            // A request that waits for room is not at fault, and one that has come has no more to say.
            if (arrival.paused || arrival.whole) continue;
            due = std::min(due, arrival.heard + limits_.patience);
            slots[i] = polled.size();
            polled.push_back({arrival.fd, static_cast<short>(arrival.answering ? POLLOUT : POLLIN), 0});
        }
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(due - now).count();
        const int timeout =
            due == Clock::time_point::max() ? -1 : static_cast<int>(std::clamp<long>(wait, 0, INT_MAX));
        if (::poll(polled.data(), polled.size(), timeout) < 0) {
            if (errno != EINTR) std::this_thread::sleep_for(kPauseAfterFailedCall);
            for (pollfd& each : polled) each.revents = 0;
        }
        // The signal is taken before what it tells is looked at: one given after that look is still there
        // for the next wait.
        if (polled[0].revents != 0) {
            std::uint64_t signals = 0;
            [[maybe_unused]] const ssize_t taken = ::read(wake_, &signals, sizeof signals);
        }
        if (const std::lock_guard lock(mutex_); stopped_) break;

        now = Clock::now();
        roomMade_ = false;
        for (std::size_t i = 0; i < arrivals_.size(); ++i) {
            Arrival& arrival = arrivals_[i];
            if (arrival.fd < 0) continue;  // Dropped to make room for another.
            if (now >= arrival.since + limits_.wholeExchange) {
                // What has come whole but found no worker in time goes unanswered, as it would at a worker.
                drop(arrival, arrival.whole || arrival.answering ? 0 : 408,
                     "The request did not come in time.");
                continue;
            }
            const bool heard = slots[i] != kUnpolled && polled[slots[i]].revents != 0;
            const Progress progress = arrival.whole               ? Progress::arrived
                                      : !heard && !arrival.paused ? Progress::coming
                                      : arrival.answering         ? sendAnswer(arrival)
                                                                  : hear(arrival);
            switch (progress) {
            case Progress::arrived: handOver(arrival); break;
            case Progress::ended:
                // A client that only looked whether the port is open goes without a word.
                drop(arrival, arrival.spoke ? 400 : 0, "The request ended before it was whole.");
                break;
            case Progress::broken:
            case Progress::answered: drop(arrival); break;
            case Progress::refused: drop(arrival, arrival.refusal->status, arrival.refusal->reason); break;
            case Progress::coming:
                // One that leaves its answer unread is told nothing more.
                if (!arrival.paused && now >= arrival.heard + limits_.patience)
                    drop(arrival, arrival.answering ? 0 : 408, "The request did not come in time.");
                break;
            }
        }
        std::erase_if(arrivals_, [](const Arrival& arrival) { return arrival.fd < 0; });
        if (accepting && polled[1].revents != 0) acceptWaiting();
        std::erase_if(arrivals_, [](const Arrival& arrival) { return arrival.fd < 0; });
    }
    for (Arrival& arrival : arrivals_) {
        if (arrival.fd >= 0) drop(arrival);
    }
    arrivals_.clear();
}

void Listener::takeAnswers() {
    const std::lock_guard lock(mutex_);
    for (Arrival& answering : answers_) {
        // It counts against its address again, as it did while it came.
        --handedOn_;
        ++holders_[answering.from];
        ++coming_;
        arrivals_.push_back(std::move(answering));
        // Its memory is shared out as a body's is: the address that holds the most gives some up, or it goes.
        if (!makeRoom(arrivals_.back(), 0)) drop(arrivals_.back());
    }
    answers_.clear();
    std::erase_if(arrivals_, [](const Arrival& arrival) { return arrival.fd < 0; });
}

Listener::Progress Listener::sendAnswer(Arrival& arrival) {
    // A broken connection counts as all sent, which ends it as an answered one does.
    const std::size_t sent = sendAtOnce(arrival.fd, std::string_view(arrival.bytes).substr(arrival.sent));
    if (sent > 0) arrival.heard = Clock::now();
    arrival.sent += sent;
    bufferedBytes_ -= sent;
    return arrival.sent < arrival.bytes.size() ? Progress::coming : Progress::answered;
}

void Listener::acceptWaiting() {
    for (int i = 0; i < kAcceptsAtOnce; ++i) {
        sockaddr_storage address{};
        socklen_t size = sizeof address;
        const int fd =
            ::accept4(svr_sock_, reinterpret_cast<sockaddr*>(&address), &size, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0 && (errno == EINTR || errno == ECONNABORTED)) continue;
        if (fd < 0 && (errno == EMFILE || errno == ENFILE) && dropStalestOfBusiest()) continue;
        if (fd < 0) {
            // Out of files with none to free, or short of memory: the connections wait in the queue.
            if (errno != EAGAIN && errno != EWOULDBLOCK)
                acceptPausedUntil_ = Clock::now() + kPauseAfterFailedCall;
            return;
        }

        const int yes = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        const auto now = Clock::now();
        Arrival arrival{.fd = fd, .from = addressHolder(address), .since = now, .heard = now};

        // Room for it: of the others from its address, or else from the address that has the most, the one
        // whose request has been silent the longest goes.
        const auto there = holders_.find(arrival.from);
        const bool roomMade = there != holders_.end() && there->second >= limits_.maxFromOneAddress
                                  ? dropStalest(arrival.from)
                                  : (coming_ < limits_.maxComing && coming_ + handedOn_ < maxConnections_) ||
                                        dropStalestOfBusiest();
        if (!roomMade) {
            ::close(fd);  // All that its address has, or all there are, have come whole and wait.
            continue;
        }
        ++holders_[arrival.from];
        ++coming_;
        arrivals_.push_back(std::move(arrival));
    }
}

Listener::Progress Listener::hear(Arrival& arrival) {
    // The wait was the server's, not the client's.
    if (std::exchange(arrival.paused, false)) arrival.heard = Clock::now();
    for (;;) {
        const bool inHead = arrival.headLength == 0;
        std::size_t room = chunk_.size();
        if (inHead) room = std::min(room, kMaxHeadBytes + 1 - arrival.bytes.size());
        if (!inHead && !arrival.chunks)
            room = static_cast<std::size_t>(std::min<std::uint64_t>(room, arrival.bodyLeft));
        // A head is read whatever the memory: there are few enough of them, and with it come whole the
        // small requests.
        if (!inHead && !arrival.draining && !makeRoom(arrival, room)) {
            arrival.paused = true;
            return Progress::coming;
        }

        const ssize_t got = ::recv(arrival.fd, chunk_.data(), room, 0);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return errno == EAGAIN || errno == EWOULDBLOCK ? Progress::coming : Progress::broken;
        if (got == 0) return Progress::ended;
        arrival.heard = Clock::now();
        arrival.spoke = true;
        const std::string_view bytes(chunk_.data(), static_cast<std::size_t>(got));
        if (!inHead) {
            if (const Progress progress = takeBody(arrival, bytes); progress != Progress::coming)
                return progress;
            continue;
        }

        const std::size_t lookFrom = arrival.bytes.size() < 2 ? 0 : arrival.bytes.size() - 2;
        keep(arrival, bytes);
        const std::size_t headEnd = arrival.bytes.find(kHeadEnd, lookFrom);
        const std::size_t headLength = headEnd == std::string::npos ? SIZE_MAX : headEnd + kHeadEnd.size();
        if (headLength > kMaxHeadBytes && arrival.bytes.size() > kMaxHeadBytes) {
            arrival.refusal = HeadFault{431, "The request's head is 16 KB at most."};
            return Progress::refused;
        }
        if (headEnd == std::string::npos) continue;
        arrival.headLength = headLength;
        if (const Progress progress = beginBody(arrival); progress != Progress::coming) return progress;
    }
}

Listener::Progress Listener::beginBody(Arrival& arrival) {
    const auto read = readHead(std::string_view(arrival.bytes).substr(0, arrival.headLength));
    if (const auto* fault = std::get_if<HeadFault>(&read)) {
        arrival.refusal = *fault;
        return Progress::refused;
    }
    const BodyFraming framing = std::get<BodyFraming>(read);
    if (framing.length) {
        arrival.bodyLeft = *framing.length;
        arrival.draining = *framing.length > kMaxBodyBytes;
    } else {
        arrival.chunks.emplace();
    }

    // What came after the head is the body's, so far as the body goes.
    const std::string rest = arrival.bytes.substr(arrival.headLength);
    bufferedBytes_ -= rest.size();
    arrival.bytes.resize(arrival.headLength);
    if (!arrival.chunks && arrival.bodyLeft == 0) {
        arrival.whole = true;
        return Progress::arrived;
    }
    if (framing.awaitsGoAhead) {
        // One that waits to hear whether its body is welcome is not made to send it in vain.
        if (arrival.draining) {
            arrival.refusal = HeadFault{413, "A request's body is 1 MB at most."};
            return Progress::refused;
        }
        arrival.goAheadGiven = true;
        [[maybe_unused]] const ssize_t sent =
            ::send(arrival.fd, kGoAhead.data(), kGoAhead.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    }
    return rest.empty() ? Progress::coming : takeBody(arrival, rest);
}

Listener::Progress Listener::takeBody(Arrival& arrival, std::string_view bytes) {
    std::size_t used = bytes.size();
    bool done = false;
    if (arrival.chunks) {
        used = arrival.chunks->take(bytes);
        if (arrival.chunks->state() == ChunkedBody::State::broken) {
            arrival.refusal = HeadFault{400, "The request's chunks are broken."};
            return Progress::refused;
        }
        done = arrival.chunks->state() == ChunkedBody::State::whole;
        if (arrival.chunks->dataBytes() > kMaxBodyBytes ||
            arrival.bytes.size() - arrival.headLength + used > kMaxChunkedBytes)
            arrival.draining = true;
    } else {
        used = static_cast<std::size_t>(std::min<std::uint64_t>(used, arrival.bodyLeft));
        arrival.bodyLeft -= used;
        done = arrival.bodyLeft == 0;
    }
    // Whatever a client sent after its request goes unread.
    if (arrival.draining) {
        bufferedBytes_ -= arrival.bytes.size() - arrival.headLength;
        arrival.bytes.resize(arrival.headLength);
        arrival.bytes.shrink_to_fit();
    } else {
        keep(arrival, bytes.substr(0, used));
    }
    if (!done) return Progress::coming;
    if (arrival.draining) {
        // However small, a body may come in chunks so many that their sizes and line ends are too much.
        arrival.refusal =
            arrival.chunks && arrival.chunks->dataBytes() <= kMaxBodyBytes
                ? HeadFault{413, "A request's body in chunks is 2 MB at most, their sizes included."}
                : HeadFault{413, "A request's body is 1 MB at most."};
        return Progress::refused;
    }
    arrival.whole = true;
    return Progress::arrived;
}

void Listener::keep(Arrival& arrival, std::string_view bytes) {
    // A body of a given length takes no more room than it needs, so that the memory counted is the memory
    // taken.
    const std::size_t needed = arrival.bytes.size() + bytes.size();
    if (needed > arrival.bytes.capacity()) {
        const bool lengthKnown = arrival.headLength != 0 && !arrival.chunks;
        const std::size_t grown = std::max(needed, 2 * arrival.bytes.capacity());
        arrival.bytes.reserve(lengthKnown ? std::min<std::uint64_t>(grown, needed + arrival.bodyLeft)
                                          : grown);
    }
    arrival.bytes.append(bytes);
    bufferedBytes_ += bytes.size();
}

bool Listener::makeRoom(const Arrival& arrival, std::size_t bytes) {
    while (bufferedBytes_ + bytes > limits_.maxBufferedBytes) {
        // The address whose bodies coming take the most gives up the one of them silent the longest. When
        // that is this one's own, only one staler than this one goes, or this one waits.
        std::map<std::string_view, std::size_t> bodies;
        for (const Arrival& each : arrivals_) {
            if (each.fd >= 0 && !each.whole) bodies[each.from] += each.heldBytes();
        }
        const auto busiest = std::ranges::max_element(
            bodies, [](const auto& a, const auto& b) { return a.second < b.second; });
        if (busiest == bodies.end() || busiest->second == 0) return false;
        Arrival* stalest = nullptr;
        for (Arrival& each : arrivals_) {
            if (each.fd < 0 || each.whole || &each == &arrival || each.from != busiest->first ||
                each.heldBytes() == 0 || (stalest && each.heard >= stalest->heard))
                continue;
            stalest = &each;
        }
        if (!stalest || (busiest->first == arrival.from && stalest->heard >= arrival.heard)) return false;
        drop(*stalest);
    }
    return true;
}

bool Listener::handOver(Arrival& arrival) {
    std::unique_lock lock(mutex_);
    if (handedOver_.size() >= limits_.maxWaiting) return false;  // It waits at the gate.
    leave(arrival);
    ++handedOn_;
    handedOver_.push_back(std::move(arrival));
    arrival.fd = -1;
    lock.unlock();
    ready_.notify_one();
    return true;
}

void Listener::drop(Arrival& arrival, int status, std::string_view reason) {
    roomMade_ = true;
    leave(arrival);
    bufferedBytes_ -= arrival.bytes.size() - arrival.sent;
    if (status != 0) refuse(arrival.fd, status, reason);
    ::close(arrival.fd);
    arrival.fd = -1;
}

void Listener::leave(const Arrival& arrival) {
    --coming_;
    if (const auto there = holders_.find(arrival.from); there != holders_.end() && --there->second == 0)
        holders_.erase(there);
}

bool Listener::dropStalest(std::string_view from) {
    // Of those still coming: one that has come whole only waits for room among those for a worker.
    Arrival* stalest = nullptr;
    for (Arrival& each : arrivals_) {
        if (each.fd >= 0 && !each.whole && each.from == from && (!stalest || each.heard < stalest->heard))
            stalest = &each;
    }
    if (stalest) drop(*stalest);
    return stalest != nullptr;
}

bool Listener::dropStalestOfBusiest() {
    std::vector<std::pair<std::size_t, std::string_view>> busiest;
    for (const auto& [from, count] : holders_) busiest.emplace_back(count, from);
    std::ranges::sort(busiest, std::greater{});
    return std::ranges::any_of(busiest, [this](const auto& holder) { return dropStalest(holder.second); });
}

void Listener::serveUntilStopped() {
    std::unique_lock lock(mutex_);
    for (;;) {
        ready_.wait(lock, [&] { return stopped_ || !handedOver_.empty(); });
        if (stopped_) return;

        Arrival arrival = std::move(handedOver_.front());
        handedOver_.pop_front();
        lock.unlock();
        const std::size_t buffered = arrival.bytes.size();
        // One that waited past its time is dropped: its client has given up, and another is waiting.
        std::string answer = Clock::now() < arrival.since + limits_.wholeExchange ? serve(arrival) : "";
        bufferedBytes_ -= buffered;
        const std::size_t sent = sendAtOnce(arrival.fd, answer);
        lock.lock();
        if (sent < answer.size()) {
            // The rest goes as the client reads it, from the gate, where it counts as coming.
            bufferedBytes_ += answer.size() - sent;
            arrival.bytes = std::move(answer);
            arrival.sent = sent;
            arrival.answering = true;
            arrival.whole = false;
            arrival.heard = Clock::now();
            answers_.push_back(std::move(arrival));
        } else {
            ::close(arrival.fd);
            --handedOn_;
        }
        wakeGate();  // Of the room made, in memory and among those waiting, or of an answer to send.
    }
}

std::string Listener::serve(Arrival& arrival) {
    Connection connection(arrival.fd, std::move(arrival.bytes), arrival.goAheadGiven);
    bool closed = false;
    // Left alone, the library would cut any answer to the ranges asked for, even an error.
    process_request(connection, true, closed, [](httplib::Request& request) { request.ranges.clear(); });
    return std::move(connection.answer());
}

void Listener::wakeGate() {
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t woken = ::write(wake_, &one, sizeof one);
}

}  // namespace bw
