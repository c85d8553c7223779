/*
 * Starts and ends whole games against servers that work, fail, hang or are absent, and on saves
 * and tables that are damaged. Most tests build a temporary data folder, derive the options from
 * it, run a game for a moment of its own time and then read the settings, the server's requests or
 * the log. Where a second game follows on the same folder, the first has to end before it, so the
 * scopes are part of the tests. The built-in server is a separate process, so its end is checked
 * from outside, over its address.
 */
#include "common/core/enc.h"
#include "support/fetch.h"
#include "support/own_resources.h"
#include "support/stub_server.h"

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

namespace bw {
namespace {

using namespace testing;

// Relative to the temporary folder of a test.
const fs::path kSave = "data/documents/settings.jsn";

TEST(StartUp, TheBuiltInServerTellsTheGamesOwnTimeAndNoneTellsNone) {
    const test::TempDir dir;
    AppOptions options = test::gameOptions(dir);
    options.server = "";
    {
        // Runs in a scope of its own so that it has ended before the next game opens the same
        // folder. It counts as the first launch, which is why the second game reads 2.
        test::Game offline(options);
        offline.wait(1s);
        EXPECT_FALSE(offline.app().mgr_settings.find("svr_time"));
    }
    test::Game game(dir);
    game.wait(1s);
    EXPECT_EQ(game.app().mgr_settings.getInt("svr_time"), test::kTestStart);
    EXPECT_EQ(game.app().mgr_settings.getInt("launchTimes"), 2);
}

/// Whether something answers there, within a few seconds.
bool stopsAnswering(const std::string& url) {
    // True as soon as one request fails. A server that goes on answering quickly is asked 50 times
    // with 0.1 seconds between, so false comes after about five seconds.
    for (int tries = 0; tries < 50; ++tries) {
        if (test::fetch({.url = url + "/ad/ad.php", .timeout = 1s}).error) return true;
        usleep(100'000);
    }
    return false;
}

TEST(StartUp, TheBuiltInServerIsAProcessOfItsOwnOnTheGamesClockAndEndsWithIt) {
    const test::TempDir dir;
    std::string url;
    {
        // The closing brace ends the game, after which the address kept outside the scope must
        // fall silent.
        test::Game game(dir);
        const ServerProcess* server = game.app().builtInServer();
        ASSERT_TRUE(server);
        EXPECT_NE(server->pid(), getpid());
        url = server->url();
        EXPECT_THAT(url, StartsWith("http://127.0.0.1:"));

        // A day skipped on the game's virtual clock is a day on the server's.
        game.wait(1s);
        game.platform().calendar.skip(86400);
        // Read after the skip and before the request. The server's answer can equal it only if the
        // server's clock made the same jump.
        const TimeStamp asked = game.platform().calendar.now();
        game.app().mgr_ads.adbarDownload(true);
        game.wait(1s);
        EXPECT_EQ(game.app().mgr_settings.getInt("svr_time"), asked);
    }
    EXPECT_TRUE(stopsAnswering(url));

    // Killed, the game leaves no server behind either.
    int told[2];
    ASSERT_EQ(pipe(told), 0);
    // The child runs a second game and sends its server's address through the pipe. It then sleeps
    // in an endless loop, so it never returns into the test framework, and it stays alive until it
    // is killed.
    const pid_t child = fork();
    if (child == 0) {
        const App app(test::gameOptions(dir));
        const std::string own = app.builtInServer()->url() + "\n";
        std::ignore = write(told[1], own.data(), own.size());
        for (;;) pause();
    }
    // Without this the parent would hold a writing end itself, and if the child died before
    // writing, the read below would wait for ever instead of seeing the end of the pipe.
    close(told[1]);
    std::string line;
    // Reads byte by byte up to the newline, because the child keeps its end open and the pipe does
    // not end after the address.
    for (char c = 0; read(told[0], &c, 1) == 1 && c != '\n';) line += c;
    close(told[0]);
    ASSERT_THAT(line, StartsWith("http://127.0.0.1:"));
    EXPECT_EQ(test::fetch({.url = line + "/ad/ad.php"}).status, 200);
    // This signal cannot be caught, so no destructor runs in the child and the server's end cannot
    // come from the game's own cleanup.
    kill(child, SIGKILL);
    // Collects the killed child, so that no zombie process is left.
    waitpid(child, nullptr, 0);
    EXPECT_TRUE(stopsAnswering(line));

    // One that cannot start leaves the game to play on without a server, and says why.
    const test::TempDir blocked;
    // A plain file stands where the server's folder belongs, which makes its start fail.
    blocked.write("data/server", "not a folder");
    // Must begin before the game is built, since the message is written while it starts. It is
    // read after the game has ended.
    testing::internal::CaptureStderr();
    {
        test::Game game(blocked);
        game.wait(2s);
        EXPECT_FALSE(game.app().builtInServer());
        EXPECT_EQ(game.app().cfg.server, "");
        EXPECT_FALSE(game.app().mgr_settings.find("svr_time"));
        // The save still works without a server: this launch was counted.
        EXPECT_EQ(game.app().mgr_settings.getInt("launchTimes"), 1);
    }
    EXPECT_THAT(testing::internal::GetCapturedStderr(),
                HasSubstr("cannot start the built-in server: process"));
}

TEST(StartUp, AServerThatTheBuildConfigurationNamesTakesThePlaceOfTheBuiltInOne) {
    test::StubServer server;
    server.answer("/ad/", {.body = R"({"list":[],"svr_time":77})"});
    const test::TempDir dir;
    const test::OwnResources res(dir);
    // Changes the test's own copy of the configuration, which the game then reads through these
    // options.
    res.edit("dat/cfgex.jsn", [&](Json& cfg) { cfg["server"]["default"] = server.url(); });
    test::Game game(res.options());
    game.wait(1s);
    EXPECT_FALSE(game.app().builtInServer());
    // 77 can have come from the stub alone, as the built-in server would tell the game's clock.
    EXPECT_EQ(game.app().mgr_settings.getInt("svr_time"), 77);
}

TEST(StartUp, NoSaveAndNoAnswerOfTheServerBreaksTheGame) {
    // Valid JSON nested 100,000 levels deep, which a parser calling itself for each level could
    // pay for with its stack.
    const std::string deep = std::string(100'000, '[') + std::string(100'000, ']');
    // The entries are broken in different ways: cut off, nested too deep, wrong at the root, or
    // well formed with values of the wrong type. The one passed through toFileForm has a proper
    // outer form around a cut-off text, so it gets past the decoding and fails in the parsing.
    const std::vector<std::string> rubbish{
        "",
        R"({"coins":12,"sync_ver":)",
        deep,
        R"({"a":)" + deep + "}",
        "[1,2]",
        "null",
        enc::toFileForm(R"({"coins":)"),
        "nz",
        // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one save, written over three lines.
        R"({"coins":{"a":[1]},"gems":"many","level":-1e308,"last_hp":true,"launchTimes":[],"lang":5,)"
        R"("sync_ver":"x","Settings.Music":"off","svr_time":"later","ver":{},"list":{"icon":3},)"
        R"("remote_update":7,"gameCenterID":false,"adbarupdatetime":"soon"})",
        R"({"list":[1,"x",{"icon":[]},{"icon":"http://127.0.0.1:1/x"}],"ver":"9x","svr_time":-5})",
    };
    test::StubServer server;
    for (const std::string& bytes : rubbish) {
        // Shortened because the deep entries run to 200,000 characters.
        SCOPED_TRACE(bytes.substr(0, 40));
        // The same bytes come back as the advertisement list, as the cloud copy and, below, as the
        // save.
        server.answer("/ad/", {.body = bytes});
        server.answer("/cloud/data/", {.body = bytes});
        const test::TempDir dir;
        // The save and both backups are spoilt alike, so no good copy is left to fall back on.
        for (const char* file : {"settings.jsn", "settings_bak1.jsn", "settings_bak2.jsn"})
            dir.write(fs::path("data/documents") / file, bytes);
        AppOptions options = test::gameOptions(dir);
        options.server = server.url();
        test::Game game(options);
        game.wait(1s);
        game.app().cloud.Upload_Allowed = true;
        game.game().upload();
        game.wait(1s);
        game.app().mgr_ads.adbarShow();
        game.platform().scenes.gotoScene("scn_hall");
        game.wait(2s);
        // Suspending comes before the kill, and the restart then has to cope with whatever the
        // first run left in the folder.
        game.platform().system.send(SystemEvent::applicationSuspend);
        game.restart(test::Game::Ending::killed);
        game.platform().scenes.gotoScene("scn_hall");
        game.wait(1s);
        EXPECT_EQ(game.scene(), "scn_hall");
        // What could not be read is in the log, and nothing else.
        std::erase_if(game.errors, [](const std::string& error) {
            return error.find("cannot read the save") != std::string::npos ||
                   error.find("cannot read the cloud copy") != std::string::npos ||
                   error.find("Error in safe_call") != std::string::npos ||
                   error.find("JSON") != std::string::npos || error.find("json") != std::string::npos;
        });
    }
}

TEST(Cloud, ASaveMadeInOneDataFolderComesBackThroughTheServerIntoAnother) {
    const test::TempDir first, second;
    test::Game maker(first);
    maker.wait(1s);
    // The title screen starts the save afresh while the tutorial stands at its first step.
    maker.player().tour.skip();
    maker.app().cloud.Upload_Allowed = true;
    // The last value, 4321, is the one to look for in the other folder.
    for (int coins = 4317; coins <= 4321; ++coins) maker.values().set("coins", coins);
    maker.platform().system.send(SystemEvent::applicationSuspend);
    maker.wait(1s);

    AppOptions options = test::gameOptions(second);
    // The second game uses the first one's server, so the first must outlive it. Being declared
    // earlier, it is destroyed later.
    options.server = maker.app().builtInServer()->url();
    test::Game player(options);
    player.wait(1s);
    // The fresh folder must not hold the amount already, or finding it after the download would
    // prove nothing.
    EXPECT_NE(player.values().getInt("coins"), 4321);
    App& app = player.app();
    Scope scope;
    // Empty until the callback runs, which tells an answer that never came from one that reported
    // no copy.
    std::optional<bool> stored;
    app.cloud.downloadSettings(scope, app.cfg.productid, app.mgr_plugin.getGCPlayerID(), [&](bool copy) {
        stored = copy;
        // The download itself does not change the running settings. This step takes the fetched
        // copy over.
        app.mgr_settings.loadFromTemp();
    });
    player.wait(1s);
    EXPECT_EQ(stored, true);
    EXPECT_EQ(player.values().getInt("coins"), 4321);
}

TEST(StartUp, ABrokenTableEndsItBeforeTheSaveIsTouched) {
    const test::TempDir dir;
    const test::OwnResources res(dir);
    // The index counts from 0 and the message from 1, so this is the row 2 named below.
    res.edit("dat/stage.jsn", [](Json& stages) { stages[1]["boss"] = "bog_king"; });
    // One readable save and one damaged one. Both must be byte for byte the same afterwards, so
    // not even a repair may happen before the tables are checked.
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
    // After 80 ms nothing may have started, and after 100 ms everything must have, so the start
    // falls in between.
    game.wait(80ms);
    EXPECT_THAT(calls, IsEmpty());
    game.wait(20ms);
    EXPECT_THAT(calls, ElementsAre("init", "initChartboost", "initAdmob", "initHeyzap", "initUMeng"));
}

TEST(Exit, TheSaveIsUploadedFirstButAServerThatHangsIsNotWaitedFor) {
    test::StubServer server;
    server.answer("/ad/", {.body = R"({"list":[]})"});
    for (const bool hangs : {false, true}) {
        // An answer delayed by an hour stands for a server that hangs. The stub serves both rounds
        // and its requests add up, so the newest one is looked at below.
        server.answer("/cloud/sync.php", {.delay = hangs ? 1h : 0h});
        const test::TempDir dir;
        AppOptions options = test::gameOptions(dir);
        options.server = server.url();
        test::Game game(options);
        game.wait(kFrameTime);
        game.app().cloud.Upload_Allowed = true;
        game.values().set("coins", 4321);
        // Closed by hand while the game object still exists, so that its connection can be
        // examined afterwards.
        game.app().close();
        EXPECT_THAT(server.requests().back().body, HasSubstr("4321"));
        // In the hanging round the request is still open when close() has returned, so the save
        // was sent but its answer was not waited for.
        EXPECT_EQ(game.platform().http.busy(), hangs);
    }
}

}  // namespace
}  // namespace bw
