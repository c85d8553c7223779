/*
 * Drives a Listener over loopback sockets and checks whom it counts as one client, how long
 * requests wait for a worker, and how a failed start is told. Each listener here has a single
 * worker, so one held or slow request is enough to show whether others are held up. Fixed sleeps
 * put the arrivals in order.
 */
#include "server/listener.h"

#include "server/raw_client.h"

#include <gmock/gmock.h>

#include <sys/resource.h>

#include <future>

namespace bw::test {
namespace {

using namespace std::chrono_literals;

sockaddr_storage addressOf(const std::string& text) {
    sockaddr_storage address{};
    if (text.find(':') == std::string::npos) {
        auto& ipv4 = reinterpret_cast<sockaddr_in&>(address);
        ipv4.sin_family = AF_INET;
        EXPECT_EQ(::inet_pton(AF_INET, text.c_str(), &ipv4.sin_addr), 1) << text;
    } else {
        auto& ipv6 = reinterpret_cast<sockaddr_in6&>(address);
        ipv6.sin6_family = AF_INET6;
        EXPECT_EQ(::inet_pton(AF_INET6, text.c_str(), &ipv6.sin6_addr), 1) << text;
    }
    return address;
}

TEST(Listener, CountsAWholeIpv6NetworkOf64BitsAsOneAddress) {
    const std::vector<std::tuple<std::string, std::string, bool>> pairs{
        {"2001:db8:1:2::1", "2001:db8:1:2:ffff:ffff:ffff:ffff", true},
        {"::1", "::2", true},
        {"::ffff:127.0.0.2", "127.0.0.2", true},
        {"2001:db8:1:2::1", "2001:db8:1:3::1", false},
        {"2001:db8:1:2::1", "2002:db8:1:2::1", false},
        {"127.0.0.2", "127.0.0.3", false},
        {"::ffff:127.0.0.2", "::ffff:127.0.0.3", false},
    };
    for (const auto& [one, other, same] : pairs) {
        EXPECT_EQ(addressHolder(addressOf(one)) == addressHolder(addressOf(other)), same)
            << one << " " << other;
    }
}

/// A listener of one worker, which the first request to "/slow" keeps until it is let go.
struct OneWorker {
    explicit OneWorker(const GateLimits& limits)
        : listener(
              "127.0.0.1", 0, 1,
              [this](const httplib::Request& request, const auto&, httplib::Response& response) {
                  if (request.path == "/slow") letGo.wait();
                  ++answered;
                  response.status = 200;
              },
              limits) {}

    // The handler uses these, so they stand before the listener: they are built first and outlive
    // it.
    std::promise<void> go;
    std::shared_future<void> letGo = go.get_future().share();
    std::atomic<int> answered = 0;
    Listener listener;
};

TEST(Listener, WholeRequestsWaitForAWorkerInTurnButNoLongerThanTheirTime) {
    for (const bool inTime : {true, false}) {
        // Of those that wait, one has a place in the queue, the other at the gate.
        OneWorker server({.wholeExchange = 1s, .maxWaiting = 1});
        const RawClient slow(server.listener.port(), "GET /slow HTTP/1.1\r\n\r\n");
        std::this_thread::sleep_for(100ms);
        const RawClient queued(server.listener.port(), "GET /a HTTP/1.1\r\n\r\n");
        const RawClient atTheGate(server.listener.port(), "GET /b HTTP/1.1\r\n\r\n");
        // 100 ms is within the second that wholeExchange allows, 1200 ms is past it, so in the
        // second round both waiting requests have run out of time before the worker is free.
        std::this_thread::sleep_for(inTime ? 100ms : 1200ms);
        server.go.set_value();
        // Any text starts with the empty string, so in the late round the count below is what
        // tells.
        const std::string answer = inTime ? "HTTP/1.1 200" : "";
        EXPECT_THAT(queued.answer(), testing::StartsWith(answer)) << inTime;
        EXPECT_THAT(atTheGate.answer(), testing::StartsWith(answer)) << inTime;
        slow.answer();
        EXPECT_EQ(server.answered, inTime ? 3 : 1);
    }
}

TEST(Listener, AClientThatLeavesItsAnswerUnreadKeepsNoWorkerWaitingAndGetsItWholeWhenItReads) {
    // More than the sockets on both sides hold.
    const std::string big(8 << 20, 'x');
    const Listener listener("127.0.0.1", 0, 1,
                            [&](const httplib::Request& request, const auto&, httplib::Response& response) {
                                response.set_content(request.path == "/big" ? big : "", "text/plain");
                            },
                            {.patience = 3s});
    const RawClient unread(listener.port(), "GET /big HTTP/1.1\r\n\r\n");
    std::this_thread::sleep_for(200ms);
    // The second allowed here is less than the 3 s of patience, so a worker that waited out the
    // unread client would answer too late.
    const RawClient other(listener.port(), "GET /small HTTP/1.1\r\n\r\n", 2);
    EXPECT_TRUE(other.heardWithin(1s));
    EXPECT_THAT(other.answer(), testing::StartsWith("HTTP/1.1 200"));
    const std::string answer = unread.answer();
    EXPECT_THAT(answer, testing::StartsWith("HTTP/1.1 200"));
    EXPECT_TRUE(answer.ends_with("\r\n\r\n" + big)) << answer.size();
}

/// In a process of its own, with files enough for the listening socket alone.
[[noreturn]] void startShortOfFiles() {
    // Once with files enough: the sanitizers' checks need files of their own the first time they meet a type.
    {
        const Listener started("127.0.0.1", 0, 1, [](const auto&, const auto&, auto&) {});
    }
    // dup gives the lowest free descriptor, the number that the next opened file will get.
    // RLIMIT_NOFILE is one above the highest number allowed: with 3 free the limit becomes 4, so
    // one file opens and the next fails with EMFILE.
    const int lowestFree = ::dup(0);
    ::close(lowestFree);
    rlimit files{};
    ::getrlimit(RLIMIT_NOFILE, &files);
    const rlimit enough = files;
    files.rlim_cur = static_cast<rlim_t>(lowestFree + 1);
    ::setrlimit(RLIMIT_NOFILE, &files);
    try {
        const Listener listener("127.0.0.1", 0, 1, [](const auto&, const auto&, auto&) {});
    } catch (const std::runtime_error& error) {
        ::setrlimit(RLIMIT_NOFILE, &enough);
        std::fprintf(stderr, "%s\n", error.what());
        // 3 marks the expected failure, 0 a listener that started after all.
        std::_Exit(3);
    }
    std::_Exit(0);
}

TEST(ListenerDeathTest, ThatCannotWatchItsConnectionsSaysWhyAndDoesNotStart) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(startShortOfFiles(), testing::ExitedWithCode(3),
                "cannot make the gate's signal on port [0-9]+: Too many open files");
}

}  // namespace
}  // namespace bw::test
