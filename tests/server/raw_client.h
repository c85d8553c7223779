/// A client that says what it is told to and no more, from 127.0.0.1 or another loopback address.
#pragma once

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <string_view>

namespace bw::test {

class RawClient {
public:
    /// From 127.0.0.`fromHost`.
    RawClient(int port, std::string_view bytes, int fromHost = 1) {
        const sockaddr_in from{AF_INET, 0, {htonl(INADDR_LOOPBACK - 1 + fromHost)}};
        EXPECT_EQ(::bind(socket_, reinterpret_cast<const sockaddr*>(&from), sizeof from), 0);
        const sockaddr_in address{AF_INET, htons(port), {htonl(INADDR_LOOPBACK)}};
        EXPECT_EQ(::connect(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        say(bytes);
    }
    ~RawClient() { ::close(socket_); }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    void say(std::string_view bytes) const {
        EXPECT_EQ(::send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL), std::ssize(bytes));
    }

    /// Says no more, and waits until the server has answered or hung up. Returns the answer.
    std::string finish() const {
        ::shutdown(socket_, SHUT_WR);
        return answer();
    }

    /// All that the server says until it hangs up.
    std::string answer() const {
        std::string answer;
        char bytes[4096];
        for (ssize_t got = 0; (got = ::read(socket_, bytes, sizeof bytes)) > 0;) answer.append(bytes, got);
        return answer;
    }

    /// Whether the server says something, or hangs up, within the time. Takes nothing of what it says.
    bool heardWithin(std::chrono::milliseconds time) const {
        pollfd waiting{socket_, POLLIN, 0};
        return ::poll(&waiting, 1, static_cast<int>(time.count())) == 1;
    }

    /// Whether the server hangs up within the time, whatever it says before.
    bool hungUpWithin(std::chrono::milliseconds time) const {
        const auto deadline = std::chrono::steady_clock::now() + time;
        for (;;) {
            const auto left =
                std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            pollfd waiting{socket_, POLLIN, 0};
            if (left.count() <= 0 || ::poll(&waiting, 1, static_cast<int>(left.count())) != 1) return false;
            char bytes[4096];
            if (::recv(socket_, bytes, sizeof bytes, MSG_DONTWAIT) <= 0) return true;
        }
    }

private:
    int socket_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
};

}  // namespace bw::test
