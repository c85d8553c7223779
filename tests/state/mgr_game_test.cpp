/*
 * Runs the whole game through its start, sounds, save upload and test-server probe, with real HTTP
 * exchanges against servers inside the test. The fixtures put their settings into the context, set
 * off a request and run platform frames until the answer has been handled. What counts is then
 * read from outside: the stored cloud copy, the requests received, the message boxes and the
 * sounds played. Settings that a start reads must be in place before start() is called.
 */
#include "server/server.h"
#include "support/game_test.h"
#include "support/stub_server.h"

namespace bw {
namespace {

using MgrGameTest = test::GameTest;

TEST_F(MgrGameTest, AMissingTableEndsTheStartBeforeTheSaveIsTouched) {
    const SaveTable before = ctx.mgr_settings.all();
    // init() is called without start(), so the tables are not there, and the save must come out of
    // the failure unchanged.
    EXPECT_THAT([&] { game.init(); },
                testing::ThrowsMessage<TableError>(testing::HasSubstr("dat/base_properties.jsn")));
    EXPECT_EQ(ctx.mgr_settings.all(), before);
}

TEST_F(MgrGameTest, TheShippedDataStartsAHeroWithIconsAndPlacements) {
    const test::TempDir shipped;
    // The link puts the shipped res under a root of the test's own, so the real data is read from
    // there.
    fs::create_directory_symlink(BRASSWARDEN_RES, shipped / "res");
    test::Started<Context> real(shipped);
    real.mgr_game.init();

    const RecPlayer& hero = real.mgr_game.playerRec;
    EXPECT_GT(hero.stats.getScore(), 0);
    EXPECT_GT(real.mgr_game.icons.getFrameIndex(hero.career.row().icon), 0u);
    EXPECT_EQ(hero.career.getCareerIcon(real.mgr_game.icons, 2)->xScale, 2);
    // An unknown name gives frame 0, which is why the hero's icon has to be above 0 to count as
    // found.
    EXPECT_EQ(real.mgr_game.icons.getFrameIndex("nothing"), 0u);
    EXPECT_NE(real.mgr_plugin.defaultPlacement.android, "");
    EXPECT_THAT(real.errors, testing::IsEmpty());
}

TEST_F(MgrGameTest, AnInstallationDrawsItsSeedOnce) {
    start();
    const double seed = game.values.getInt("random_seed");
    EXPECT_THAT(seed, testing::AllOf(testing::Ge(1), testing::Le(10000)));
    // The second start finds the seed of the first in the save and must not draw another.
    start();
    EXPECT_EQ(game.values.getInt("random_seed"), seed);
}

TEST_F(MgrGameTest, ASoundIsPlayedByNameInItsLatestVersion) {
    // The last version that is filled in wins, even past a gap: town has no v2_fn and still plays
    // its v3_fn.
    tables.audioData = {{.id = "tap", .v1_fn = "swing", .v2_fn = "click"},
                        {.id = "town", .type = AudioType::bgm, .v1_fn = "craft", .v3_fn = "hall"}};
    start();
    EXPECT_THAT(game.audio("tap"), testing::Optional(testing::Ge(MgrAudio::FIRST_SOUND_CHANNEL)));
    // Music gives no channel, just like an unknown name; only the list of sounds below tells the
    // two apart.
    EXPECT_EQ(game.audio("town"), std::nullopt);
    EXPECT_EQ(game.audio("nothing"), std::nullopt);
    EXPECT_THAT(ctx.sounds, testing::ElementsAre("click", "hall"));
    EXPECT_EQ(ctx.mgr_audio.currentMusic(), "hall");
}

class UploadTest : public test::GameTest {
protected:
    UploadTest() {
        // The server member is already built when this body runs, so its address is known before
        // the start.
        ctx.cfg.server = server.url();
        ctx.cfg.productid = "7";
        ctx.cloud.Upload_Allowed = true;
        start();
    }

    /// Whether it came to an answer.
    bool upload() {
        // Two frames are enough for an answer here. An upload that is refused never calls back,
        // and so counts as false.
        bool answered = false;
        game.upload([&answered](const std::string&) { answered = true; });
        platform.frames(2);
        return answered;
    }

    const std::string copyName = "cloud/7_" + ctx.mgr_plugin.getGCPlayerID() + "_settings.jsn";
    SaveTable cloudCopy() const { return decodeSave(readFile(dir / copyName).value()).value(); }

    Server server{{.dataDir = dir / "cloud"}};
};

TEST_F(UploadTest, TheSaveGoesUpWithTheGrantThatWaitedInTheCloud) {
    game.playerRec.purse.setCoins(5);
    ASSERT_TRUE(upload());
    EXPECT_EQ(cloudCopy().at("k_coins"), Value(5));

    // The local save has no grant, so the upload must bring its own coins, 6 and not 1, but carry
    // over the gems that the cloud copy holds.
    dir.write(
        copyName,
        R"({"remote_update": "gems:50", "k_coins": 1, "settings.inited": true, "key": "tablet", "sync_ver": 3})");
    game.playerRec.purse.setCoins(6);
    ASSERT_TRUE(upload());
    EXPECT_EQ(cloudCopy().at("k_coins"), Value(6));
    EXPECT_EQ(cloudCopy().at("remote_update"), Value("gems:50"));
}

TEST_F(UploadTest, OnlyACopyThatIsASaveTakesTheLocalGrantAway) {
    ctx.mgr_settings.set("remote_update", "gems:1");
    // The last two are readable objects with a grant of their own, but without settings.inited
    // they do not pass as a save, so gems:1 stays.
    for (const char* noSave : {"<html>", "{}", R"({"sync_ver": 1, "remote_update": "gems:9"})",
                               R"({"key": "x", "sync_ver": 1, "remote_update": "gems:9"})"}) {
        dir.write(copyName, noSave);
        ASSERT_TRUE(upload());
        EXPECT_EQ(valueIn(cloudCopy(), "remote_update"), Value("gems:1")) << noSave;
    }

    // A real save decides even by what it lacks: it has no remote_update, so the local one goes.
    dir.write(copyName, R"({"settings.inited": true, "key": "tablet", "sync_ver": 0})");
    ASSERT_TRUE(upload());
    EXPECT_FALSE(cloudCopy().contains("remote_update"));
}

TEST_F(UploadTest, NothingGoesUpForAGuestOrBeforeALogin) {
    ctx.cfg.guest = true;
    game.upload();
    EXPECT_FALSE(platform.http.busy());

    // With the guest flag cleared too, the missing login alone must hold the upload back.
    ctx.cfg.guest = ctx.cloud.Upload_Allowed = false;
    EXPECT_FALSE(upload());
    EXPECT_FALSE(isFile(dir / copyName));
}

class TestProbeTest : public test::GameTest {
protected:
    void probe(std::string answer) {
        server.answer("/", {.body = std::move(answer)});
        game.tarnwhistleTest();
        platform.frames(2);
    }

    test::StubServer server;
};

TEST_F(TestProbeTest, OnlyAWebAddressFromANamedServerOpensTheBox) {
    // No test server is set yet, so the probe must not send anything.
    game.tarnwhistleTest();
    EXPECT_FALSE(platform.http.busy());

    ctx.cfg.testServer = server.url();
    ctx.cfg.packageId = "example.game";
    for (const char* answer :
         {R"({"jumpurl": "no pic"})", R"({"jumpurl": "file:///etc"})", "{}", "[1]", "<html>"})
        probe(answer);
    EXPECT_EQ(ctx.mgr_msgbox.count(), 0);

    // Index 4 is the last of the five answers' requests; at() throws if any of them was not sent.
    const test::StubRequest sent = server.requests().at(4);
    EXPECT_EQ(sent.method + sent.path, "POST/Cross/BrasswardenTest");
    EXPECT_EQ(sent.body, R"({"build":"1.0.0.a","bundle":"example.game","language":"English"})");
}

TEST_F(TestProbeTest, TheBoxOpensTheAddressAndQuits) {
    std::string opened;
    const Handle listening = platform.system.urlOpened.listen([&](const std::string& url) { opened = url; });
    ctx.cfg.testServer = server.url();
    probe(R"({"jumpurl": "https://example.org/beta"})");
    platform.run(400ms);
    platform.tap(overlayNode("btnOk"));
    EXPECT_EQ(opened, "https://example.org/beta");
    EXPECT_TRUE(platform.system.isExitRequested());
    EXPECT_EQ(ctx.mgr_msgbox.count(), 1);
}

}  // namespace
}  // namespace bw
