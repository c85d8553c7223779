/*
 * Runs a program to its end and hands back its status and both its streams. Each stream goes to a
 * Capture that the child inherits as its standard output or errors; the text is read only after
 * waitpid has seen the child end. tryProgram leaves a failure to its caller, while runProgram
 * turns it into an exception.
 */
#include "bake/process.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <system_error>

namespace bw::bake {
namespace {

/// A file in memory that takes one stream of a program. Unlike a pipe it never fills up.
class Capture {
public:
    // The flag keeps this descriptor out of started programs; they get only the copies that dup2
    // makes, which lack it.
    Capture() : descriptor_(memfd_create("capture", MFD_CLOEXEC)) {
        if (descriptor_ < 0) throw std::system_error(errno, std::generic_category(), "memfd_create");
    }
    // A copy would close the same descriptor twice.
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;
    ~Capture() { close(descriptor_); }

    int descriptor() const { return descriptor_; }

    std::string text() const {
        std::string text(static_cast<std::size_t>(lseek(descriptor_, 0, SEEK_END)), '\0');
        // Reads from offset 0 by itself, as the shared position stands at the end.
        if (pread(descriptor_, text.data(), text.size(), 0) != std::ssize(text)) {
            throw std::runtime_error("cannot read what a program wrote");
        }
        return text;
    }

private:
    int descriptor_;
};

// Takes the command by value because the argument list needs writable strings, which must outlive
// the spawn call.
pid_t start(std::vector<std::string> command, const Capture& output, const Capture& errors) {
    std::vector<char*> arguments;
    arguments.reserve(command.size() + 1);
    for (std::string& word : command) arguments.push_back(word.data());
    arguments.push_back(nullptr);

    posix_spawn_file_actions_t streams;
    posix_spawn_file_actions_init(&streams);
    // A program that asks for input sees the end of the file and does not wait.
    posix_spawn_file_actions_addopen(&streams, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&streams, output.descriptor(), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&streams, errors.descriptor(), STDERR_FILENO);
    pid_t child = 0;
    // The error is the return value, not errno.
    const int error =
        posix_spawnp(&child, command.at(0).c_str(), &streams, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&streams);

    if (error != 0) {
        throw std::system_error(error, std::generic_category(),
                                fmt::format("cannot start {} (scripts/setup installs it)", command.front()));
    }
    return child;
}

}  // namespace

ProgramResult tryProgram(const std::vector<std::string>& command) {
    const Capture output;
    const Capture errors;
    const pid_t child = start(command, output, errors);
    int status = 0;
    // A signal can interrupt the wait, which is then simply repeated.
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) throw std::system_error(errno, std::generic_category(), "waitpid");
    }
    // A program killed by a signal gets 128 plus its number, as in a shell: signal 9 gives 137.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), output.text(), errors.text()};
}

std::string runProgram(const std::vector<std::string>& command) {
    ProgramResult result = tryProgram(command);
    if (result.status != 0) {
        throw std::runtime_error(
            fmt::format("{} failed with status {}: {}", command.front(), result.status, result.errors));
    }
    // A member is not moved out by a plain return, so the move is spelled out.
    return std::move(result.output);
}

}  // namespace bw::bake
