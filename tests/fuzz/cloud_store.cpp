// The server keeps a copy for whatever ids and body an upload brings, hands out a copy for whatever name a
// download asks, and meets whatever stands at a copy's name. The input is "APP ID\nPLAYER ID\nBODY"; or a
// download's name alone on a line of its own after a "?" line; or, after a "=" line, the bytes of a file at
// a copy's name that has a second name outside the store (after a "-" line, one that has no other name).

#include "server/cloud_store.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr const char* kName = "7_p_settings.jsn";

const fs::path& folder() {
    static const fs::path made = [] {
        fs::path path = fs::temp_directory_path() / ("cloud-store-fuzz-" + std::to_string(getpid()));
        fs::create_directories(path / "copies");
        return path;
    }();
    return made;
}

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

std::string_view line(std::string_view& rest) {
    const auto end = rest.find('\n');
    const std::string_view taken = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    return taken;
}

std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

/// A copy as the store takes it: a JSON object whose count is missing or a whole number in the range.
bool isCopy(std::string_view bytes) {
    if (bytes.size() > bw::CloudStore::kMaxCopyBytes || bytes.find('\0') != std::string_view::npos)
        return false;
    const auto json = nlohmann::json::parse(bytes, nullptr, false);
    if (!json.is_object()) return false;
    const auto counter = json.find("sync_ver");
    return counter == json.end() ||
           (counter->is_number_unsigned() && *counter <= bw::CloudStore::kMaxSyncVer) ||
           (counter->is_number_integer() && *counter == 0);
}

/// Whatever stands there, a download serves only what is no way out of the store, and an upload of the
/// newest copy there can be takes its place without writing through to the other name.
void meet(bw::CloudStore& store, const fs::path& copies, std::string_view bytes, bool linked) {
    const fs::path outside = folder() / "outside";
    std::ofstream(linked ? outside : copies / kName, std::ios::binary) << bytes;
    if (linked) fs::create_hard_link(outside, copies / kName);

    const bool isObject = bytes.find('\0') == std::string_view::npos &&
                          nlohmann::json::parse(bytes, nullptr, false).is_object();
    const bool servable = bytes.size() <= bw::CloudStore::kMaxCopyBytes && (!linked || isObject);
    const bw::CloudAnswer fetched = store.get(kName);
    if (fetched.status != (servable ? 200 : 500))
        fail("A file at a copy's name was served or refused wrongly.");
    if (servable && fetched.body != bytes) fail("A served file did not come out as it stands.");

    const std::string newest = R"({"sync_ver":9007199254740991})";
    if (store.put("7", "p", newest).status != (servable ? 200 : 500))
        fail("The newest copy did not take the place of what a download serves, or took another's.");
    if (linked && contents(outside) != bytes) fail("An upload wrote through a hard link.");
    if (servable && (fs::hard_link_count(copies / kName) != 1 || store.get(kName).body != newest))
        fail("The uploaded copy is not the one that stands at its name.");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path copies = folder() / "copies";
    fs::remove_all(folder());
    fs::create_directories(copies);
    bw::CloudStore store(copies);

    std::string_view rest(reinterpret_cast<const char*>(data), size);
    const std::string_view first = line(rest);
    if (first == "?") {
        const bw::CloudAnswer answer = store.get(line(rest));
        if (answer.status == 200) fail("A copy came out of an empty store.");
        return 0;
    }
    if (first == "=" || first == "-") {
        meet(store, copies, rest, first == "=");
        return 0;
    }
    const std::string_view player = line(rest);
    const bw::CloudAnswer stored = store.put(first, player, rest);
    std::size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder())) {
        if (entry.path() == copies) continue;
        if (entry.path().parent_path() != copies) fail("A file was written outside the copies' folder.");
        ++files;
    }
    if ((stored.status == 200 || stored.body.find("sync_ver") != std::string::npos) &&
        (stored.status == 200) != isCopy(rest)) {
        fail("A count was taken that is out of the range, or refused that is in it.");
    }
    if (stored.status != 200) {
        if (files != 0) fail("A refused upload left a file.");
        return 0;
    }
    if (files != 1) fail("An upload did not leave exactly one file.");
    const std::string ids = std::string(first) + "_" + std::string(player);
    const bw::CloudAnswer fetched = store.get(ids + "_settings.jsn");
    if (fetched.status != 200 || fetched.body != rest) fail("The copy does not come back as it was sent.");
    // The same count again is taken, as from a game held to the top of the range.
    if (store.put(first, player, rest).status != 200) fail("A copy was refused over the same copy.");
    // No other two ids join to the same name.
    for (std::size_t at = ids.find('_'); at != std::string::npos; at = ids.find('_', at + 1)) {
        if (at != first.size() && store.put(ids.substr(0, at), ids.substr(at + 1), rest).status != 400)
            fail("Two pairs of ids share a copy.");
    }
    return 0;
}
