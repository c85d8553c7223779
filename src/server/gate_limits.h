/// How much the gate in front of the server bears from its clients before it hangs up on some of them.
#pragma once

#include <chrono>
#include <cstddef>

namespace bw {

struct GateLimits {
    /// How long a client may keep silent, or leave its answer unread, before it is hung up on.
    std::chrono::milliseconds patience = std::chrono::seconds(5);

    /// From the connection to the answer's last byte. The game has given up by then.
    std::chrono::milliseconds wholeExchange = std::chrono::seconds(60);

    /// Requests coming at once from one address, or one IPv6 network of 64 bits. Past that, the one of
    /// them that has been silent the longest is dropped for the new one.
    std::size_t maxFromOneAddress = 128;

    /// Requests coming at once from all addresses. Past that, or once the server runs out of files, the
    /// address that has the most gives up the one of them that has been silent the longest.
    std::size_t maxComing = 1024;

    /// Of the bodies coming, of the requests that have come and of the answers going. Past that, the
    /// address whose bodies and answers take the most gives up room; heads and the requests that they
    /// make whole are still read.
    std::size_t maxBufferedBytes = 64 << 20;

    /// Whole requests waiting for a worker. The rest wait at the gate, where they count as coming.
    std::size_t maxWaiting = 1024;
};

}  // namespace bw
