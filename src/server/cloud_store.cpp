#include "server/cloud_store.h"

#include "platform/base/file_io.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>

namespace bw {
namespace {

constexpr std::string_view kNameEnd = "_settings.jsn";
constexpr std::string_view kDraftEnd = ".tmp";

/// Both ids and the "_" between them. It leaves a file name room for its ending and a draft's.
constexpr std::size_t kMaxIdBytes = 200;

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
    std::optional<std::uint64_t> counter;  ///< Nothing when `sync_ver` is there but is no count in the range.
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

    // Only a number written whole is read exactly. One with a point or an exponent is a double, which may
    // have been rounded to a whole number on the way: 4503599627370496.5 reads as 4503599627370496.
    if (counter->is_number_unsigned() && counter->get<std::uint64_t>() <= CloudStore::kMaxSyncVer)
        return {true, counter->get<std::uint64_t>()};
    if (counter->is_number_integer() && counter->get<std::int64_t>() == 0) return {true, 0};  // "-0"
    return {true, std::nullopt};
}

/// Through one open of the name, which follows no link, so that what is served is the file that was looked
/// at.
CloudAnswer readCopy(const fs::path& file) {
    const FileRead read = readFileWithin(file, CloudStore::kMaxCopyBytes, Links::refuse);
    // Told that there is no copy, the game uploads a new one. So that is said only when it is certain.
    if (read.error == std::errc::no_such_file_or_directory) return {404, ""};
    if (read.tooLarge()) return {500, "The stored copy is larger than any copy can be."};
    if (!read.bytes) return {500, "The copy cannot be read."};
    // A hard link may have been made to a file from anywhere: served, a secret would leave by it. A
    // snapshot's copies have two names each, and are served as the copies that they are.
    if (read.links > 1 && !examine(*read.bytes).isObject)
        return {500, "The file at the copy's name has other names too and is no copy."};
    return {200, *read.bytes};
}

/// The folder that holds a name, which for a bare name, as "--data-dir copies" gives, is the working one.
fs::path folderOf(const fs::path& path) {
    return path.has_parent_path() ? path.parent_path() : fs::path(".");
}

/// By a draft that is then renamed, so that the copy is at every moment whole, old or new, and on the disk
/// when this returns. The draft is made anew, and the old copy, which a snapshot may share, is never written.
std::error_code storeCopy(const fs::path& file, std::string_view bytes) {
    const fs::path folder = folderOf(file);
    const bool madeFolder = entryAt(folder) == Entry::none;  // The draft's writing makes it.
    const fs::path draft = fs::path(file) += kDraftEnd;
    std::error_code error = createFile(draft, bytes, Sync::yes);
    if (!error) fs::rename(draft, file, error);
    if (error) {
        removeFile(draft);
        return error;
    }
    // The new name is part of the folder, and a new folder's name part of its own, which reach the disk only
    // so. Not on the disk, the copy may be lost to a power cut, and the game is told to send it again.
    if (const auto folderError = syncFolder(folder)) return folderError;
    return madeFolder ? syncFolder(folderOf(folder)) : std::error_code();
}

}  // namespace

CloudStore::CloudStore(fs::path folder) : folder_(std::move(folder)) {
    std::error_code error;
    for (auto entry = fs::directory_iterator(folder_, error); !error && entry != fs::directory_iterator();
         entry.increment(error)) {
        // What is no file, a folder say, stays.
        if (entry->path().filename().string().ends_with(std::string(kNameEnd) + std::string(kDraftEnd)))
            removeFile(entry->path());
    }
}

CloudAnswer CloudStore::put(std::string_view appId, std::string_view playerId, std::string_view copy) {
    if (!areIds(appId, playerId)) return badId();
    if (copy.size() > kMaxCopyBytes) return {413, "A copy is 1 MB at most."};
    const Counted counted = examine(copy);
    if (!counted.isObject) return {400, "A copy is a JSON object."};
    if (!counted.counter)
        return {400, fmt::format("A copy's sync_ver is a whole number from 0 to {}.", kMaxSyncVer)};
    const std::string name = fmt::format("{}_{}{}", appId, playerId, kNameEnd);

    const std::lock_guard lock(writing_);
    const CloudAnswer stored = readCopy(folder_ / name);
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
