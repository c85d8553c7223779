// The server keeps a copy for whatever ids and body an upload brings, and hands out a copy for whatever name
// a download asks. The input is "APP ID\nPLAYER ID\nBODY", or a download's name alone on a line of its own
// after a "?" line.

#include "server/cloud_store.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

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
    const std::string_view player = line(rest);
    const bw::CloudAnswer stored = store.put(first, player, rest);
    std::size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder())) {
        if (entry.path() == copies) continue;
        if (entry.path().parent_path() != copies) fail("A file was written outside the copies' folder.");
        ++files;
    }
    if (stored.status != 200) {
        if (files != 0) fail("A refused upload left a file.");
        return 0;
    }
    if (files != 1) fail("An upload did not leave exactly one file.");
    const std::string ids = std::string(first) + "_" + std::string(player);
    const bw::CloudAnswer fetched = store.get(ids + "_settings.jsn");
    if (fetched.status != 200 || fetched.body != rest) fail("The copy does not come back as it was sent.");
    // No other two ids join to the same name.
    for (std::size_t at = ids.find('_'); at != std::string::npos; at = ids.find('_', at + 1)) {
        if (at != first.size() && store.put(ids.substr(0, at), ids.substr(at + 1), rest).status != 400)
            fail("Two pairs of ids share a copy.");
    }
    return 0;
}
