/*
 * Checks which addresses System agrees to open and how it passes on suspend and resume. Both tests
 * listen to its events and compare what arrives with what was put in.
 */
#include "platform/device/system.h"

#include <gmock/gmock.h>

namespace bw::test {
namespace {

TEST(System, OpensOnlyWebAndMailAddresses) {
    EventLoop loop;
    System system(loop);
    std::vector<std::string> opened;
    const Handle listening = system.urlOpened.listen([&](const std::string& url) { opened.push_back(url); });

    const std::vector<std::string> good{"http://example.org/?a=1&b=$(c)", "HTTPS://example.org",
                                        "mailto:a@example.org"};
    // Besides other schemes, this covers an empty host, blanks, a line break and a zero byte; the
    // length of 10 keeps the part after the zero.
    const std::vector<std::string> bad{
        "",       "http://",   "example.org", "file:///etc/passwd", "javascript:alert(1)",
        "--help", " http://a", "http://a b",  "http://a\nb",        {"http://a\0b", 10}};
    for (const std::string& url : good) EXPECT_TRUE(system.openUrl(url)) << url;
    for (const std::string& url : bad) EXPECT_FALSE(system.openUrl(url)) << url;
    // Accepted addresses arrive unchanged and in order, and refused ones raise no event.
    EXPECT_EQ(opened, good);
    EXPECT_FALSE(isWebAddress("mailto:a@example.org"));
}

TEST(System, SuspendAndResumeTakeTurns) {
    using enum SystemEvent;
    EventLoop loop;
    System system(loop);
    std::vector<SystemEvent> told;
    const Handle listening = system.events.listen([&](SystemEvent event) { told.push_back(event); });

    // The first resume has no suspend before it and the second suspend repeats the state, so two
    // of the four events are dropped.
    for (const auto event : {applicationResume, applicationSuspend, applicationSuspend, applicationResume}) {
        system.send(event);
    }
    EXPECT_THAT(told, testing::ElementsAre(applicationSuspend, applicationResume));
}

}  // namespace
}  // namespace bw::test
