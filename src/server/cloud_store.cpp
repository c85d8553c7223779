#include "server/cloud_store.h"

#include "platform/base/file_io.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace bw {
namespace {

constexpr std::string_view kNameEnd = "_settings.jsn";

/// Both ids together. It leaves a file name room for its ending.
constexpr std::size_t kMaxIdBytes = 200;

bool isPlainId(std::string_view id) {
    const auto isPlain = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-';
    };
    return !id.empty() && id.size() <= kMaxIdBytes && std::ranges::all_of(id, isPlain);
}

/// Nothing for what is no JSON object, and 0 for one without that number.
std::optional<double> syncVersion(std::string_view copy) {
    // The parser would take a zero byte for the end of the text.
    if (copy.find('\0') != std::string_view::npos) return std::nullopt;
    // Parsing and freeing use no recursion, whatever the depth. Copying or printing the value would.
    const auto save = nlohmann::json::parse(copy, nullptr, false);
    if (!save.is_object()) return std::nullopt;
    const auto version = save.find("sync_ver");
    return version != save.end() && version->is_number() ? version->get<double>() : 0;
}

CloudAnswer badId() {
    return {400, "An id is made of letters, digits, \"_\" and \"-\"."};
}

}  // namespace

CloudAnswer CloudStore::put(std::string_view appId, std::string_view playerId, std::string_view copy) {
    if (!isPlainId(appId) || !isPlainId(playerId)) return badId();
    const auto version = syncVersion(copy);
    if (!version) return {400, "A copy is a JSON object."};
    const std::string name = fmt::format("{}_{}{}", appId, playerId, kNameEnd);

    const std::lock_guard lock(writing_);
    CloudAnswer stored = get(name);
    if (stored.status != 200 && stored.status != 404) return stored;
    if (const auto storedVersion = syncVersion(stored.body); storedVersion && *version < *storedVersion) {
        return {409, "The stored copy is newer."};
    }
    if (const auto error = writeFile(folder_ / name, copy, Sync::yes)) {
        return {500, fmt::format("The copy cannot be stored: {}.", error.message())};
    }
    return {200, "OK"};
}

CloudAnswer CloudStore::get(std::string_view name) const {
    if (!name.ends_with(kNameEnd) || !isPlainId(name.substr(0, name.size() - kNameEnd.size())))
        return badId();

    // Told that there is no copy, the game uploads a new one. So that is said only when it is certain.
    std::error_code ignored;
    if (fs::status(folder_ / name, ignored).type() == fs::file_type::not_found) return {404, ""};
    auto copy = readFile(folder_ / name);
    return copy ? CloudAnswer{200, std::move(*copy)} : CloudAnswer{500, "The copy cannot be read."};
}

}  // namespace bw
