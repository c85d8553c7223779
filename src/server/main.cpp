/// brasswarden-server: the maker's server on its own.
#include "server/server.h"
#include "server/stdin_clock.h"

#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include <unistd.h>

#include <csignal>
#include <thread>

namespace {

constexpr int kThreads = 16;

// The outcome of create_directories is judged by the checks after it, so a file in the folder's
// place, or a folder that cannot be written to, ends the program here and not at the first upload.
void prepareFolder(const std::filesystem::path& folder) {
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    if (!std::filesystem::is_directory(folder, ignored) || ::access(folder.c_str(), W_OK) != 0) {
        throw std::runtime_error(fmt::format("cannot write to the folder {}", folder.string()));
    }
}

void serveUntilSignal(bw::ServerOptions options, bool clockFromStdin) {
    // Blocked before the server's threads begin, which inherit that, so the signals wait for this one.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // sigwait needs its signals blocked: a SIGINT or SIGTERM then stays pending instead of ending
    // the process at once, even one that comes before the wait begins.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    // Never freed: its thread may still wait on it as the process ends.
    static bw::StdinClock* const told = clockFromStdin ? new bw::StdinClock(STDIN_FILENO) : nullptr;
    if (told) {
        // Set before the server is made, since the server takes its options over at that point.
        options.clock = [] { return told->now(); };
        // Detached, because it waits for as long as standard input stays open, and a join would
        // hold up an end by signal. Its SIGTERM ends the process by the same path as one from
        // outside.
        std::thread([] {
            told->waitForEnd();
            ::kill(::getpid(), SIGTERM);
        }).detach();
    }

    const bw::Server server(options);
    fmt::print("listening on {}\n", server.port());
    // Output to a pipe is buffered, so without this a parent process might not see the port while
    // the server runs.
    std::fflush(stdout);

    int received = 0;
    // The server lives until this returns; its destructor then runs before main ends.
    sigwait(&stopSignals, &received);
}

}  // namespace

int main(int argc, char** argv) try {
    bw::ServerOptions options{.threads = kThreads};
    CLI::App cli("Brasswarden's server: the clock, the remote configuration and cloud copies of saves.",
                 "brasswarden-server");
    cli.set_version_flag("--version", "brasswarden-server " BRASSWARDEN_VERSION);
    cli.add_option("--port", options.port, "The port to listen on; 0 for any free one")
        ->check(CLI::Range(0, 65535))
        ->capture_default_str();
    cli.add_option("--data-dir", options.dataDir, "The folder for the cloud copies")
        ->type_name("DIR")
        ->required();
    cli.add_option("--host", options.host, "The address to listen on. Whoever reaches it needs no login")
        ->type_name("ADDRESS")
        ->capture_default_str();
    cli.add_option("--ver", options.ver, "The newest version of the game; an older one is offered an update")
        ->capture_default_str();
    bool clockFromStdin = false;
    cli.add_flag("--clock-from-stdin", clockFromStdin,
                 "Tells the time that standard input gives, in seconds a line, and ends when it closes");
    CLI11_PARSE(cli, argc, argv);

    prepareFolder(options.dataDir);
    serveUntilSignal(std::move(options), clockFromStdin);
} catch (const std::exception& error) {
    fmt::print(stderr, "brasswarden-server: {}\n", error.what());
    return 1;
}
