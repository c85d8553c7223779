/*
 * Runs a table of downloads of one text against a scripted server and checks for each row which
 * callback came, what the file on disk then holds and which range the last request asked for. A
 * row's earlier bytes are written to disk first, so the download finds something to resume.
 * Folder, platform and server are made anew for each row.
 */
#include "common/services/http_download.h"
#include "support/stub_server.h"
#include "support/test_platform.h"

namespace bw {
namespace {

TEST(HttpDownload, EndsWithTheWholeFileOrAnError) {
    std::string whole;
    for (int i = 0; i < 30000; ++i) whole += std::to_string(i);
    const test::StubAnswer ranged{.body = whole, .honoursRange = true};
    // The text is 138890 bytes long, so an answer cut off after 50001 forces a second request,
    // which must start at offset 50001.
    const test::StubAnswer cutOff{.body = whole, .cutOffAfter = 50001};

    struct Case {
        const char* name;
        std::string before;
        std::vector<test::StubAnswer> answers;
        std::string outcome, lastRange;
    };
    const Case cases[] = {
        {"fresh", "", {ranged}, "finished", ""},
        {"taken up", whole.substr(0, 10), {ranged}, "finished", "bytes=10-"},
        {"range ignored", "stale", {{.body = whole}}, "finished", "bytes=5-"},
        {"already there", whole, {ranged}, "finished", "bytes=" + std::to_string(whole.size()) + "-"},
        {"cut off once", "", {cutOff, ranged}, "finished", "bytes=50001-"},
        {"error page", "kept", {{.status = 500, .body = "oops"}}, "error", "bytes=4-"},
        {"no length", "", {{.body = whole, .announcesLength = false}}, "error", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const test::TempDir dir;
        test::TestPlatform platform(dir);
        test::StubServer server;
        server.script("/big", c.answers);
        if (!c.before.empty()) dir.write("data/documents/big", c.before);

        // Both callbacks append, so a double or contradictory end would show as "finishederror" or
        // the like.
        std::string outcome;
        const auto progress = [&](std::int64_t received, std::int64_t total) {
            // The received count includes bytes kept from an earlier attempt, and they must be in
            // the file by the time they are reported.
            EXPECT_EQ(received, fs::file_size(dir / "data/documents/big"));
            EXPECT_EQ(total, whole.size());
        };
        const Handle download = sptools::httpDownload(platform, {.url = server.url("/big"),
                                                                 .filename = "big",
                                                                 .onProgress = progress,
                                                                 .onFinished = [&] { outcome += "finished"; },
                                                                 .onError = [&] { outcome += "error"; }});
        platform.run(1s);
        EXPECT_EQ(outcome, c.outcome);
        // After an error the earlier bytes must stand: "kept" stays and "oops" is not written over
        // it.
        EXPECT_TRUE(dir.read("data/documents/big") == (outcome == "finished" ? whole : c.before));
        EXPECT_EQ(server.requests().back().headers["range"], c.lastRange);
    }
}

}  // namespace
}  // namespace bw
