/// The cloud copies of saves, one file each. Any thread may use it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>

namespace bw {

/// How a request ends: an HTTP status, with the copy or else a word on what went wrong.
struct CloudAnswer {
    int status = 200;
    std::string body;
};

class CloudStore {
public:
    /// The highest `sync_ver` of a copy: 2^53 - 1, the last count of the game's counter, a double, where one
    /// more still makes a new number. The game holds its own counter to the same.
    static constexpr std::uint64_t kMaxSyncVer = (std::uint64_t{1} << 53) - 1;

    /// The largest copy, as an upload may bring it. A stored file beyond it is no copy and is never read.
    static constexpr std::size_t kMaxCopyBytes = 1 << 20;

    /// Clears away the drafts of copies whose writing was cut short, as by a kill.
    explicit CloudStore(std::filesystem::path folder);

    /// Replaces the player's copy, unless that one has a higher `sync_ver`. A copy's `sync_ver` is a whole
    /// number from 0 to `kMaxSyncVer`, 0 when it is missing; a stored copy whose `sync_ver` is none gives way
    /// to any other. The old copy is never written: the new one takes its name, which breaks any hard link.
    CloudAnswer put(std::string_view appId, std::string_view playerId, std::string_view copy);

    /// A copy's name is "<app id>_<player id>_settings.jsn". An app id has no "_", so that a name tells
    /// both ids. Only what the store could have written is served: an ordinary file of at most
    /// `kMaxCopyBytes`, and one with other names as well, as in a snapshot made by hard links, only when it
    /// is a JSON object. What else stands in a copy's place, a link to a file elsewhere say, is trouble on
    /// the disk.
    CloudAnswer get(std::string_view name) const;

private:
    std::filesystem::path folder_;
    std::mutex writing_;
};

}  // namespace bw
