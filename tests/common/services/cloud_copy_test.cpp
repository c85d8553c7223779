#include "common/services/cloud_copy.h"
#include "server/server.h"
#include "support/stub_server.h"
#include "support/test_core.h"

#include <gmock/gmock.h>

namespace bw {
namespace {

struct Phone {
    explicit Phone(const std::string& server) { core.cfg.server = server; }

    /// Whether a copy came; nothing when the download failed.
    std::optional<bool> download(const std::string& player = "ada") {
        std::optional<bool> outcome;
        cloud.downloadSettings(scope, "1", player, [&](bool stored) {
            outcome = stored;
            core.mgr_settings.loadFromTemp();
        });
        core.platform.step();
        return outcome;
    }

    bool upload() { return core.mgr_settings.saveToTemp() && cloud.uploadSettings("1", "ada"); }

    test::TempDir dir;
    test::Started<> core{dir};
    CloudCopy cloud{core};
    Scope scope;
};

TEST(CloudCopy, ASaveTravelsThroughTheServerToAnotherDataFolder) {
    const test::TempDir stored;
    const Server server({.dataDir = stored.path()});
    Phone first(server.url()), second(server.url());
    first.core.mgr_settings.set(kFirstRunMark, true);  // as the game sets it at its first start
    first.core.mgr_settings.set("coins", 1234);

    EXPECT_FALSE(first.upload());
    EXPECT_EQ(first.download(), false);
    first.cloud.Upload_Allowed = true;
    EXPECT_TRUE(first.upload());
    // A second flow, whose "no copy" clears the transfer file while the upload is on its way.
    EXPECT_EQ(first.download("nobody"), false);

    EXPECT_EQ(second.download(), true);
    EXPECT_EQ(second.core.mgr_settings.getInt("coins"), 1234);
}

TEST(CloudCopy, AFolderAtTheTransferFilesNameIsPutAsideAndHoldsUpNeitherWay) {
    const test::TempDir stored;
    const Server server({.dataDir = stored.path()});
    Phone first(server.url()), second(server.url());
    first.core.mgr_settings.set(kFirstRunMark, true);
    first.core.mgr_settings.set("coins", 1234);
    first.cloud.Upload_Allowed = true;
    for (const Phone* phone : {&first, &second})
        fs::create_directories(phone->core.mgr_settings.tempFile() / "planted");

    EXPECT_TRUE(first.upload());
    EXPECT_EQ(first.download("nobody"), false);
    EXPECT_EQ(second.download(), true);
    EXPECT_EQ(second.core.mgr_settings.getInt("coins"), 1234);
    EXPECT_EQ(second.core.platform.alerts.current(), nullptr);
    for (const Phone* phone : {&first, &second}) {
        const fs::path aside = fs::path(phone->core.mgr_settings.tempFile()) += ".bad";
        EXPECT_TRUE(fs::exists(aside / "planted"));
    }
}

TEST(CloudCopy, AServerInTroubleIsANetworkErrorAndRubbishChangesNothing) {
    const std::string newer = R"({"sync_ver": 999, "coins": 1})";
    const std::pair<test::StubAnswer, std::optional<bool>> cases[] = {
        {{.status = 503}, std::nullopt},
        {{.status = 500, .body = newer}, std::nullopt},
        {{.body = newer, .cutOffAfter = 10}, std::nullopt},
        {{.status = 404, .body = "<html>"}, false},
        {{.body = std::string(200000, '[')}, true},
        {{.body = "{}"}, true},
        {{.body = R"({"sync_ver": 1e15})"}, true},
        {{.body = ""}, false},
    };
    test::StubServer server;
    for (const auto& [answer, outcome] : cases) {
        Phone phone(server.url());
        const SaveTable before = phone.core.mgr_settings.all();
        phone.core.platform.alerts.setActivityIndicator(!outcome);
        server.answer("/cloud/data/", answer);
        EXPECT_EQ(phone.download(), outcome);
        EXPECT_EQ(phone.core.mgr_settings.all(), before);

        const Alert* alert = phone.core.platform.alerts.current();
        EXPECT_EQ(alert ? alert->title : "", outcome ? "" : "Network Error");
        EXPECT_FALSE(phone.core.platform.alerts.isActivityIndicatorOn());
    }
}

TEST(CloudCopy, AnIdCannotChangeTheAddressAndAnEmptyOneAsksNothing) {
    test::StubServer server;
    Phone phone(server.url());
    phone.cloud.Upload_Allowed = true;
    EXPECT_EQ(phone.download(""), std::nullopt);
    phone.download("../a?b#c");
    phone.core.mgr_settings.saveToTemp();
    phone.cloud.uploadSettings("1", "a&appid=2");
    phone.core.platform.step();

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_THAT(requests[0].target,
                testing::MatchesRegex(R"(/cloud/data/1_\.\.%2Fa%3Fb%23c_settings\.jsn\?[0-9]{5})"));
    EXPECT_EQ(requests[1].target, "/cloud/sync.php?appid=1&gcid=a%26appid%3D2");
    EXPECT_EQ(requests[1].headers.at("filename"), "settings.jsn");
}

}  // namespace
}  // namespace bw
