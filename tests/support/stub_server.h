/// A server on loopback that answers as a test tells it to, and remembers what it was asked.
#pragma once

#include "platform/base/time.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace bw::test {

struct StubAnswer {
    int status = 200;
    std::string body;
    std::map<std::string, std::string> headers;

    /// In real time. The server's end cuts it short, so an hour makes a server that hangs.
    Millis delay{};

    /// Announces the whole body, but hangs up after this many of its bytes.
    std::optional<std::size_t> cutOffAfter;

    bool honoursRange = false;    ///< Answers "Range: bytes=N-" with 206 and the rest, or with 416.
    bool announcesLength = true;  ///< Else the body ends with the connection.
};

struct StubRequest {
    std::string method;
    std::string path;
    std::string target;                          ///< Path and query, as they were sent.
    std::map<std::string, std::string> query;    ///< Decoded.
    std::map<std::string, std::string> headers;  ///< Names in lower case.
    std::string body;
};

class StubServer {
public:
    StubServer();
    ~StubServer();

    /// Such as "http://127.0.0.1:40123", followed by `path`.
    std::string url(const std::string& path = "") const;

    /// Scripts the paths that begin with `prefix`, in place of any earlier script for it. The answers are
    /// given in turn, the last again and again. The longest prefix wins; without any, the answer is 404.
    void script(const std::string& prefix, std::vector<StubAnswer> answers);
    void answer(const std::string& prefix, StubAnswer always) { script(prefix, {std::move(always)}); }

    /// Oldest first.
    std::vector<StubRequest> requests() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

/// An address that refuses connections.
inline const std::string kDeadUrl = "http://127.0.0.1:1";

}  // namespace bw::test
