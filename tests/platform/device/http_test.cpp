/*
 * Sends real requests to a stub server in the test and checks what comes back. A request runs in
 * the background, and its callbacks run when the test calls settle or deliver, or by way of fetch,
 * which hands back the response itself. The response's error tells of a failed exchange, while an
 * HTTP status such as 409 is an ordinary answer. Dropping or cancelling a request's Handle
 * silences it.
 */
#include "platform/device/http.h"

#include "support/fetch.h"
#include "support/scoped_env.h"
#include "support/stub_server.h"
#include "support/temp_dir.h"

#include <gmock/gmock.h>

namespace bw::test {
namespace {

using testing::ElementsAre;

struct HttpTest : testing::Test {
    /// Notes the body of the answer, or "error".
    Handle get(const std::string& url) {
        return http.request({.url = url, .onDone = [this](const HttpResponse& response) {
                                 answers.push_back(response.error ? "error" : response.body);
                             }});
    }

    TempDir dir;
    StubServer server;
    EventLoop loop;
    // Declared after the server and the loop, so it is destroyed before them.
    Http http{loop};
    std::vector<std::string> answers;
};

TEST_F(HttpTest, UploadsAFileAsItWasWhenAskedAndBringsBackTheAnswer) {
    server.answer("/up", {.status = 409, .body = "no", .headers = {{"X-Reason", "old"}}});
    // The zero byte in the middle shows whether the upload keeps its length of 3.
    const std::string bytes("a\0b", 3);
    HttpResponse answer;
    std::vector<std::int64_t> progress;
    const Handle upload = http.request({.url = server.url("/up?id=1"),
                                        .method = "POST",
                                        .headers = {{"Content-Type", "application/json"}},
                                        .uploadFrom = dir.write("save", bytes),
                                        .onProgress =
                                            [&](auto done, auto total) {
                                                // Just the latest report is kept, so the check below
                                                // sees the final one, 3 of 3 bytes.
                                                progress = {done, total};
                                            },
                                        .onDone = [&](const HttpResponse& response) { answer = response; }});
    // The file changes after the request is made but before it is settled; the server must still
    // receive the earlier bytes.
    dir.write("save", "changed");
    http.settle();

    const StubRequest seen = server.requests().at(0);
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.target, "/up?id=1");
    EXPECT_EQ(seen.headers.at("content-type"), "application/json");
    EXPECT_EQ(seen.body, bytes);
    EXPECT_THAT(progress, ElementsAre(3, 3));
    EXPECT_FALSE(answer.error);
    EXPECT_EQ(answer.status, 409);
    EXPECT_EQ(answer.body, "no");
    // The server sent "X-Reason"; names of answer headers are looked up in lower case.
    EXPECT_EQ(answer.headers["x-reason"], "old");
    EXPECT_FALSE(upload.active());
}

TEST_F(HttpTest, ADownloadReplacesItsFileOnlyWithAWholeAnswer) {
    const auto file = dir.write("file", "old");
    // The first answer breaks off after 3 of its 9 bytes, the second comes whole.
    server.script("/", {{.body = "new bytes", .cutOffAfter = 3}, {.body = "new bytes"}});

    EXPECT_TRUE(fetch({.url = server.url(), .downloadTo = file}).error);
    EXPECT_EQ(dir.read("file"), "old");
    EXPECT_FALSE(fetch({.url = server.url(), .downloadTo = file}).error);
    EXPECT_EQ(dir.read("file"), "new bytes");
    EXPECT_TRUE(fetch({.url = server.url(), .downloadTo = file / "below a file"}).error);
}

TEST_F(HttpTest, WhatCameOfACutOffAnswerCanBeContinuedByARange) {
    server.script("/", {{.body = "abcdef", .cutOffAfter = 2}, {.body = "abcdef", .honoursRange = true}});

    // The body of a failed answer is kept: "ab" here. The range then asks for everything from byte
    // 2 on, "cdef", and the two parts join up.
    const HttpResponse start = fetch({.url = server.url()});
    const HttpResponse rest = fetch({.url = server.url(), .headers = {{"Range", "bytes=2-"}}});
    EXPECT_TRUE(start.error);
    EXPECT_EQ(rest.status, 206);
    EXPECT_EQ(start.body + rest.body, "abcdef");
}

TEST_F(HttpTest, WhatCannotOrMustNotBeFetchedIsANetworkError) {
    const std::string secret = "file://" + dir.write("secret", "secret").string();
    server.answer("/", {.body = "fine"});
    // A web address that leads to a local file: following it would hand the file's text to the
    // caller.
    server.answer("/to-file", {.status = 302, .headers = {{"Location", secret}}});
    server.answer("/circle", {.status = 302, .headers = {{"Location", "/circle"}}});
    server.answer("/hangs", {.delay = 1h});
    // One byte over the limit and with no length given in advance, so the size has to be counted
    // as the bytes arrive.
    server.answer("/huge", {.body = std::string(Http::kMaxAnswerBytes + 1, 'x'), .announcesLength = false});

    // Among the rest, a header value with a line break would start a second header, and an upload
    // needs a file that exists.
    for (const HttpRequest& request : std::vector<HttpRequest>{
             {.url = ""},
             {.url = secret},
             {.url = kDeadUrl},
             {.url = server.url("/to-file")},
             {.url = server.url("/circle")},
             {.url = server.url("/hangs"), .timeout = 20ms},
             {.url = server.url("/huge")},
             {.url = server.url("/header"), .headers = {{"Name", "a\r\nSmuggled: b"}}},
             {.url = server.url("/upload"), .method = "POST", .uploadFrom = dir / "missing"},
         }) {
        const HttpResponse response = fetch(request);
        EXPECT_THAT(response.error, testing::Optional(testing::Ne("no answer"))) << request.url;
        EXPECT_NE(response.body, "secret");
    }
}

TEST_F(HttpTest, FollowsARedirectAndAsksNoProxyForLoopback) {
    // Nothing answers at this proxy, so a request sent through it would fail. The exceptions name
    // some other host, so leaving out the proxy cannot come from them.
    const ScopedEnv proxy("http_proxy", kDeadUrl.c_str());
    const ScopedEnv exceptions("no_proxy", "example.org");
    server.answer("/old", {.status = 301, .headers = {{"Location", "/new"}}});
    server.answer("/new", {.body = "here"});

    const HttpResponse response = fetch({.url = server.url("/old")});
    EXPECT_EQ(response.body, "here");
    // Headers of the redirect are not mixed into those of the final answer.
    EXPECT_FALSE(response.headers.contains("location"));
}

TEST_F(HttpTest, SettlingAnswersInOrderAndFollowsWhatTheAnswersLeadTo) {
    server.answer("/slow", {.body = "slow", .delay = 30ms});
    server.answer("/quick", {.body = "quick"});
    Scope scope;
    // Asked first and answered late. The bad address after it fails at once but still has to wait
    // its turn, and "/quick", asked for inside this callback, is delivered by the same settle.
    scope += http.request({.url = server.url("/slow"), .onDone = [&](const HttpResponse& response) {
                               answers.push_back(response.body);
                               scope += get(server.url("/quick"));
                           }});
    scope += get("nonsense");
    // Even a request that cannot succeed calls back later, not from within request.
    EXPECT_TRUE(answers.empty());

    EXPECT_TRUE(http.settle());
    EXPECT_THAT(answers, ElementsAre("slow", "error", "quick"));
    EXPECT_FALSE(http.busy());
}

TEST_F(HttpTest, ARequestThatHangsHoldsUpNeitherOthersNorTheEnd) {
    server.answer("/hangs", {.delay = 1h});
    server.answer("/quick", {.body = "quick"});
    // Kept in a variable because a dropped Handle would cancel the request. It is still waiting
    // when the test ends, so tearing down must not wait out the hour either.
    const Handle hanging = get(server.url("/hangs"));
    const Handle quick = get(server.url("/quick"));

    while (quick.active()) EXPECT_FALSE(http.settle(5ms));
    EXPECT_THAT(answers, ElementsAre("quick"));
    // The hanging request is also why each settle(5ms) above gives up and returns false.
    EXPECT_TRUE(http.busy());
}

TEST_F(HttpTest, ACancelledRequestIsSilentEvenFromInsideItsOwnProgress) {
    server.answer("/", {.body = "new"});
    Handle download;
    // onProgress clears the handle of its own request, so the callback is ended while it runs.
    // After that onDone must stay silent and the old file must stay in place.
    download = http.request({.url = server.url(),
                             .downloadTo = dir.write("file", "old"),
                             .onProgress = [&](auto, auto) { download = {}; },
                             .onDone = [](const HttpResponse&) { FAIL(); }});
    get(server.url("/dropped")).cancel();
    while (http.busy()) http.deliver();

    EXPECT_EQ(dir.read("file"), "old");
    // The request to "/dropped" was cancelled before it went out, so the server saw just the
    // download.
    EXPECT_EQ(server.requests().size(), 1U);
    EXPECT_TRUE(answers.empty());
}

}  // namespace
}  // namespace bw::test
