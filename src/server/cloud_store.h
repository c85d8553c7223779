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
    explicit CloudStore(std::filesystem::path folder) : folder_(std::move(folder)) {}

    /// Replaces the player's copy, unless that one has a higher `sync_ver`.
    CloudAnswer put(std::string_view appId, std::string_view playerId, std::string_view copy);

    /// A copy's name is "<app id>_<player id>_settings.jsn". The name is all that a download tells, so
    /// ids that spell the same name share a copy. App ids that are numbers, as ours is, never do.
    CloudAnswer get(std::string_view name) const;

private:
    std::filesystem::path folder_;
    std::mutex writing_;
};

}  // namespace bw
