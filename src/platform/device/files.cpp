/*
 * Decides where the game's folders lie, claims them for one running copy and turns a `Dir` with a
 * name into a path. `Folders` only computes paths; the `Files` constructor then makes the
 * documents, caches and temp folders and locks the first, until the destructor closes `lock_`.
 * `path` asks `isSafeName` first, and both go through `relativeName`, so the name that is checked
 * is the one that is joined.
 */
#include "platform/device/files.h"

#include "platform/device/md5.h"

#include <fmt/core.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace bw {
namespace {

constexpr std::string_view kResourcePrefix = "res/";

fs::path xdgFolder(const char* variable, const char* belowHome) {
    // XDG has relative paths ignored, so an unset, empty or relative value falls through to the
    // home folder.
    if (const char* given = std::getenv(variable); given && *given == '/') return given;
    const char* home = std::getenv("HOME");
    if (!home || !*home) throw std::runtime_error("HOME is not set: name a data folder with --data-dir");
    return fs::path(home) / belowHome;
}

// "res/a.png" in `resource` becomes "a.png", and "/system/x" in `root` becomes "system/x". Joined
// as it stands, an absolute name would replace the folder in front of it.
fs::path relativeName(Dir dir, std::string_view name) {
    if (dir == Dir::resource && name.starts_with(kResourcePrefix)) name.remove_prefix(kResourcePrefix.size());
    return dir == Dir::root ? fs::path(name).relative_path() : fs::path(name);
}

}  // namespace

Folders Folders::under(const fs::path& data, const fs::path& res) {
    return {res, data / "documents", data / "caches", data / "temp", data / "root", data / "server"};
}

Folders Folders::ofUser(std::string_view appName, const fs::path& res) {
    Folders folders = under(xdgFolder("XDG_DATA_HOME", ".local/share") / appName, res);
    const fs::path cache = xdgFolder("XDG_CACHE_HOME", ".cache") / appName;
    folders.caches = cache / "caches";
    folders.temp = cache / "temp";
    return folders;
}

Files::Files(Folders folders) : folders_(std::move(folders)) {
    for (const Dir dir : {Dir::documents, Dir::caches, Dir::temp}) {
        std::error_code error;
        fs::create_directories(folder(dir), error);
        if (error) {
            throw std::runtime_error(
                fmt::format("cannot make the folder {}: {}", folder(dir).string(), error.message()));
        }
    }

    // The lock is on the folder itself: it needs no write access and cannot be left behind by a crash.
    const std::string documents = folders_.documents;
    lock_ = ::open(documents.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lock_ < 0) throw std::runtime_error(fmt::format("cannot open the folder {}", documents));
    // Only a lock held elsewhere stops the start. Where locking fails for another reason, the game
    // runs without it.
    if (::flock(lock_, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        ::close(lock_);
        throw std::runtime_error(fmt::format("another copy of the game is already running on {}", documents));
    }
    if (::access(documents.c_str(), W_OK) != 0) {
        fmt::print(stderr, "The folder {} cannot be written: nothing will be saved.\n", documents);
    }
}

Files::~Files() {
    ::close(lock_);
}

const fs::path& Files::folder(Dir dir) const {
    switch (dir) {
    case Dir::resource: return folders_.res;
    case Dir::documents: return folders_.documents;
    case Dir::caches: return folders_.caches;
    case Dir::temp: return folders_.temp;
    case Dir::root: return folders_.root;
    case Dir::server: return folders_.server;
    }
    throw std::invalid_argument("no such folder");
}

// Judges the text alone, without a look at the disk. "", "a/" and "." name no file. ".." is
// refused only as a whole part, so "a..b" passes. A NUL would cut the name short in system calls.
bool Files::isSafeName(Dir dir, std::string_view name) {
    const fs::path relative = relativeName(dir, name);
    // The folder itself is no file in it.
    const bool namesFile = relative.has_filename() && relative.filename() != ".";
    return namesFile && relative.is_relative() && name.find('\0') == std::string_view::npos &&
           std::none_of(relative.begin(), relative.end(), [](const fs::path& part) { return part == ".."; });
}

fs::path Files::path(Dir dir, std::string_view name) const {
    if (!isSafeName(dir, name))
        throw std::invalid_argument(fmt::format("\"{}\" is no name for a file", name));
    return folder(dir) / relativeName(dir, name);
}

std::string Files::installationId() const {
    // Without this file the documents path alone makes the id. Moving that folder changes the id
    // in either case.
    const std::string machine = readFile("/etc/machine-id").value_or("");
    return md5Hex("brasswarden" + machine + fs::absolute(folders_.documents).lexically_normal().string());
}

}  // namespace bw
