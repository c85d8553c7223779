/// The cloud copies of saves, one file each. Any thread may use it.
#pragma once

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
    /// Clears away the drafts of copies whose writing was cut short, as by a kill.
    explicit CloudStore(std::filesystem::path folder);

    /// Replaces the player's copy, unless that one has a higher `sync_ver`. A copy's `sync_ver` is a number
    /// that the game's counter can reach; a stored copy whose `sync_ver` is none gives way to any other.
    CloudAnswer put(std::string_view appId, std::string_view playerId, std::string_view copy);

    /// A copy's name is "<app id>_<player id>_settings.jsn". An app id has no "_", so that a name tells
    /// both ids. Only a file that the store wrote is served: what else stands in a copy's place, a link to
    /// a file elsewhere say, is trouble on the disk.
    CloudAnswer get(std::string_view name) const;

private:
    std::filesystem::path folder_;
    std::mutex writing_;
};

}  // namespace bw
