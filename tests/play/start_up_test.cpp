#include "support/own_resources.h"
#include "support/stub_server.h"

namespace bw {
namespace {

using namespace testing;

const fs::path kSave = "data/documents/settings.jsn";

TEST(StartUp, TheBuiltInServerTellsTheGamesOwnTimeAndNoneTellsNone) {
    const test::TempDir dir;
    AppOptions options = test::gameOptions(dir);
    options.server = "";
    {
        test::Game offline(options);
        offline.wait(1s);
        EXPECT_FALSE(offline.app().mgr_settings.find("svr_time"));
    }
    test::Game game(dir);
    game.wait(1s);
    EXPECT_EQ(game.app().mgr_settings.getInt("svr_time"), test::kTestStart);
    EXPECT_EQ(game.app().mgr_settings.getInt("launchTimes"), 2);
}

TEST(StartUp, ABrokenTableEndsItBeforeTheSaveIsTouched) {
    const test::TempDir dir;
    const test::OwnResources res(dir);
    res.edit("dat/stage.jsn", [](Json& stages) { stages[1]["boss"] = "bog_king"; });
    for (const char* save : {R"({"coins":5})", "cut off"}) {
        dir.write(kSave, save);
        EXPECT_THAT([&] { App{res.options()}; },
                    ThrowsMessage<std::runtime_error>(HasSubstr("dat/stage.jsn: row 2, boss")));
        EXPECT_EQ(dir.read(kSave), save);
    }
}

TEST(StartUp, ThePluginsServicesStartAMomentLaterInTheirOrder) {
    const test::TempDir dir;
    test::Game game(dir, DeviceKind::ios);
    std::vector<std::string> calls;
    const Handle listening = game.app().mgr_plugin.plugin()->called.listen(
        [&](std::string_view function, const NativePlugin::Args&) { calls.emplace_back(function); });
    game.wait(80ms);
    EXPECT_THAT(calls, IsEmpty());
    game.wait(20ms);
    EXPECT_THAT(calls, ElementsAre("init", "initChartboost", "initAdmob", "initHeyzap", "initUMeng"));
}

TEST(Exit, TheSaveIsUploadedFirstButAServerThatHangsIsNotWaitedFor) {
    test::StubServer server;
    server.answer("/ad/", {.body = R"({"list":[]})"});
    for (const bool hangs : {false, true}) {
        server.answer("/cloud/sync.php", {.delay = hangs ? 1h : 0h});
        const test::TempDir dir;
        AppOptions options = test::gameOptions(dir);
        options.server = server.url();
        test::Game game(options);
        game.wait(kFrameTime);
        game.app().cloud.Upload_Allowed = true;
        game.values().set("coins", 4321);
        game.app().close();
        EXPECT_THAT(server.requests().back().body, HasSubstr("4321"));
        EXPECT_EQ(game.platform().http.busy(), hangs);
    }
}

}  // namespace
}  // namespace bw
