#include "server/listener.h"

#include "server/request_framing.h"

#include <fmt/core.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstring>
#include <stdexcept>

namespace bw {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

/// How long a client may keep silent, or leave its answer unread, before it is hung up on.
constexpr auto kPatience = 5s;

/// From the connection to the answer's last byte. The game has given up by then.
constexpr auto kWholeExchange = 60s;

constexpr std::size_t kMaxHeadBytes = 16 << 10;
constexpr std::size_t kMaxBufferedBytes = 64 << 20;  ///< Of all the requests coming or waiting for a worker.
constexpr std::size_t kMaxComing = 1024;             ///< Requests coming at once, from all addresses.
constexpr int kAcceptsAtOnce = 64;                   ///< Before the gate reads again.
constexpr std::chrono::milliseconds kPauseAfterFailedAccept{10};

/// The library's default would let two servers share a port, each getting half of the requests.
void allowQuickRestart(int socket) {
    const int yes = 1;
    ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
}

/// Whom a connection counts against. A whole IPv6 network of 64 bits is one address here, since whoever
/// has one address there has all of them.
std::string holderOf(const sockaddr_storage& address) {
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

/// Until the socket is ready, for the patience at most and never past the deadline. False when it ran out.
bool waitFor(int fd, short events, Clock::time_point deadline) {
    for (;;) {
        const auto left = std::min<Clock::duration>(kPatience, deadline - Clock::now());
        if (left <= Clock::duration::zero()) return false;
        pollfd waiting{fd, events, 0};
        const int ready =
            ::poll(&waiting, 1, static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count()));
        if (ready < 0 && errno == EINTR) continue;
        return ready > 0;  // A hang-up too: the read or write that follows tells it.
    }
}

/// A connection as the library reads and writes it: the bytes that the gate gathered, and after them, for
/// a request that did not come whole, the rest from the socket.
class Connection final : public httplib::Stream {
public:
    Connection(int fd, std::string gathered, bool whole, Clock::time_point deadline)
        : fd_(fd), gathered_(std::move(gathered)), whole_(whole), deadline_(deadline) {}

    bool is_readable() const override {
        return taken_ < gathered_.size() || (!whole_ && waitFor(fd_, POLLIN, deadline_));
    }

    bool is_writable() const override { return waitFor(fd_, POLLOUT, deadline_); }

    ssize_t read(char* bytes, std::size_t size) override {
        if (taken_ < gathered_.size()) {
            const std::size_t count = std::min(size, gathered_.size() - taken_);
            std::memcpy(bytes, gathered_.data() + taken_, count);
            taken_ += count;
            return static_cast<ssize_t>(count);
        }
        if (whole_) return 0;  // Nothing after the request is read.
        for (;;) {
            const ssize_t got = ::recv(fd_, bytes, size, 0);
            if (got >= 0) return got;
            if (errno == EINTR) continue;
            if ((errno != EAGAIN && errno != EWOULDBLOCK) || !waitFor(fd_, POLLIN, deadline_)) return -1;
        }
    }

    ssize_t write(const char* bytes, std::size_t size) override {
        for (;;) {
            const ssize_t sent = ::send(fd_, bytes, size, MSG_NOSIGNAL);
            if (sent >= 0) return sent;
            if (errno == EINTR) continue;
            if ((errno != EAGAIN && errno != EWOULDBLOCK) || !waitFor(fd_, POLLOUT, deadline_)) return -1;
        }
    }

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
    const std::string gathered_;
    std::size_t taken_ = 0;
    const bool whole_;
    const Clock::time_point deadline_;
};

}  // namespace

Listener::Listener(const std::string& host, int port, int threads, const Responder& respond)
    : maxUnframed_(std::max(1, threads / 2)) {
    route(respond);
    set_socket_options(allowQuickRestart);
    port_ = port == 0 ? bind_to_any_port(host) : bind_to_port(host, port) ? port : -1;
    if (port_ < 0) throw std::runtime_error(fmt::format("cannot listen on port {} of {}", port, host));
    ::listen(svr_sock_, SOMAXCONN);  // The library leaves room for five waiting clients.
    ::fcntl(svr_sock_, F_SETFL, ::fcntl(svr_sock_, F_GETFL) | O_NONBLOCK);
    wake_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);

    const bool isIpv6 = host.find(':') != std::string::npos;
    url_ = fmt::format("http://{}:{}", isIpv6 ? "[" + host + "]" : host, port_);
    for (int i = 0; i < std::max(1, threads); ++i) workers_.emplace_back([this] { serveUntilStopped(); });
    gate_ = std::thread([this] { gather(); });
}

Listener::~Listener() {
    {
        const std::lock_guard lock(mutex_);
        stopped_ = true;
        for (const int connection : serving_) ::shutdown(connection, SHUT_RDWR);
    }
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t woken = ::write(wake_, &one, sizeof one);
    ready_.notify_all();
    gate_.join();
    for (std::thread& worker : workers_) worker.join();
    for (const Arrival& waiting : handedOver_) ::close(waiting.fd);
    ::close(wake_);
    ::close(svr_sock_);
}

void Listener::route(const Responder& respond) {
    set_pre_routing_handler([respond](const httplib::Request& request, httplib::Response& response) {
        if (request.method == "POST" && !request.is_multipart_form_data()) return HandlerResponse::Unhandled;
        respond(request, "", response);
        return HandlerResponse::Handled;
    });

    // The library's own limit overlooks chunked and compressed bodies. What is too long is still read to
    // its end, or the client would see a broken connection in place of the refusal.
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
    for (;;) {
        polled.assign({{wake_, POLLIN, 0}, {svr_sock_, POLLIN, 0}});
        auto due = Clock::time_point::max();
        for (const Arrival& arrival : arrivals_) {
            polled.push_back({arrival.fd, POLLIN, 0});
            due = std::min({due, arrival.heard + kPatience, arrival.since + kWholeExchange});
        }
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(due - Clock::now()).count();
        const int timeout =
            due == Clock::time_point::max() ? -1 : static_cast<int>(std::clamp<long>(wait, 0, INT_MAX));
        if (::poll(polled.data(), polled.size(), timeout) < 0) {
            for (pollfd& each : polled) each.revents = 0;
        }
        if (const std::lock_guard lock(mutex_); stopped_) break;

        std::vector<Arrival> coming;
        coming.reserve(arrivals_.size());
        const auto now = Clock::now();
        for (std::size_t i = 0; i < arrivals_.size(); ++i) {
            Arrival& arrival = arrivals_[i];
            switch (polled[i + 2].revents != 0 ? hear(arrival) : Progress::coming) {
            case Progress::arrived: handOver(std::move(arrival)); break;
            case Progress::ended:
                // A client that only looked whether the port is open goes without a word.
                drop(arrival, arrival.bytes.empty() ? 0 : 400, "The request ended before it was whole.");
                break;
            case Progress::broken: drop(arrival); break;
            case Progress::headTooLong: drop(arrival, 431, "The request's head is 16 KB at most."); break;
            case Progress::coming:
                if (now >= arrival.heard + kPatience || now >= arrival.since + kWholeExchange) {
                    drop(arrival, 408, "The request did not come in time.");
                } else {
                    coming.push_back(std::move(arrival));
                }
                break;
            }
        }
        arrivals_ = std::move(coming);
        if (polled[1].revents != 0) acceptWaiting();
    }
    for (const Arrival& arrival : arrivals_) drop(arrival);
    arrivals_.clear();
}

void Listener::acceptWaiting() {
    for (int i = 0; i < kAcceptsAtOnce; ++i) {
        sockaddr_storage address{};
        socklen_t size = sizeof address;
        const int fd =
            ::accept4(svr_sock_, reinterpret_cast<sockaddr*>(&address), &size, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0 && (errno == EINTR || errno == ECONNABORTED)) continue;
        if (fd < 0 && (errno == EMFILE || errno == ENFILE)) {
            // Out of files: the connection whose request has been silent longest makes room.
            if (dropStalest(nullptr)) continue;
            std::this_thread::sleep_for(kPauseAfterFailedAccept);
        }
        if (fd < 0) return;

        const int yes = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        const auto now = Clock::now();
        Arrival arrival{.fd = fd, .from = holderOf(address), .since = now, .heard = now};

        // Room for it: of the others from its address, or else from anywhere, the one whose request has been
        // silent the longest goes.
        if (const auto fromThere = fromAddress_.find(arrival.from);
            fromThere != fromAddress_.end() && fromThere->second >= kMaxFromOneAddress) {
            dropStalest(&arrival.from);
        } else if (arrivals_.size() >= kMaxComing) {
            dropStalest(nullptr);
        }
        ++fromAddress_[arrival.from];
        arrivals_.push_back(std::move(arrival));
    }
}

Listener::Progress Listener::hear(Arrival& arrival) {
    for (;;) {
        std::size_t room = chunk_.size();
        if (arrival.length) room = std::min(room, *arrival.length - arrival.bytes.size());
        // Short of memory, the rest is read where the request is served.
        if (bufferedBytes_ + room > kMaxBufferedBytes) return Progress::arrived;

        const ssize_t got = ::recv(arrival.fd, chunk_.data(), room, 0);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return errno == EAGAIN || errno == EWOULDBLOCK ? Progress::coming : Progress::broken;
        if (got == 0) return Progress::ended;
        arrival.heard = Clock::now();
        const std::size_t lookFrom = arrival.bytes.size() < 2 ? 0 : arrival.bytes.size() - 2;
        arrival.bytes.append(chunk_.data(), got);
        bufferedBytes_ += got;

        if (!arrival.headDone) {
            const std::size_t headEnd = arrival.bytes.find(kHeadEnd, lookFrom);
            if (headEnd == std::string::npos) {
                if (arrival.bytes.size() > kMaxHeadBytes) return Progress::headTooLong;
                continue;
            }
            const std::size_t headLength = headEnd + kHeadEnd.size();
            if (headLength > kMaxHeadBytes) return Progress::headTooLong;
            arrival.headDone = true;
            arrival.length =
                wholeLength(std::string_view(arrival.bytes).substr(0, headLength), kMaxBodyBytes);
            if (!arrival.length) return Progress::arrived;
        }
        if (arrival.bytes.size() >= *arrival.length) {
            // Whatever a client sent after its request goes unread.
            bufferedBytes_ -= arrival.bytes.size() - *arrival.length;
            arrival.bytes.resize(*arrival.length);
            arrival.whole = true;
            return Progress::arrived;
        }
    }
}

void Listener::handOver(Arrival arrival) {
    leave(arrival);
    std::unique_lock lock(mutex_);
    if (stopped_) {
        bufferedBytes_ -= arrival.bytes.size();
        ::close(arrival.fd);
        return;
    }
    handedOver_.push_back(std::move(arrival));
    lock.unlock();
    ready_.notify_one();
}

void Listener::drop(const Arrival& arrival, int status, std::string_view reason) {
    leave(arrival);
    bufferedBytes_ -= arrival.bytes.size();
    if (status != 0) refuse(arrival.fd, status, reason);
    ::close(arrival.fd);
}

void Listener::leave(const Arrival& arrival) {
    if (const auto there = fromAddress_.find(arrival.from);
        there != fromAddress_.end() && --there->second == 0)
        fromAddress_.erase(there);
}

bool Listener::dropStalest(const std::string* from) {
    auto stalest = arrivals_.end();
    for (auto each = arrivals_.begin(); each != arrivals_.end(); ++each) {
        if ((!from || each->from == *from) && (stalest == arrivals_.end() || each->heard < stalest->heard))
            stalest = each;
    }
    if (stalest == arrivals_.end()) return false;
    drop(*stalest);
    arrivals_.erase(stalest);
    return true;
}

void Listener::serveUntilStopped() {
    std::unique_lock lock(mutex_);
    for (;;) {
        auto next = handedOver_.end();
        ready_.wait(lock, [&] {
            next = std::ranges::find_if(handedOver_, [this](const Arrival& waiting) {
                return waiting.whole || unframedServed_ < maxUnframed_;
            });
            return stopped_ || next != handedOver_.end();
        });
        if (stopped_) return;

        Arrival arrival = std::move(*next);
        handedOver_.erase(next);
        if (!arrival.whole) ++unframedServed_;
        serving_.insert(arrival.fd);
        lock.unlock();
        const std::size_t buffered = arrival.bytes.size();
        serve(arrival);
        bufferedBytes_ -= buffered;
        lock.lock();
        if (!arrival.whole) --unframedServed_;
        serving_.erase(arrival.fd);
        ::close(arrival.fd);
        // A request that waited for the place just freed may be for another worker.
        ready_.notify_one();
    }
}

void Listener::serve(Arrival& arrival) {
    Connection connection(arrival.fd, std::move(arrival.bytes), arrival.whole,
                          arrival.since + kWholeExchange);
    bool closed = false;
    // Left alone, the library would cut any answer to the ranges asked for, even an error.
    process_request(connection, true, closed, [](httplib::Request& request) { request.ranges.clear(); });
}

}  // namespace bw
