/// The maker's server in a process of its own, for a game that is given no other. It keeps the game's
/// clock, which may be virtual, and it ends with the game, also when the game is killed: it ends when its
/// standard input closes.
#pragma once

#include "platform/device/calendar.h"

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>

namespace bw {

class ServerProcess {
public:
    /// Starts it on a free loopback port, and waits until it listens. Throws `std::runtime_error` when it
    /// cannot be started.
    ServerProcess(const std::filesystem::path& dataDir, double ver, TimeStamp now);
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    /// Such as "http://127.0.0.1:40123".
    const std::string& url() const { return url_; }
    pid_t pid() const { return pid_; }

    /// Sets its clock. In force for every request that is sent after this returns.
    void tell(TimeStamp now);

    /// brasswarden-server beside the program that runs, or else the one that was built with it.
    static std::filesystem::path program();

private:
    void stop();

    pid_t pid_ = -1;
    int clock_ = -1;   ///< Its standard input.
    int output_ = -1;  ///< Its standard output, kept open so that it can always write.
    std::string url_;
    std::optional<TimeStamp> told_;
};

}  // namespace bw
