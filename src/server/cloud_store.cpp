#include "server/cloud_store.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <optional>

namespace bw {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kNameEnd = "_settings.jsn";
constexpr std::string_view kDraftEnd = ".tmp";

/// Both ids and the "_" between them. It leaves a file name room for its ending and a draft's.
constexpr std::size_t kMaxIdBytes = 200;

/// The game counts its saves in a double, one by one: past this it can count no higher.
constexpr std::uint64_t kMaxCounter = std::uint64_t{1} << 53;

bool isIdChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
}

bool areIds(std::string_view appId, std::string_view playerId) {
    return !appId.empty() && !playerId.empty() && appId.size() + 1 + playerId.size() <= kMaxIdBytes &&
           std::ranges::all_of(appId, isIdChar) &&
           std::ranges::all_of(playerId, [](char c) { return isIdChar(c) || c == '_'; });
}

CloudAnswer badId() {
    return {400, "An app id is made of letters, digits and \"-\"; a player id may have \"_\" as well."};
}

struct Counted {
    bool isObject = false;
    std::optional<double> counter;  ///< Nothing when `sync_ver` is there but no count that can be reached.
};

/// What a copy says of itself. A copy without `sync_ver` counts 0.
Counted examine(std::string_view copy) {
    // The parser would take a zero byte for the end of the text.
    if (copy.find('\0') != std::string_view::npos) return {};
    // Parsing and freeing use no recursion, whatever the depth. Copying or printing the value would.
    const auto save = nlohmann::json::parse(copy, nullptr, false);
    if (!save.is_object()) return {};
    const auto counter = save.find("sync_ver");
    if (counter == save.end()) return {true, 0};

    // Whole numbers are compared as they are written, which a double could round into the range.
    if (counter->is_number_unsigned() && counter->get<std::uint64_t>() <= kMaxCounter)
        return {true, counter->get<double>()};
    if (counter->is_number_integer() && counter->get<std::int64_t>() >= 0 &&
        counter->get<std::uint64_t>() <= kMaxCounter) {
        return {true, counter->get<double>()};
    }
    if (const double count = counter->is_number_float() ? counter->get<double>() : -1;
        std::isfinite(count) && count >= 0 && count <= static_cast<double>(kMaxCounter)) {
        return {true, count};
    }
    return {true, std::nullopt};
}

/// Only a file that the store itself wrote: an ordinary one, reached by no link, and of no other name.
CloudAnswer readCopy(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    // Told that there is no copy, the game uploads a new one. So that is said only when it is certain.
    if (fd < 0 && errno == ENOENT) return {404, ""};
    const auto unreadable = [] { return CloudAnswer{500, "The copy cannot be read."}; };
    if (fd < 0) return unreadable();

    struct stat status {};
    const bool ours = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_nlink == 1;
    std::string bytes(ours ? status.st_size : 0, '\0');
    std::size_t filled = 0;
    bool failed = !ours;
    while (!failed && filled < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + filled, bytes.size() - filled);
        if (got == 0) break;
        if (got > 0) filled += got;
        failed = got < 0 && errno != EINTR;
    }
    ::close(fd);
    bytes.resize(filled);
    return failed ? unreadable() : CloudAnswer{200, std::move(bytes)};
}

/// By a draft that is then renamed, so that the copy is at every moment whole, old or new, and on the disk
/// when this returns. The draft is always a file of its own: what stood at its name, a link say, is
/// taken away first and never written through.
std::error_code storeCopy(const fs::path& file, std::string_view bytes) {
    const auto lastError = [] { return std::error_code(errno, std::generic_category()); };
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    if (error) return error;
    const fs::path draft = fs::path(file) += kDraftEnd;
    ::unlink(draft.c_str());
    const int fd = ::open(draft.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return lastError();

    while (!error && !bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written > 0) bytes.remove_prefix(written);
        if (written < 0 && errno != EINTR) error = lastError();
    }
    if (!error && ::fsync(fd) != 0) error = lastError();
    if (::close(fd) != 0 && !error) error = lastError();  // Some file systems tell of a full disk only here.
    if (!error && ::rename(draft.c_str(), file.c_str()) != 0) error = lastError();
    if (error) {
        ::unlink(draft.c_str());
        return error;
    }
    // The new name is part of the folder, which has to reach the disk as well.
    if (const int folder = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return {};
}

}  // namespace

CloudStore::CloudStore(fs::path folder) : folder_(std::move(folder)) {
    std::error_code error;
    for (auto entry = fs::directory_iterator(folder_, error); !error && entry != fs::directory_iterator();
         entry.increment(error)) {
        // What is no file, a folder say, stays.
        if (entry->path().filename().string().ends_with(std::string(kNameEnd) + std::string(kDraftEnd)))
            ::unlink(entry->path().c_str());
    }
}

CloudAnswer CloudStore::put(std::string_view appId, std::string_view playerId, std::string_view copy) {
    if (!areIds(appId, playerId)) return badId();
    const Counted counted = examine(copy);
    if (!counted.isObject) return {400, "A copy is a JSON object."};
    if (!counted.counter) return {400, "A copy's sync_ver is a number from 0 to 2^53."};
    const std::string name = fmt::format("{}_{}{}", appId, playerId, kNameEnd);

    const std::lock_guard lock(writing_);
    CloudAnswer stored = readCopy(folder_ / name);
    if (stored.status != 200 && stored.status != 404) return stored;
    if (const auto storedCounter = examine(stored.body).counter;
        stored.status == 200 && storedCounter && *counted.counter < *storedCounter) {
        return {409, "The stored copy is newer."};
    }
    if (const auto error = storeCopy(folder_ / name, copy)) {
        return {500, fmt::format("The copy cannot be stored: {}.", error.message())};
    }
    return {200, "OK"};
}

CloudAnswer CloudStore::get(std::string_view name) const {
    if (!name.ends_with(kNameEnd)) return badId();
    const std::string_view ids = name.substr(0, name.size() - kNameEnd.size());
    const std::size_t between = ids.find('_');
    if (between == std::string_view::npos || !areIds(ids.substr(0, between), ids.substr(between + 1)))
        return badId();
    return readCopy(folder_ / name);
}

}  // namespace bw
