/*
 * Checks what the game takes over from its server's configuration answer, what it refuses, and
 * when it asks again. Most tests use one helper that scripts the answer, starts the download and
 * runs the loop once, and then look at the settings. Version offers, icon downloads and the cache
 * folder's limits are covered on the way. The rating prompt at the end needs no server answer.
 */
#include "common/services/mgr_plugin.h"
#include "common/services/remote_config.h"
#include "common/services/review_alert.h"
#include "server/server.h"
#include "support/stub_server.h"
#include "support/test_core.h"

#include <gmock/gmock.h>

namespace bw {
namespace {

struct RemoteConfiguration : testing::Test {
    RemoteConfiguration() {
        core.cfg.server = server.url();
        core.cfg.productid = "7";
        core.cfg.ver = "2";
        scope += core.platform.system.urlOpened.listen([this](const std::string& url) { opened += url; });
    }

    // Replaces the scripted answer, so a test can ask several times with different replies.
    // Forcing is the default here, while the clock test calls the download without it.
    void ask(const std::string& reply, bool force = true) {
        server.answer("/ad/ad.php", {.body = reply});
        remote.adbarDownload(force);
        core.platform.step();
    }

    test::StubServer server;
    test::TempDir dir;
    test::Started<> core{dir, DeviceKind::ios};
    // Bound to the core's settings, so it has to be declared after core.
    MgrSettings& settings = core.mgr_settings;
    MgrPlugin plugin{core, {}};
    RemoteConfig remote{core, plugin};
    std::string opened;
    Scope scope;
};

TEST_F(RemoteConfiguration, TheServersClockIsFetchedAtMostEveryHalfHour) {
    // A real server runs on the platform's own calendar, so skipping time moves both sides
    // together.
    const Server real({.dataDir = dir / "server", .clock = [&] { return core.platform.calendar.now(); }});
    core.cfg.server = real.url();
    // The skips add up: at 1799 seconds the old time still stands, and one second later, at 1800,
    // a new one is fetched.
    for (const auto& [skip, clock] : {std::pair{0, 0}, {1799, 0}, {1, 1800}}) {
        core.platform.calendar.skip(skip);
        remote.adbarDownload();
        // Looked at before the answer can arrive. A download that really starts has already
        // cleared the old time, so finding one means that no request was made.
        EXPECT_EQ(settings.find("svr_time") != nullptr, skip == 1799);
        core.platform.step();
        EXPECT_EQ(settings.getInt("svr_time"), test::kTestStart + clock);
    }
}

TEST_F(RemoteConfiguration, TheRequestTellsOfTheDeviceAndNoValueBreaksOutOfItsField) {
    // The blank and the comma are dropped, and "&", "=" and "#" are escaped, so the text cannot
    // add a second pid to the request.
    settings.set("info.extra", "a b,c&pid=9#");
    ask("{}");
    EXPECT_THAT(server.requests().at(0).target,
                testing::MatchesRegex(
                    R"(/ad/ad\.php\?pid=7&ver=2&device_id=test-device&os=iPhoneOS&dv=iPhone104\[iPhone])"
                    R"(&sw=240&sh=426\.66666666667&lang=en&launchTimes=1&jb=0&gcid=)"
                    R"(&extra=abc%26pid%3D9%23&[0-9]+)"));
}

TEST_F(RemoteConfiguration, TextsAndNumbersAreImportedButNeverTheLanguage) {
    // The version equals the game's own, so no update is offered and the import goes ahead. The
    // text "TRUE" becomes a boolean, while a real JSON boolean is not imported.
    ask(R"({"list": [], "ver": "2", "rate_alert": "TRUE", "n": 1.5, "t": "x", "lang": "zh", "b": true, "o": {}})");
    EXPECT_EQ(settings.get("rate_alert"), Value(true));
    EXPECT_EQ(settings.get("n"), Value(1.5));
    EXPECT_EQ(settings.get("t"), Value("x"));
    for (const char* key : {"lang", "b", "o", "list"}) EXPECT_FALSE(settings.find(key)) << key;
}

TEST_F(RemoteConfiguration, TheImportLeavesTheSavesOwnStampsAndIsHeldToTheSavesBounds) {
    settings.set("settings.inited", true);
    // Taken before the import, to compare with afterwards.
    const Value key = *settings.get("key"), counter = *settings.get("sync_ver");
    // A bound of this test's own: the game hands the store its tables' bounds.
    settings.holdToBounds([](SaveTable& save) {
        // Each returned line tells of one value that was corrected; the errors checked at the end
        // must name the import.
        std::vector<std::string> held;
        if (auto found = save.find("coins"); found != save.end() && found->second.number() < 0) {
            found->second = 0;
            held.push_back("coins: below 0 is now 0");
        }
        return held;
    });
    ask(R"({"list": [], "settings.inited": "false", "key": "elsewhere", "sync_ver": 1e300, "coins": -5})");
    EXPECT_EQ(settings.get("settings.inited"), Value(true));
    EXPECT_EQ(settings.get("key"), key);
    // The server's 1e300 must not become the counter, though the counter may rise by itself.
    EXPECT_LT(settings.getInt("sync_ver"), 1e300);
    EXPECT_GT(settings.getInt("sync_ver"), counter.number().value_or(0));  // raised by the import's writes
    EXPECT_EQ(settings.get("coins"), Value(0));
    EXPECT_THAT(core.errors, testing::Contains(testing::HasSubstr("the remote configuration")));
}

TEST_F(RemoteConfiguration, ANewerVersionIsOfferedInPlaceOfTheImport) {
    // Version 3 is above the game's 2, so the message comes up and the time in the same answer is
    // not stored.
    ask(R"({"list": [], "ver": 3, "newver_msg": "New!", "newver_url": "https://a.example/", "svr_time": 5})");
    EXPECT_FALSE(settings.find("svr_time"));
    EXPECT_EQ(core.platform.alerts.current()->message, "New!");
    core.platform.alerts.answer(1);
    EXPECT_EQ(opened, "https://a.example/");
}

TEST_F(RemoteConfiguration, TheUpdateIsCompleteOnlyWithEveryIcon) {
    const auto reply = [&](const std::string& icon) {
        return fmt::format(R"({{"svr_time": 5, "list": [{{"icon": "{}"}}, {{"icon": "{}"}}]}})",
                           server.url("/a"), icon);
    };
    ask(reply(test::kDeadUrl));
    EXPECT_EQ(settings.getInt("svr_time"), 5);
    // One icon could not be fetched, so the update is not stamped as complete although the
    // settings were imported.
    EXPECT_FALSE(settings.find("adbarupdatetime"));
    ask(reply(server.url("/b")), false);
    EXPECT_EQ(settings.getInt("adbarupdatetime"), test::kTestStart);
    // Two requests for the list, one for "/a" and one for "/b"; the dead address does not reach
    // this server.
    EXPECT_EQ(server.requests().size(), 4);  // the first icon only once
}

TEST_F(RemoteConfiguration, AnAnswerThatMakesNoSenseImportsNothingAndEndsTheAsking) {
    for (const std::string& reply :
         {std::string("<html>"), std::string(), std::string(R"({"list": 5, "svr_time": 5})"),
          std::string("[1]"), std::string(200000, '[')}) {
        // A new object for each reply, because a senseless answer leaves it busy for good, as the
        // check below expects.
        RemoteConfig fresh(core, plugin);
        server.answer("/ad/ad.php", {.body = reply});
        fresh.init();
        core.platform.step();
        EXPECT_FALSE(settings.find("svr_time"));
        EXPECT_TRUE(fresh.isBusy());
    }
    // The list itself is valid and merely holds useless entries, so this download ends normally
    // but there is no bar to show.
    ask(R"({"list": [1, null, {"icon": []}, {"icon": "file:///etc/passwd"}], "ver": {}})");
    EXPECT_FALSE(remote.isBusy());
    EXPECT_FALSE(remote.adbarCheck());
}

TEST_F(RemoteConfiguration, ADownloadCannotLeaveTheCaches) {
    int errors = 0;
    // One name climbs out with "..", the other is an absolute path. Both must fail before a
    // request is sent.
    for (const std::string& name : {std::string("../documents/settings.jsn"), (dir / "outside").string()}) {
        scope += remote.downloadFiletoCache(server.url("/a"), name, {}, [&] { ++errors; });
    }
    core.platform.step();
    EXPECT_EQ(errors, 2);
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(RemoteConfiguration, TheRatingPromptComesEveryFewCallsUntilItIsAnswered) {
    // The store's address is read from the texts, so the file must be written before they are
    // loaded.
    dir.write("res/lang/lang.jsn", R"({"App.StoreURL": "https://store.example/"})");
    core.mgr_lang.init();
    std::vector<int> prompts;
    for (int call = 0; call < 20; ++call) {
        if (!sptools::reviewAlert(core, scope, call == 0 ? 1 : 2)) continue;
        prompts.push_back(call);
        // The first prompt is put off with button 2 and returns four calls later; button 1 then
        // opens the store and ends the prompts for the remaining calls.
        core.platform.alerts.answer(prompts.size() == 1 ? 2 : 1);
    }
    EXPECT_THAT(prompts, testing::ElementsAre(5, 9));
    EXPECT_EQ(opened, "https://store.example/");
}

}  // namespace
}  // namespace bw
