// A client's bytes, sent to the server on a connection of their own, which the client then closes for
// writing. Whatever they are, the server answers or hangs up in time, with one answer at most; where this
// target's own reading of the request's framing says that it is refused, the answer is that refusal; and a
// copy that the store keeps afterwards is exactly the body that this very request brought, to its end.

#include "server/server.h"

#include <nlohmann/json.hpp>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

/// The gate's limits, as the README gives them, and the longest lines that the server reads.
constexpr std::size_t kMaxHeadBytes = 16 << 10;
constexpr std::size_t kMaxBodyBytes = 1 << 20;
constexpr std::size_t kMaxHeadLineBytes = 8 << 10;
constexpr std::size_t kMaxSizeLineBytes = 1 << 10;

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

bool sameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

/// A number of decimal or hexadecimal digits alone that fits in 64 bits.
std::optional<std::uint64_t> digits(std::string_view text, unsigned base) {
    if (text.empty()) return std::nullopt;
    std::uint64_t number = 0;
    for (const char c : text) {
        const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                          : base == 16 && std::isxdigit(static_cast<unsigned char>(c))
                              ? std::tolower(static_cast<unsigned char>(c)) - 'a' + 10
                              : -1;
        if (digit < 0 || number > (UINT64_MAX - static_cast<unsigned>(digit)) / base) return std::nullopt;
        number = number * base + static_cast<unsigned>(digit);
    }
    return number;
}

/// What must come of a request: the statuses that may answer it (any at all where none are named), and
/// the body that a copy stored from it must be, if it may leave one.
struct Expected {
    std::vector<int> statuses;
    std::optional<std::string> body;
};

Expected refused(int status) {
    return {{status}, std::nullopt};
}

/// The contents of a body in chunks, or nothing where the chunks are broken or end too soon.
std::optional<std::string> unchunked(std::string_view body) {
    std::string contents;
    for (std::size_t at = 0;;) {
        const std::size_t lineEnd = body.find('\n', at);
        if (lineEnd == std::string_view::npos || lineEnd + 1 - at > kMaxSizeLineBytes || lineEnd == at ||
            body[lineEnd - 1] != '\r')
            return std::nullopt;
        const std::string_view line = body.substr(at, lineEnd - 1 - at);
        const std::optional<std::uint64_t> size = digits(line.substr(0, line.find(';')), 16);
        at = lineEnd + 1;
        if (!size || *size > body.size() - at) return std::nullopt;
        contents += body.substr(at, *size);
        at += *size;
        if (body.substr(at, 2) != "\r\n") return std::nullopt;
        at += 2;
        if (*size == 0) return contents;
    }
}

/// Worked out here from the rules that the README and the server's reader keep, on their own.
Expected expectationOf(std::string_view request) {
    if (request.empty()) return refused(0);
    const std::size_t headEnd = request.find("\n\r\n");
    if (headEnd == std::string_view::npos || headEnd + 3 > kMaxHeadBytes)
        return refused(request.size() > kMaxHeadBytes ? 431 : 400);
    const std::string_view head = request.substr(0, headEnd + 3);
    const std::string_view body = request.substr(head.size());

    std::optional<std::uint64_t> length;
    bool chunked = false;
    bool awaits = false;
    for (std::size_t at = 0; at < head.size();) {
        const std::size_t end = head.find('\n', at) + 1;
        std::string_view line = head.substr(at, end - at);
        const bool first = at == 0;
        at = end;
        if (first && line.size() > kMaxHeadLineBytes) return refused(414);
        if (first || line.size() < 2 || line[line.size() - 2] != '\r' || line == "\r\n") continue;
        if (line.size() > kMaxHeadLineBytes) return refused(431);
        line.remove_suffix(2);
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        const std::string_view name = line.substr(0, colon);
        std::string_view value = line.substr(colon + 1);
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
        if (value.empty()) continue;
        if (sameText(name, "content-length")) {
            const std::optional<std::uint64_t> given = digits(value, 10);
            if (!given || (length && *length != *given)) return refused(400);
            length = given;
        } else if (sameText(name, "transfer-encoding")) {
            if (!sameText(value, "chunked")) return refused(501);
            chunked = true;
        } else if (sameText(name, "expect")) {
            awaits = awaits || sameText(value, "100-continue");
        }
    }

    if (chunked) {
        const std::optional<std::string> contents = unchunked(body);
        if (!contents) return refused(400);
        if (contents->size() > kMaxBodyBytes) return refused(413);
        return {{}, contents};
    }
    const std::uint64_t bodyLength = length.value_or(0);
    if (bodyLength > kMaxBodyBytes) return refused(awaits || body.size() >= bodyLength ? 413 : 400);
    if (body.size() < bodyLength) return refused(400);
    return {{}, std::string(body.substr(0, bodyLength))};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view request(reinterpret_cast<const char*>(data), size);
    const fs::path copies = folder() / "copies";
    server();
    fs::remove_all(copies);

    const int status = statusOf(exchange(request), request.starts_with("HEAD "));
    const Expected expected = expectationOf(request);
    if (!request.empty() && status == 0) fail("The server hung up without a word.");
    if (!expected.statuses.empty() &&
        std::ranges::find(expected.statuses, status) == expected.statuses.end()) {
        std::fprintf(stderr, "Answered %d, where %d was due.\n", status, expected.statuses.front());
        fail("The server framed the request otherwise.");
    }

    if (!fs::exists(copies)) return 0;
    std::size_t files = 0;
    for (const auto& entry : fs::directory_iterator(copies)) {
        if (++files > 1) fail("One request left two copies.");
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string copy{std::istreambuf_iterator<char>(in), {}};
        if (!nlohmann::json::parse(copy, nullptr, false).is_object()) fail("A stored copy does not decode.");
        if (!expected.body) fail("A request that never came whole was kept.");
        if (copy != *expected.body) fail("The stored copy is not the body that the request brought.");
    }
    return 0;
}
