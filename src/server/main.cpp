/// brasswarden-server: the maker's server on its own.
#include "server/server.h"

#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include <unistd.h>

#include <csignal>

namespace {

constexpr int kThreads = 16;

void prepareFolder(const std::filesystem::path& folder) {
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    if (!std::filesystem::is_directory(folder, ignored) || ::access(folder.c_str(), W_OK) != 0) {
        throw std::runtime_error(fmt::format("cannot write to the folder {}", folder.string()));
    }
}

void serveUntilSignal(const bw::ServerOptions& options) {
    // Blocked before the server's threads begin, which inherit that, so the signals wait for this one.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    const bw::Server server(options);
    fmt::print("listening on {}\n", server.port());
    std::fflush(stdout);

    int received = 0;
    sigwait(&stopSignals, &received);
}

}  // namespace

int main(int argc, char** argv) {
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
    CLI11_PARSE(cli, argc, argv);

    try {
        prepareFolder(options.dataDir);
        serveUntilSignal(options);
    } catch (const std::exception& error) {
        fmt::print(stderr, "brasswarden-server: {}\n", error.what());
        return 1;
    }
}
