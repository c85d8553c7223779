/*
 * Runs the server as a child process with two channels: a socket pair that carries the game's
 * clock to its standard input, and a pipe that brings back its standard output. The constructor
 * spawns it, sends the first time, waits for the line that names the port and builds the address
 * from it. Later calls of tell move the clock on. stop releases the process and both descriptors,
 * for the destructor as well as for a constructor that fails midway.
 */
#include "app/server_process.h"

#include <fmt/core.h>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <stdexcept>
#include <tuple>
#include <utility>
#include <vector>

namespace bw {
namespace {

constexpr std::string_view kProgram = "brasswarden-server";
constexpr std::chrono::seconds kStartPatience{10};

std::runtime_error failure(const std::string& what) {
    return std::runtime_error(fmt::format("cannot start the built-in server: {}", what));
}

std::string errorText() {
    return std::strerror(errno);
}

/// What it prints once it listens: "listening on PORT".
int readPort(int output, pid_t pid) {
    // One deadline for the whole line, so output that trickles in byte by byte does not extend the
    // wait.
    const auto deadline = std::chrono::steady_clock::now() + kStartPatience;
    std::string line;
    while (!line.ends_with('\n')) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd waiting{output, POLLIN, 0};
        // The time left is tested first because poll takes a negative timeout as waiting without
        // end.
        if (left.count() <= 0 || ::poll(&waiting, 1, static_cast<int>(left.count())) == 0)
            throw failure("it did not say that it listens");
        char byte = 0;
        const ssize_t got = ::read(output, &byte, 1);
        if (got < 0 && errno == EINTR) continue;
        // Zero is end of file: no process holds the write end any more. It can arrive only because
        // the constructor closed its own copy after the spawn.
        if (got <= 0) throw failure(fmt::format("process {} ended before it listened", pid));
        line += byte;
    }
    int port = 0;
    // "listening on 40123" gives 40123. Any other line is quoted in the error without its newline.
    if (std::sscanf(line.c_str(), "listening on %d", &port) != 1 || port <= 0)
        throw failure(fmt::format("it said \"{}\"", line.substr(0, line.size() - 1)));
    return port;
}

}  // namespace

std::filesystem::path ServerProcess::program() {
    std::error_code ignored;
    auto beside = std::filesystem::read_symlink("/proc/self/exe", ignored).parent_path() / kProgram;
    if (std::filesystem::is_regular_file(beside, ignored)) return beside;
    return BRASSWARDEN_SERVER_PROGRAM;
}

ServerProcess::ServerProcess(const std::filesystem::path& dataDir, double ver, TimeStamp now) {
    int clock[2] = {-1, -1};
    int output[2] = {-1, -1};
    // A socket pair and not a pipe, because tell uses send with flags, which works on sockets
    // alone. Close-on-exec matters too: a child that inherited clock[0] would hold its own input
    // open and never see it close.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, clock) != 0) throw failure(errorText());
    if (::pipe2(output, O_CLOEXEC) != 0) {
        ::close(clock[0]);
        ::close(clock[1]);
        throw failure(errorText());
    }
    clock_ = clock[0];
    output_ = output[0];

    const std::string path = program().string();
    std::vector<std::string> args{path,
                                  "--port",
                                  "0",
                                  "--host",
                                  "127.0.0.1",
                                  "--data-dir",
                                  dataDir.string(),
                                  "--ver",
                                  fmt::format("{}", ver),
                                  "--clock-from-stdin"};
    // These pointers lead into the strings of args, which must stay unchanged until the spawn. The
    // list ends with a null, as exec requires.
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copies made by dup2 do not carry the close-on-exec flag, so the child keeps these two
    // ends as its standard input and output.
    posix_spawn_file_actions_adddup2(&actions, clock[1], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    // It stops on these, whatever the game does with them.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none, stopping;
    sigemptyset(&none);
    sigemptyset(&stopping);
    for (const int signal : {SIGINT, SIGTERM, SIGPIPE}) sigaddset(&stopping, signal);
    // A blocked or ignored signal would stay so across exec, so the mask is emptied and the
    // default actions are restored.
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &stopping);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    const int spawned = ::posix_spawn(&pid_, path.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(clock[1]);
    ::close(output[1]);

    try {
        // posix_spawn returns its error number, so the text comes from that value and not from
        // errno.
        if (spawned != 0) {
            // After a failed spawn the value of pid_ is unspecified; -1 keeps stop from signalling
            // or awaiting some process.
            pid_ = -1;
            throw failure(fmt::format("{}: {}", path, std::strerror(spawned)));
        }
        // Sent before the wait, so the time is already in the socket when the server starts to
        // read.
        tell(now);
        url_ = fmt::format("http://127.0.0.1:{}", readPort(output_, pid_));
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the clean-up has
        // to be called here.
        stop();
        throw;
    }
}

ServerProcess::~ServerProcess() {
    stop();
}

// Can be called repeatedly, since each member goes back to -1 once released. It blocks until the
// child has ended, and reaps it so that no zombie remains. The output closes last, so the child
// can still write while it shuts down.
void ServerProcess::stop() {
    if (clock_ >= 0) ::close(std::exchange(clock_, -1));
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        while (::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
        }
        pid_ = -1;
    }
    if (output_ >= 0) ::close(std::exchange(output_, -1));
}

// Writes the time as one line, and only when it differs from the last one told; the first goes out
// because told_ starts empty. The send flags keep a closed socket from raising SIGPIPE in the game
// and a full one from blocking it.
void ServerProcess::tell(TimeStamp now) {
    if (told_ == now) return;
    told_ = now;
    const std::string line = fmt::format("{}\n", now);
    // A server that has gone answers no more requests, which the game takes as a network error.
    std::ignore = ::send(clock_, line.data(), line.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
}

}  // namespace bw
