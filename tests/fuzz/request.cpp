// A client's bytes, sent to the server on a connection of their own, which the client then closes for
// writing. Whatever they are, the server answers or hangs up in time, with one answer at most; the gate
// ends the request where the server reads it to, so that nothing after a whole request's end is served;
// and a copy that the store keeps afterwards is a whole object that this very request brought.

#include "server/request_framing.h"
#include "server/server.h"

#include <nlohmann/json.hpp>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

/// The gate's limits, as the server keeps them.
constexpr std::size_t kMaxHeadBytes = 16 << 10;
constexpr std::size_t kMaxBodyBytes = 1 << 20;

/// Past the server's patience with a client that says nothing, and well short of the fuzzer's own limit.
constexpr auto kAnswerWithin = std::chrono::seconds(12);

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

const fs::path& folder() {
    static const fs::path made = [] {
        // In memory where there is such a place: each upload waits for its copy to reach the disk, and one
        // wait of a busy disk can outlast the time that the answer is given.
        const fs::path memory = "/dev/shm";
        fs::path path = (fs::is_directory(memory) ? memory : fs::temp_directory_path()) /
                        ("request-fuzz-" + std::to_string(getpid()));
        fs::create_directories(path);
        return path;
    }();
    return made;
}

/// One server for the whole run: starting one for each input would measure little else.
bw::Server& server() {
    static const auto started = [] {
        bw::ServerOptions options;
        options.dataDir = folder() / "copies";
        options.clock = [] { return bw::TimeStamp{1'700'000'000}; };
        return std::make_unique<bw::Server>(std::move(options));
    }();
    return *started;
}

/// Everything the server sent until it hung up.
std::string exchange(std::string_view request) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);

    // The client ends its side first, so each connection holds its port for a minute after. Thousands of
    // them a second would take every port of one address in seconds: they come from all of 127.0.0.0/24.
    static std::uint32_t connections = 0;
    const int late = 1;
    ::setsockopt(fd, IPPROTO_IP, IP_BIND_ADDRESS_NO_PORT, &late, sizeof late);
    sockaddr_in from{};
    from.sin_family = AF_INET;
    from.sin_addr.s_addr = htonl(INADDR_LOOPBACK + 1 + connections++ % 250);
    ::bind(fd, reinterpret_cast<const sockaddr*>(&from), sizeof from);

    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(server().port()));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The fuzzer's own clock interrupts any call that waits, now and then; a connection goes on coming.
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        int error = errno;
        pollfd connecting{fd, POLLOUT, 0};
        socklen_t size = sizeof error;
        while (error == EINTR && ::poll(&connecting, 1, -1) != 1) {
        }
        if (error == EINTR) ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size);
        if (error != 0) fail("The server took no connection.");
    }

    // The server may answer and hang up before all of it is sent, as for a head too long.
    for (std::size_t sent = 0; sent < request.size();) {
        const ssize_t count = ::send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) break;
        sent += static_cast<std::size_t>(count);
    }
    ::shutdown(fd, SHUT_WR);

    std::string answer;
    const auto deadline = Clock::now() + kAnswerWithin;
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        pollfd waiting{fd, POLLIN, 0};
        const int ready = left <= 0 ? 0 : ::poll(&waiting, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) fail("The server neither answered nor hung up in time.");
        char bytes[4096];
        const ssize_t got = ::recv(fd, bytes, sizeof bytes, 0);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;  // A reset is a hang-up too.
        answer.append(bytes, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return answer;
}

/// The status of the one answer that `answer` holds, after any go-ahead; 0 for none at all. The answer to a
/// HEAD tells its body's length and leaves it out.
int statusOf(std::string_view answer, bool toHead) {
    int status = 0;
    while (!answer.empty()) {
        const std::size_t headEnd = answer.find("\r\n\r\n");
        if (!answer.starts_with("HTTP/1.1 ") || headEnd == std::string_view::npos || answer.size() < 12)
            fail("The server's answer is not one.");
        if (status != 0 && status != 100) fail("The server answered twice.");
        status = std::atoi(std::string(answer.substr(9, 3)).c_str());
        const std::string_view head = answer.substr(0, headEnd + 4);
        answer.remove_prefix(head.size());
        if (status == 100) continue;
        const std::size_t length = head.find("\r\nContent-Length: ");
        const std::size_t bodyLength =
            length == std::string_view::npos ? 0 : std::strtoul(head.data() + length + 18, nullptr, 10);
        if (toHead && answer.empty()) break;
        if (answer.size() < bodyLength) fail("The server's answer was cut short.");
        answer.remove_prefix(bodyLength);
    }
    return status == 100 ? 0 : status;
}

bool isSubsequence(std::string_view part, std::string_view whole) {
    std::size_t at = 0;
    for (const char c : part) {
        at = whole.find(c, at);
        if (at == std::string_view::npos) return false;
        ++at;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view request(reinterpret_cast<const char*>(data), size);
    const fs::path copies = folder() / "copies";
    server();
    fs::remove_all(copies);

    const int status = statusOf(exchange(request), request.starts_with("HEAD "));

    // Where the gate ends the request, which is all of it that the server may read.
    const std::size_t headEnd = request.find(bw::kHeadEnd);
    const std::size_t headLength = headEnd + bw::kHeadEnd.size();
    const bool headCame = headEnd != std::string_view::npos && headLength <= kMaxHeadBytes;
    const std::optional<std::size_t> whole =
        headCame ? bw::wholeLength(request.substr(0, headLength), kMaxBodyBytes) : std::nullopt;
    const bool framed = whole.has_value();
    const std::size_t length = framed ? *whole : 0;
    if (!request.empty() && status == 0) fail("The server hung up without a word.");
    if (headEnd == std::string_view::npos && !request.empty() && status != 400 && status != 431)
        fail("A request without the end of its head was served.");
    if (framed && length > request.size() && status != 400) fail("A request cut short was served.");

    if (!fs::exists(copies)) return 0;
    std::size_t files = 0;
    for (const auto& entry : fs::directory_iterator(copies)) {
        if (++files > 1) fail("One request left two copies.");
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string copy{std::istreambuf_iterator<char>(in), {}};
        if (!nlohmann::json::parse(copy, nullptr, false).is_object()) fail("A stored copy does not decode.");
        if (!headCame || (framed && length > request.size()))
            fail("A request that never came whole was kept.");
        const std::string_view body = request.substr(headLength);
        // A body whose length the head gives is exactly what follows the head; one in chunks, or read after
        // a go-ahead, is made of its bytes in order.
        if (framed ? copy != body.substr(0, length - headLength) : !isSubsequence(copy, body))
            fail("The stored copy is not the body that the request brought.");
    }
    return 0;
}
