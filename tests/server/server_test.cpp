/*
 * Tests the server from outside, by its HTTP answers and by the files in its data folder. The
 * fixtures run a Server inside this process and talk to it through fetch, or through raw sockets
 * for requests that stall, break off or are malformed. GateTest restarts it with limits of its own
 * and crowds it with stalled clients, while fetch plays the client that must still be served. The
 * ServerProgram tests run the real program through a shell and end it by a signal or by closing
 * its input.
 */
#include "server/server.h"

#include "server/raw_client.h"

#include "support/fetch.h"
#include "support/temp_dir.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <deque>
#include <thread>

namespace bw::test {
namespace {

using namespace std::chrono_literals;

constexpr std::size_t kMegabyte = 1 << 20;

std::string save(int version) {
    return fmt::format(R"({{"coins":5,"sync_ver":{}}})", version);
}

// The object holds only blanks and so no sync_ver, which counts as 0. bytes must be at least 2:
// below that the subtraction wraps round.
std::string saveOfSize(std::size_t bytes) {
    return "{" + std::string(bytes - 2, ' ') + "}";
}

struct ServerTest : testing::Test {
    int upload(const std::string& body, const std::string& ids = "appid=7&gcid=G_1-a") {
        return fetch({.url = server->url() + "/cloud/sync.php?" + ids, .method = "POST", .body = body})
            .status;
    }

    HttpResponse download(const std::string& name = "7_G_1-a_settings.jsn") {
        return fetch({.url = server->url() + "/cloud/data/" + name + "?12345"});
    }

    TempDir dir;
    // Declared after dir, so the server is destroyed before the folder it works in. Optional, so
    // that a test can stop it with reset or replace it with emplace, which destroys the old server
    // before it builds the new one.
    std::optional<Server> server{ServerOptions{.dataDir = dir / "server", .threads = 4}};
};

TEST_F(ServerTest, TellsItsClockAndTheNewestVersion) {
    Calendar calendar(1000);
    server.emplace(ServerOptions{.clock = [&] { return calendar.now(); }});
    calendar.skip(234);

    EXPECT_EQ(fetch({.url = server->url() + "/ad/ad.php?pid=7&dv=x86[Desktop]&extra=&42"}).body,
              R"({"svr_time":1234,"ver":1,"list":[]})");
    EXPECT_EQ(fetch({.url = server->url() + "/ad/" + std::string(8000, 'x'), .method = "POST"}).status, 404);
}

TEST_F(ServerTest, ACopyComesBackToItsOwnPlayerAfterARestartOnTheSamePort) {
    ASSERT_EQ(upload(save(3)), 200);
    // A kill in the middle of a write leaves its draft behind, which the next start clears away.
    dir.write("server/7_G_1-a_settings.jsn.tmp", save(4).substr(0, 5));
    dir.write("server/notes.txt", "kept");
    // port() is read while the options are built, before emplace destroys the old server, and the
    // new one has to get the same port at once.
    server.emplace(ServerOptions{.dataDir = dir / "server", .port = server->port()});
    EXPECT_FALSE(std::filesystem::exists(dir / "server/7_G_1-a_settings.jsn.tmp"));
    EXPECT_EQ(dir.read("server/notes.txt"), "kept");

    EXPECT_EQ(download().body, save(3));
    const HttpResponse others = download("7_other_settings.jsn");
    EXPECT_EQ(others.status, 404);
    EXPECT_EQ(others.body, "");
}

TEST_F(ServerTest, RefusesWhatIsOlderTooLongUncountedOrNoObjectAndKeepsItsCopy) {
    ASSERT_EQ(upload(save(3)), 200);
    // Each is held against the stored count of 3. {} has no count and is taken as 0, hence 409 and
    // not 400. 9007199254740992 is 2^53, one more than the largest count allowed.
    const std::vector<std::pair<std::string, int>> refusals{
        {save(2), 409},
        {"{}", 409},
        // Counts that no counter reaches, which would stand in the way of every later copy.
        {R"({"sync_ver":1e308})", 400},
        {R"({"sync_ver":1e999})", 400},
        {R"({"sync_ver":9007199254740992})", 400},
        {R"({"sync_ver":9007199254740993})", 400},
        {R"({"sync_ver":0.5})", 400},
        {R"({"sync_ver":18446744073709551615})", 400},
        {R"({"sync_ver":-1})", 400},
        {R"({"sync_ver":"9"})", 400},
        {R"({"sync_ver":true})", 400},
        {R"({"sync_ver":[9]})", 400},
        {"", 400},
        {"[]", 400},
        {R"({"sync_ver":9)", 400},
        {save(9) + '\0' + "more", 400},
        {std::string(kMegabyte, '['), 400},
        {saveOfSize(kMegabyte + 1), 413},
    };
    for (const auto& [body, status] : refusals) EXPECT_EQ(upload(body), status) << body.substr(0, 30);

    const std::string url = server->url() + "/cloud/sync.php?appid=7&gcid=G_1-a";
    EXPECT_EQ(fetch({.url = url, .method = "PUT", .body = save(9)}).status, 405);
    EXPECT_EQ(fetch({url, "POST", {{"Transfer-Encoding", "chunked"}}, saveOfSize(kMegabyte + 1)}).status,
              413);
    // Only 24 of the 99 promised bytes come, though they are a whole object in themselves. finish
    // closes the sending side, so the server learns that the rest will not follow.
    const std::string cutShort =
        RawClient(server->port(),
                  "POST /cloud/sync.php?appid=7&gcid=G_1-a HTTP/1.1\r\nContent-Length: 99\r\n\r\n" + save(9))
            .finish();
    EXPECT_THAT(cutShort, testing::StartsWith("HTTP/1.1 400"));
    EXPECT_EQ(download().body, save(3));
}

TEST_F(ServerTest, TakesCopiesThatAreLargeDeepOrOfTheSameVersion) {
    // As a copy could be stored before such counts were refused, it gives way to any other.
    dir.write("server/7_G_1-a_settings.jsn", R"({"sync_ver":1e308})");
    const std::string deep = R"({"a":)" + std::string(100'000, '[') + std::string(100'000, ']') + "}";
    // The order matters: the first three count as 0, and an equal count is taken. The last is 2^53
    // - 1, the largest allowed, after which none of the others would be.
    for (const std::string& copy :
         {saveOfSize(kMegabyte), deep, save(0), std::string(R"({"sync_ver":9007199254740991})")}) {
        EXPECT_EQ(upload(copy), 200);
        EXPECT_TRUE(download().body == copy);
    }
}

TEST_F(ServerTest, IdsCannotLeadToOtherFilesNorMeet) {
    // Lies beside the data folder, just where app id ../x and player y would lead if the decoded
    // slash were let through.
    dir.write("x_y_settings.jsn", save(1));
    const std::vector<std::string> ids{"", "..%2Fx", "a.b", "a%00", "a%20b", "%C3%A9", std::string(300, 'a')};
    for (const std::string& id : ids) {
        EXPECT_EQ(upload(save(2), "appid=7&gcid=" + id), 400) << id;
        EXPECT_EQ(upload(save(2), "gcid=y&appid=" + id), 400) << id;
    }
    // The name of a copy joins the ids with "_", so an app id has none: else (game_x, alice) and
    // (game, x_alice) would share one.
    for (const std::string appId : {"game_x", "_", "7_"})
        EXPECT_EQ(upload(save(2), "gcid=alice&appid=" + appId), 400);
    // Joined, these make a name of 150 + 1 + 150 + 13 = 314 bytes, beyond the 255 that Linux file
    // systems commonly take.
    EXPECT_EQ(upload(save(2), "appid=" + std::string(150, 'a') + "&gcid=" + std::string(150, 'b')), 400);
    EXPECT_FALSE(std::filesystem::exists(dir / "server"));
    for (const std::string name :
         {"..%2Fx_y_settings.jsn", "_alice_settings.jsn", "game__settings.jsn", "game_settings.jsn"})
        EXPECT_EQ(download(name).status, 400) << name;

    // The game's own app id and its test player's id, which has "_" in it.
    ASSERT_EQ(upload(save(3), "appid=game&gcid=x_alice"), 200);
    ASSERT_EQ(upload(save(4), "appid=1&gcid=RKG_VHP_CDWBTI"), 200);
    EXPECT_EQ(download("game_x_alice_settings.jsn").body, save(3));
    EXPECT_EQ(download("1_RKG_VHP_CDWBTI_settings.jsn").body, save(4));
}

TEST_F(ServerTest, TroubleWithTheDiskIsNeitherASuccessNorAMissingCopy) {
    // A folder in a copy's place is there but cannot be read as a file, so the answer is 500; a
    // 404 would say that the player has no copy.
    std::filesystem::create_directories(dir / "server/7_unreadable_settings.jsn");
    EXPECT_EQ(download("7_unreadable_settings.jsn").status, 500);

    // Links put among the copies are no copies, and are followed neither to read nor to write.
    const std::filesystem::path outside = dir.write("outside", save(9));
    // The link's target is a good copy and the upload below is newer, 10 against 9, so only the
    // link can be the reason for the refusal.
    std::filesystem::create_symlink(outside, dir / "server/7_linked_settings.jsn");
    std::filesystem::create_symlink(dir / "nowhere", dir / "server/7_dangling_settings.jsn");
    std::filesystem::create_hard_link(dir.write("secret", "no copy"), dir / "server/7_hard_settings.jsn");
    for (const std::string player : {"linked", "dangling", "hard"}) {
        EXPECT_EQ(download("7_" + player + "_settings.jsn").status, 500) << player;
        EXPECT_EQ(upload(save(10), "appid=7&gcid=" + player), 500) << player;
    }
    // The draft's name may be taken by a link too. The upload must succeed without writing through
    // it, which the unchanged outside file shows.
    std::filesystem::create_symlink(outside, dir / "server/7_G_1-a_settings.jsn.tmp");
    ASSERT_EQ(upload(save(1)), 200);
    EXPECT_EQ(dir.read("outside"), save(9));

    std::filesystem::create_directories(dir / "server/7_G_1-a_settings.jsn.tmp");
    EXPECT_EQ(upload(save(2)), 500);
    EXPECT_EQ(download().body, save(1));
}

TEST_F(ServerTest, OfUploadsThatRaceTheNewestStays) {
    for (int newest = 4; newest <= 40; newest += 4) {
        std::vector<std::jthread> clients;
        clients.reserve(4);
        // The round of 8 sends versions 8, 7, 6 and 5, all above the 4 that the round before left.
        // An older one is stored or gets 409 depending on when it arrives, but 8 must win in any
        // order.
        for (int age = 0; age < 4; ++age) {
            clients.emplace_back(
                [=, this] { EXPECT_THAT(upload(save(newest - age)), testing::AnyOf(200, 409)); });
        }
        clients.clear();
        EXPECT_EQ(download().body, save(newest));
    }
}

TEST_F(ServerTest, StopsRightAfterItsStartAndWithAClientConnected) {
    for (int i = 0; i < 100; ++i) server.emplace(ServerOptions{});
    const std::string url = server->url();
    const RawClient stalled(server->port(), "GET /ad/");
    EXPECT_EQ(download().status, 404);
    server.reset();
    EXPECT_TRUE(fetch({.url = url}).error);
}

TEST_F(ServerTest, ClientsThatSayNothingOrHalfARequestHoldUpNoOne) {
    // Of each kind more than a worker for each, and of all together more than one address may hold.
    const std::vector<std::string> stalls{
        "",
        "GET /ad/ad.php HTTP/1.1\r\nHost: x\r\n",
        "POST /cloud/sync.php?appid=7&gcid=G_1-a HTTP/1.1\r\nContent-Length: 99\r\n\r\n{",
        "POST /cloud/sync.php?appid=7&gcid=G_1-a HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n9\r\n{",
    };
    // RawClient can be neither copied nor moved. A deque's emplace_back leaves its elements where
    // they are, which a growing vector could not.
    std::deque<RawClient> stalled;
    for (const std::string& bytes : stalls) {
        for (int i = 0; i < 64; ++i) stalled.emplace_back(server->port(), bytes);
    }
    // 256 stalled clients stand against four workers; had they kept the workers, none of these
    // would be answered within its 10 s.
    for (int i = 0; i < 6; ++i) {
        const HttpResponse answer = fetch({.url = server->url() + "/ad/ad.php", .timeout = 10s});
        EXPECT_EQ(answer.status, 200) << answer.error.value_or("");
    }
    EXPECT_EQ(upload(save(4)), 200);
    EXPECT_EQ(download().body, save(4));

    // Those that have come whole are all answered in turn, however many more than one address may have
    // coming.
    std::vector<std::jthread> clients;
    // A player for each, so that no upload can meet another's version. clients is declared last
    // and thus joined first, while the stalled connections are still open.
    for (int i = 0; i < 300; ++i) {
        clients.emplace_back(
            [=, this] { EXPECT_EQ(upload(save(5), fmt::format("appid=7&gcid=p{}", i)), 200); });
    }
}

std::string uploadHead(std::string_view lines) {
    return "POST /cloud/sync.php?appid=7&gcid=G_1-a HTTP/1.1\r\n" + std::string(lines) + "\r\n";
}

// The 24 bytes of save(4) go out under the size 18, in hex. The body must not be empty: a chunk of
// size 0 would end it too early.
std::string inChunks(std::string_view body) {
    return fmt::format("{:x}\r\n{}\r\n0\r\n\r\n", body.size(), body);
}

TEST_F(ServerTest, ReadsEachRequestToWhereItsHeadSaysItEndsAndRefusesAHeadThatLeavesItInDoubt) {
    const std::string copy = save(4);
    const std::string length = fmt::format("Content-Length: {}\r\n", copy.size());
    // Four headers of 3 + 4000 + 2 bytes make 16020, which with the other lines stays below 16384.
    // The refused header further down has 3 + 8188 + 2 = 8193 bytes, one over 8192.
    const std::string line(4000, 'a');
    const std::string goAhead = "HTTP/1.1 100 Continue\r\n\r\n";
    const std::vector<std::pair<std::string, std::string>> answers{
        {uploadHead(length + length) + copy, "HTTP/1.1 200"},
        {uploadHead(length + "Content-Length: 99\r\n") + copy, "HTTP/1.1 400"},
        {uploadHead("Content-Length: 99999999999999999999999\r\n") + copy, "HTTP/1.1 400"},
        {uploadHead("Transfer-Encoding: gzip\r\n") + copy, "HTTP/1.1 501"},
        {uploadHead("Transfer-Encoding: chunked\r\n") + inChunks(copy), "HTTP/1.1 200"},
        {uploadHead("Transfer-Encoding: chunked\r\n") + "zz\r\n" + copy, "HTTP/1.1 400"},
        // The go-ahead comes once, from the gate.
        {uploadHead(length + "Expect: 100-continue\r\n") + copy, goAhead + "HTTP/1.1 200"},
        {uploadHead("Transfer-Encoding: chunked\r\nExpect: 100-continue\r\n") + inChunks(copy),
         goAhead + "HTTP/1.1 200"},
        {uploadHead("Content-Length: 2000000\r\nExpect: 100-continue\r\n"), "HTTP/1.1 413"},
        // A head of 16 KB whose lines are short enough is read; a longer line or head is not.
        {uploadHead("A: " + line + "\r\nB: " + line + "\r\nC: " + line + "\r\nD: " + line + "\r\n" + length) +
             copy,
         "HTTP/1.1 200"},
        {uploadHead("A: " + std::string(8188, 'a') + "\r\n"), "HTTP/1.1 431"},
        {"GET /ad/ad.php?" + std::string(8192, 'a') + " HTTP/1.1\r\n\r\n", "HTTP/1.1 414"},
        {"GET /ad/ad.php HTTP/1.1\r\n" + std::string(16 << 10, 'a'), "HTTP/1.1 431"},
    };
    // Matched from the first byte on, so a second go-ahead before the 200 would fail, and so would
    // any before the 413.
    for (const auto& [request, answer] : answers) {
        EXPECT_THAT(RawClient(server->port(), request).finish(), testing::StartsWith(answer))
            << request.substr(0, 100);
    }
    // A small body in chunks of a byte each is told what is too long in it.
    std::string byBytes;
    // Six bytes carry one byte of data: 2.4 million on the wire but only 400'000 in the body, well
    // under a megabyte, so it is the framing that goes over 2 MB.
    for (int i = 0; i < 400'000; ++i) byBytes += "1\r\n \r\n";
    EXPECT_THAT(
        RawClient(server->port(), uploadHead("Transfer-Encoding: chunked\r\n") + byBytes + "0\r\n\r\n")
            .finish(),
        testing::AllOf(testing::StartsWith("HTTP/1.1 413"), testing::HasSubstr("2 MB")));
    EXPECT_EQ(download().body, copy);
}

/// A server of small limits, whose gate the tests fill.
struct GateTest : ServerTest {
    void start(const GateLimits& limits) {
        server.emplace(ServerOptions{.dataDir = dir / "server", .threads = 4, .gate = limits});
    }

    HttpResponse configuration() { return fetch({.url = server->url() + "/ad/ad.php", .timeout = 3s}); }
};

TEST_F(GateTest, AClientThatFallsSilentOrTakesTooLongIsTold408) {
    start({.patience = 300ms, .wholeExchange = 1500ms});
    const RawClient silent(server->port(), "GET /ad/ad.php HTTP/1.1\r\n");
    const RawClient dripping(server->port(), "GET /ad/ad.php HTTP/1.1\r\n");
    // A header line about every 100 ms leaves no silence of 300 ms, so it is the 1500 ms for the
    // whole that end this one. heardWithin is both the pause and the check that stops the dripping
    // once an answer is there.
    for (int i = 0; i < 30 && !dripping.heardWithin(100ms); ++i) dripping.say("X-Drip: x\r\n");
    EXPECT_THAT(dripping.answer(), testing::StartsWith("HTTP/1.1 408"));
    EXPECT_THAT(silent.answer(), testing::StartsWith("HTTP/1.1 408"));
}

/// Requests of every kind that stall after their first bytes.
const std::vector<std::string> kStalls{
    "GET /ad/ad.php HTTP/1.1\r\n",
    uploadHead("Transfer-Encoding: chunked\r\n") + "9\r\n{",
    uploadHead("Content-Length: 9\r\nExpect: 100-continue\r\n"),
    uploadHead("Content-Length: 9\r\n") + "{",
};

TEST_F(GateTest, EachRequestComingCountsAgainstItsAddressWhateverItsKind) {
    start({.maxFromOneAddress = kStalls.size()});
    std::deque<RawClient> stalled;
    for (int round = 0; round < 2; ++round) {
        for (const std::string& bytes : kStalls) stalled.emplace_back(server->port(), bytes, 2);
    }
    EXPECT_EQ(configuration().status, 200);
    // Those that were silent the longest made room for the others.
    for (std::size_t i = 0; i < stalled.size(); ++i)
        EXPECT_EQ(stalled[i].hungUpWithin(i < kStalls.size() ? 2s : 200ms), i < kStalls.size()) << i;
}

TEST_F(GateTest, WhenAllThatMayComeAreComingTheAddressWithTheMostGivesWay) {
    start({.maxComing = 8});
    const RawClient loner(server->port(), kStalls[0], 3);
    std::deque<RawClient> crowd;
    for (int i = 0; i < 7; ++i) crowd.emplace_back(server->port(), kStalls[i % kStalls.size()], 2);
    // A request in two pieces, while the crowd comes and goes around it.
    const RawClient twoPieces(server->port(), "GET /ad/ad.php HTTP/1.1\r\n", 4);
    for (int i = 0; i < 16; ++i) crowd.emplace_back(server->port(), kStalls[i % kStalls.size()], 2);
    EXPECT_EQ(configuration().status, 200);
    twoPieces.say("Host: x\r\n\r\n");
    EXPECT_THAT(twoPieces.answer(), testing::StartsWith("HTTP/1.1 200"));
    EXPECT_FALSE(loner.hungUpWithin(200ms));
    EXPECT_TRUE(crowd.front().hungUpWithin(2s));
}

TEST_F(GateTest, BodiesThatStallMakeRoomInMemoryForTheRequestsOfOthers) {
    start({.maxBufferedBytes = 2 * kMegabyte});
    std::deque<RawClient> stalled;
    // 8 times 520'000 bytes are 4.16 million, about twice what may be buffered. Each body stops
    // short of the 1'000'000 announced, so none becomes complete and room has to come from
    // dropping some.
    for (int i = 0; i < 8; ++i) {
        stalled.emplace_back(server->port(),
                             uploadHead("Content-Length: 1000000\r\n") + std::string(520'000, ' '), 2);
    }
    EXPECT_EQ(configuration().status, 200);
    const std::string copy = saveOfSize(kMegabyte);
    EXPECT_EQ(
        fetch({server->url() + "/cloud/sync.php?appid=7&gcid=G_1-a", "POST", {}, copy, {}, {}, 3s}).status,
        200);
    EXPECT_TRUE(download().body == copy);
    EXPECT_TRUE(stalled.front().hungUpWithin(2s));
}

TEST_F(GateTest, UploadsInChunksOrThatWaitForAGoAheadWaitBehindNoStalledOnes) {
    start({});
    std::deque<RawClient> stalled;
    // These are the chunked kind and the one that waits for a go-ahead, in turn. 16 of them, four
    // from each of four addresses, are more than the four workers.
    for (int i = 0; i < 16; ++i) stalled.emplace_back(server->port(), kStalls[1 + i % 2], 2 + i % 4);
    const std::string url = server->url() + "/cloud/sync.php?appid=7&gcid=G_1-a";
    EXPECT_EQ(fetch({url, "POST", {{"Transfer-Encoding", "chunked"}}, save(5), {}, {}, 3s}).status, 200);
    EXPECT_EQ(fetch({url, "POST", {{"Expect", "100-continue"}}, save(6), {}, {}, 3s}).status, 200);
    EXPECT_EQ(download().body, save(6));
}

TEST(ServerProgram, OutOfFilesItDropsARequestOfTheAddressThatHasTheMost) {
    const TempDir dir;
    // $$ is the shell's process id, and exec keeps it for the server, so the signal below reaches
    // the server itself. The lowered file limit carries over too.
    const std::string command = fmt::format("ulimit -n 64 && echo $$ && exec '{}' --data-dir '{}'",
                                            BRASSWARDEN_SERVER, dir.path().string());
    FILE* output = ::popen(command.c_str(), "r");
    int process = 0;
    int port = 0;
    ASSERT_EQ(std::fscanf(output, "%d listening on %d", &process, &port), 2);
    {
        std::deque<RawClient> stalled;
        for (int i = 0; i < 100; ++i) stalled.emplace_back(port, kStalls[1 + i % 2], 2);
        const HttpResponse answer =
            fetch({.url = fmt::format("http://127.0.0.1:{}/ad/ad.php", port), .timeout = 3s});
        EXPECT_EQ(answer.status, 200) << answer.error.value_or("");
    }
    ::kill(process, SIGTERM);
    // pclose waits for the process and gives its wait status; 0 means that it exited with code 0
    // and was not killed by the signal.
    EXPECT_EQ(::pclose(output), 0);
}

TEST_F(ServerTest, WillNotShareAPort) {
    EXPECT_THROW(Server({.port = server->port()}), std::runtime_error);
}

TEST(ServerProgram, AnnouncesItsPortServesAndEndsCleanlyOnASignal) {
    const TempDir dir;
    const std::string command =
        fmt::format("echo $$; exec '{}' --port 0 --data-dir '{}'", BRASSWARDEN_SERVER, dir.path().string());
    for (const int signal : {SIGINT, SIGTERM}) {
        FILE* output = ::popen(command.c_str(), "r");
        int process = 0;
        int port = 0;
        ASSERT_EQ(std::fscanf(output, "%d listening on %d", &process, &port), 2);
        EXPECT_EQ(fetch({.url = fmt::format("http://127.0.0.1:{}/ad/ad.php", port)}).status, 200);
        ::kill(process, signal);
        EXPECT_EQ(::pclose(output), 0);
    }
}

TEST(ServerProgram, TellsTheTimeItIsToldAndEndsWhenItsInputCloses) {
    const TempDir dir;
    const std::string clock = (dir / "clock").string();
    ASSERT_EQ(::mkfifo(clock.c_str(), 0600), 0);
    const std::string command = fmt::format("exec '{}' --data-dir '{}' --ver 3 --clock-from-stdin < '{}'",
                                            BRASSWARDEN_SERVER, dir.path().string(), clock);
    // Opening a FIFO for reading waits for a writer and the other way round. The shell waits in
    // its redirection until fopen opens the other end; with fopen first, the test would wait for
    // ever.
    FILE* output = ::popen(command.c_str(), "r");
    FILE* input = std::fopen(clock.c_str(), "w");
    int port = 0;
    ASSERT_EQ(std::fscanf(output, "listening on %d", &port), 1);
    const std::string url = fmt::format("http://127.0.0.1:{}/ad/ad.php", port);
    // The junk is skipped, and a line may come in pieces: 20 and 00 make 2000. fflush sends each
    // piece on its own.
    for (const char* told : {"1234\n", "junk\n", "20", "00\n"}) {
        std::fputs(told, input);
        std::fflush(input);
    }
    EXPECT_EQ(fetch({.url = url}).body, R"({"svr_time":2000,"ver":3,"list":[]})");
    // Closing the writing end gives the program its end of input. pclose waits for the program to
    // end, so it has to come second.
    std::fclose(input);
    EXPECT_EQ(::pclose(output), 0);
}

}  // namespace
}  // namespace bw::test
