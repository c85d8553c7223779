#include "server/listener.h"

#include <fmt/core.h>

#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace bw {
namespace {

constexpr int kPatienceSeconds = 5;  ///< With a client that neither sends nor reads.
constexpr std::chrono::milliseconds kPauseAfterFailedAccept{10};

/// The library's default would let two servers share a port, each getting half of the requests.
void allowQuickRestart(int socket) {
    const int yes = 1;
    ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
}

}  // namespace

Listener::Listener(const std::string& host, int port, int threads, const Responder& respond) {
    route(respond);
    set_socket_options(allowQuickRestart);
    set_tcp_nodelay(true);
    port_ = port == 0 ? bind_to_any_port(host) : bind_to_port(host, port) ? port : -1;
    if (port_ < 0) throw std::runtime_error(fmt::format("cannot listen on port {} of {}", port, host));
    ::listen(svr_sock_, SOMAXCONN);  // The library leaves room for five waiting clients.

    const bool isIpv6 = host.find(':') != std::string::npos;
    url_ = fmt::format("http://{}:{}", isIpv6 ? "[" + host + "]" : host, port_);
    for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { acceptUntilStopped(); });
}

Listener::~Listener() {
    {
        const std::lock_guard lock(mutex_);
        stopped_ = true;
        ::shutdown(svr_sock_, SHUT_RDWR);
        for (const int connection : connections_) ::shutdown(connection, SHUT_RDWR);
    }
    for (std::thread& thread : threads_) thread.join();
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

void Listener::acceptUntilStopped() {
    for (;;) {
        const int connection = ::accept4(svr_sock_, nullptr, nullptr, SOCK_CLOEXEC);
        std::unique_lock lock(mutex_);
        if (stopped_) {
            if (connection >= 0) ::close(connection);
            return;
        }
        if (connection >= 0) connections_.insert(connection);
        lock.unlock();
        connection >= 0 ? serve(connection) : std::this_thread::sleep_for(kPauseAfterFailedAccept);
    }
}

void Listener::serve(int connection) {
    const timeval patience{kPatienceSeconds, 0};
    ::setsockopt(connection, SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);

    const auto exchange = [this](httplib::Stream& stream) {
        bool closed = false;
        // Left alone, the library would cut any answer to the ranges asked for, even an error.
        return process_request(stream, true, closed,
                               [](httplib::Request& request) { request.ranges.clear(); });
    };
    httplib::detail::process_client_socket(connection, kPatienceSeconds, 0, kPatienceSeconds, 0, exchange);

    const std::lock_guard lock(mutex_);
    connections_.erase(connection);
    ::close(connection);
}

}  // namespace bw
