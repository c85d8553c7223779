/*
 * Follows the ways from the splash to the hall: as a guest or through a server login, with or
 * without the opening film, and with cloud copies that are refused, late, newer or carry grants.
 * toTitle comes first and login after it, since login presses the title's play button. The fixed
 * player id goes into the game's options and into the name of the server's file, so a test can
 * plant a copy before login and read it afterwards. A second Game on the same TempDir is a later
 * start of one device; another TempDir is another device.
 */
#include "common/core/asprite.h"
#include "playtest/mid_game.h"
#include "server/server.h"
#include "support/game.h"
#include "support/own_resources.h"
#include "support/save_count.h"
#include "support/stub_server.h"
#include "town/front/remote_grants.h"

#include <nlohmann/json.hpp>

#include <sys/resource.h>

#include <csignal>

namespace bw {
namespace {

using namespace testing;

// Used both as the platform's player id and in the server's file name, 1_P-4471_settings.jsn. The
// two have to agree, or a planted copy is never found.
constexpr char kPlayer[] = "P-4471";

/// The routes here are a player's who is past the keeper's tutorial, which is tried on its own.
void toTitle(test::Game& game) {
    // The splash moves on by itself, so this only waits. Tests that need an unfinished tutorial
    // must set tour_step after this call, because the skip here would overwrite it.
    game.untilScene("scn_mainmenu");
    game.player().tour.skip();
    game.settle();
}

/// From the title, through the login dialog, by the button of that id.
void login(test::Game& game, std::string_view choice) {
    // Returning does not mean that a new scene has been reached: a choice may lead to the opening,
    // the hall or an alert, or just close the dialog. Callers wait for what they expect.
    game.press("btnPlay");
    game.untilPopup("pop_login");
    game.press(choice);
    game.settle();
}

// Finds the lettering by its type, as the first animated sprite under layerTitle. The reference
// belongs to the title scene and must not be kept once that scene is left. A missing sprite
// throws, so the test fails with a reason.
const AnimatedSprite& titleLettering(test::Game& game) {
    const auto& children = static_cast<Group&>(game.node("layerTitle")).children();
    for (const auto& child : children) {
        if (const auto* sprite = dynamic_cast<const AnimatedSprite*>(child.get())) return *sprite;
    }
    throw std::logic_error("the title has no lettering");
}

AppOptions optionsFor(const test::TempDir& dir, const std::string& server,
                      DeviceKind device = DeviceKind::ios) {
    // Starts from the common test options and changes only the server and the player, so the save
    // still lives under dir.
    AppOptions options = test::gameOptions(dir, device);
    options.server = server;
    options.platform.playerId = kPlayer;
    return options;
}

TEST(Splash, EntersTheTitleByItselfAndTheTitleLettersTheGamesNameInItsLanguage) {
    for (const auto& [locale, lettering] :
         {std::pair{"en", ""}, {"zh_CN", "_zh"}, {"zh_TW", "_zh-Hant_CN"}}) {
        const test::TempDir dir;
        AppOptions options = test::gameOptions(dir);
        options.platform.locale = Locale::parse(locale);
        test::Game game(options);
        // The two waits bracket the change: still the splash at 1.5 seconds, the title by 1.7.
        game.wait(1500ms);
        EXPECT_EQ(game.scene(), "scn_splash");
        game.wait(200ms);
        EXPECT_EQ(game.scene(), "scn_mainmenu");

        toTitle(game);
        // The lettering plays "title" once and then passes to "title_idle", each with the suffix
        // of the language, so for zh_CN it goes from title_zh to title_idle_zh.
        EXPECT_EQ(titleLettering(game).currentAniName(), std::string("title") + lettering);
        game.wait(1s);
        EXPECT_EQ(titleLettering(game).currentAniName(), std::string("title_idle") + lettering);
    }
}

TEST(FrontEnd, AGuestSeesTheOpeningOnceAndThenGoesStraightToTheHall) {
    const test::TempDir dir;
    test::Game game(dir, DeviceKind::ios);
    toTitle(game);
    // Closing the dialog has to be harmless, and the same dialog opens again for the real login
    // below.
    login(game, "btnClose");
    EXPECT_EQ(game.scene(), "scn_mainmenu");
    EXPECT_THAT(game.popups(), IsEmpty());

    login(game, "btnGuest");
    game.untilScene("scn_opening");
    EXPECT_TRUE(game.app().cfg.guest);
    game.wait(3s);
    EXPECT_EQ(game.obstacleTo("btnSkip"), "") << "the skip button shows over the film";
    game.press("btnSkip");
    game.untilScene("scn_hall");
    EXPECT_TRUE(game.values().getBool("opening"));

    // The opening flag was set by the first visit. After the restart the same button leads past
    // the film, which shows that the flag was saved.
    game.restart(test::Game::Ending::closed, 20);
    toTitle(game);
    login(game, "btnGuest");
    game.untilScene("scn_hall");
}

TEST(FrontEnd, TheOpeningGoesOnToTheHallWhenItsFilmEnds) {
    const test::TempDir dir;
    test::Game game(dir, DeviceKind::android);
    toTitle(game);
    // A mark on the record, to show that running through the film does not start the save over.
    game.values().set("coins", 777);
    login(game, "btnGuest");
    game.untilScene("scn_opening");
    // Nothing is pressed here; the longer limit leaves the film time to end by itself.
    game.untilScene("scn_hall", 30s);
    EXPECT_TRUE(game.values().getBool("opening"));
    EXPECT_EQ(game.values().getInt("coins"), 777);
}

TEST(FrontEnd, TheRouteWeighsTheOpeningTheIdleMinutesTheTutorialAndTheLogin) {
    // One row is one start. With minutesAway at 0 no suspend time is written at all, which differs
    // from having been away for a short while.
    struct Case {
        bool opening;
        int minutesAway;
        bool tutorialDone;
        const char* button;
        const char* scene;
    };
    // The rows rank the conditions. An unseen opening wins even after 30 minutes away, and an
    // unfinished tutorial leads to the hall even after 5. The login also shifts the idle limit:
    // one minute away sends a guest to scn_suspend, but btnGC still goes to the hall and needs the
    // two-minute row.
    for (const Case& road :
         {Case{false, 30, true, "btnGuest", "scn_opening"}, Case{true, 1, true, "btnGuest", "scn_suspend"},
          Case{true, 0, true, "btnGuest", "scn_hall"}, Case{true, 5, false, "btnGuest", "scn_hall"},
          Case{true, 1, true, "btnGC", "scn_hall"}, Case{true, 2, true, "btnGC", "scn_suspend"},
          Case{true, 5, false, "btnGC", "scn_hall"}, Case{false, 30, true, "btnGC", "scn_opening"}}) {
        SCOPED_TRACE(testing::Message() << road.button << " after " << road.minutesAway << " minutes");
        const test::TempDir dir;
        test::Game game(dir, DeviceKind::ios);
        toTitle(game);
        game.values().set("opening", road.opening);
        game.values().set("level", 5);
        // Has to follow toTitle, which has just skipped the tutorial; here the row decides whether
        // it counts as finished.
        game.values().set("tour_step", road.tutorialDone ? 99 : 0);
        // The extra 5 seconds put the time clearly past the whole minute, so time spent on the way
        // cannot blur the case: 1 minute becomes 65 seconds, 2 become 125.
        if (road.minutesAway)
            game.values().set("last_suspend_time", game.game().getTimeStamp() - road.minutesAway * 60 - 5);
        login(game, road.button);
        game.untilScene(road.scene);
        // Whoever logs in has done with the tutorial.
        EXPECT_EQ(game.player().tour.isFinished(),
                  road.tutorialDone || std::string_view(road.button) == "btnGC");
    }
}

TEST(FrontEnd, ASaveMadeAfterLoginIsFoundOnAnotherDeviceThroughTheSameServer) {
    // If the server is down as the phone closes, the phone keeps the save and sends it at its next login.
    for (const bool downAtClose : {false, true}) {
        SCOPED_TRACE(downAtClose ? "down at the close" : "up");
        const test::TempDir serverDir, first, second;
        // Held in an optional so that the test can stop the server in the middle and start another
        // over the same saves. The port is noted because the phone's address has to stay the same.
        std::optional<Server> server(std::in_place, ServerOptions{.dataDir = serverDir / "saves"});
        const int port = server->port();
        const std::string url = server->url();
        {
            // The block ends the phone's game before another one opens the same directory.
            test::Game phone(optionsFor(first, url));
            toTitle(phone);
            login(phone, "btnGC");
            phone.untilScene("scn_opening");
            const fs::path copy = fs::path("saves") / (std::string("1_") + kPlayer + "_settings.jsn");
            // A copy that cannot be decoded becomes an empty table here, so the expectation judges
            // it and no empty optional is read.
            EXPECT_TRUE(isSentSave(decodeSave(serverDir.read(copy)).value_or(SaveTable())))
                << "a brand-new game's first upload is taken as a save of this game";
            phone.press("btnSkip");
            phone.untilScene("scn_hall");
            phone.untilPopup("pop_daily");
            // The daily reward may come as coins or gems, so both go into one number that rises
            // with either: 200 coins and 3 gems make 3200.
            const double unclaimed = phone.values().getInt("coins") + 1000 * phone.values().getInt("gems");
            phone.press("btnClaim");
            EXPECT_GT(phone.values().getInt("coins") + 1000 * phone.values().getInt("gems"), unclaimed);
            phone.values().set("level", 7);
            // The server goes after level 7 is set and before the close, so the upload at closing
            // fails and only the phone has the new level.
            if (downAtClose) server.reset();
            phone.app().close();
            phone.errors.clear();
        }
        if (downAtClose) {
            // The same port and directory bring back the server with its older copy. This login
            // has to send the phone's save up, or the tablet below would not find level 7.
            server.emplace(ServerOptions{.dataDir = serverDir / "saves", .port = port});
            test::Game phone(optionsFor(first, url));
            toTitle(phone);
            login(phone, "btnGC");
            phone.untilScene("scn_hall");
            EXPECT_EQ(phone.values().getInt("level"), 7) << "the older copy in the cloud does not win";
            phone.app().close();
        }
        double coins = 0, gems = 0, maxHp = 0;
        {
            // The expected numbers are read from the first device's disk, since the daily reward
            // changed them during the run.
            test::Game firstAgain(optionsFor(first, ""));
            coins = firstAgain.values().getInt("coins"), gems = firstAgain.values().getInt("gems");
            maxHp = firstAgain.player().stats.getMaxHP();
        }

        test::Game tablet(optionsFor(second, url));
        toTitle(tablet);
        // Taken before the login, while the tablet still has a new hero. The later check that it
        // differs from the phone's value gives the last comparison its force: equal values would
        // pass even if the stats were never read again.
        const double freshMaxHp = tablet.player().stats.getMaxHP();
        login(tablet, "btnGC");
        tablet.untilScene("scn_hall");
        EXPECT_THAT(tablet.takeToasts(), Contains("tip.gamecenter_logged"));
        EXPECT_EQ(tablet.values().getInt("coins"), coins);
        EXPECT_EQ(tablet.values().getInt("gems"), gems);
        EXPECT_EQ(tablet.values().getInt("level"), 7);
        EXPECT_TRUE(tablet.values().getBool("opening"));
        EXPECT_NE(freshMaxHp, maxHp);
        EXPECT_EQ(tablet.player().stats.getMaxHP(), maxHp) << "the record reads the copy afresh";
        EXPECT_EQ(tablet.app().mgr_settings.getStr("gameCenterID"), kPlayer);
    }
}

TEST(FrontEnd, AServerThatIsDownOrFailingLeavesTheTitleAndTheSaveAsTheyWere) {
    test::StubServer failing;
    failing.answer("/", {.status = 500, .body = "out of order"});
    // One address where nothing answers and one that answers with status 500. Both have to end in
    // the same alert, with the title still showing.
    for (const std::string& url : {test::kDeadUrl, failing.url()}) {
        SCOPED_TRACE(url);
        const test::TempDir dir;
        {
            test::Game game(optionsFor(dir, url));
            toTitle(game);
            game.values().set("opening", true);
            game.values().set("coins", 4321);
            login(game, "btnGC");
            // Asserted and not just expected, because the next line dereferences the alert.
            ASSERT_TRUE(game.platform().alerts.current());
            EXPECT_EQ(game.platform().alerts.current()->title, "Network Error");
            EXPECT_EQ(game.scene(), "scn_mainmenu");
            game.platform().alerts.answer(1);

            login(game, "btnGuest");
            game.untilScene("scn_hall");
            game.errors.clear();  // the remote configuration could not be fetched either
            game.app().close();
        }
        // A new game on the same directory shows that the coins and the flag reached the disk and
        // not only the memory.
        test::Game again(optionsFor(dir, url));
        EXPECT_EQ(again.values().getInt("coins"), 4321);
        EXPECT_TRUE(again.values().getBool("opening"));
        again.errors.clear();
    }
    // After a login that failed, playing on as a guest must not upload anything. The requests
    // recorded here come from the round with the failing server.
    for (const test::StubRequest& request : failing.requests()) EXPECT_NE(request.path, "/cloud/sync.php");
}

TEST(FrontEnd, ACloudCopyThatIsNoSaveIsRefusedAndTheHeroStaysAsHeWas) {
    const test::TempDir serverDir;
    Server server({.dataDir = serverDir / "saves"});
    const fs::path copy = fs::path("saves") / (std::string("1_") + kPlayer + "_settings.jsn");
    // From an empty object and null fields through text that is no JSON to copies with a key and a
    // huge version. The last two would win by sync_ver alone, but lack the settings.inited that
    // the accepted copies in the other tests carry.
    for (const std::string noSave :
         {"{}", R"({"sync_ver": 1e15})", R"({"key": null, "sync_ver": null})", "<html>",
          R"({"key": "x", "sync_ver": 1e15})", R"({"key": "x", "sync_ver": 1e15, "coins": 99})"}) {
        SCOPED_TRACE(noSave);
        serverDir.write(copy, noSave);
        const test::TempDir dir;
        test::Game game(optionsFor(dir, server.url()));
        toTitle(game);
        game.values().set("opening", true);
        game.values().set("coins", 5000);
        login(game, "btnGC");
        ASSERT_TRUE(game.platform().alerts.current());
        EXPECT_EQ(game.platform().alerts.current()->title, "Network Error");
        EXPECT_FALSE(game.platform().alerts.isActivityIndicatorOn());
        EXPECT_EQ(game.scene(), "scn_mainmenu");
        EXPECT_EQ(game.app().mgr_settings.getStr("gameCenterID"), "");
        // This has to stay false through the guest's play and the close below, so that the
        // server's file is the same text at the end.
        EXPECT_FALSE(game.app().cloud.Upload_Allowed);
        game.platform().alerts.answer(1);

        login(game, "btnGuest");
        game.untilScene("scn_hall");
        EXPECT_EQ(game.values().getInt("coins"), 5000);
        game.app().close();
        EXPECT_EQ(serverDir.read(copy), noSave) << "nothing went up over it";
        // Exactly one message is expected, so a second complaint from the same bad copy would fail
        // the test.
        EXPECT_THAT(game.errors, ElementsAre(HasSubstr("cannot read the cloud copy")));
        game.errors.clear();
    }
}

TEST(FrontEnd, ANewerCloudCopyIsHeldToWhatPlayCanMakeAndTheSaveThatItReplacesIsKept) {
    const test::TempDir serverDir, dir;
    Server server({.dataDir = serverDir / "saves"});
    // The high sync_ver makes this copy win over the local save. Its coins and level lie below
    // what a record may hold, so taking it has to raise them to 0 and 1 and log each change.
    serverDir.write(
        fs::path("saves") / (std::string("1_") + kPlayer + "_settings.jsn"),
        R"({"settings.inited": true, "key": "tablet", "sync_ver": 1e6, "coins": -999999, "level": -3, "opening": true})");
    test::Game game(optionsFor(dir, server.url()));
    toTitle(game);
    game.values().set("opening", true);
    game.values().set("coins", 5000);
    login(game, "btnGC");
    game.untilScene("scn_hall");
    EXPECT_EQ(game.values().getInt("coins"), 0);
    EXPECT_EQ(game.player().level.getLevel(), 1);
    EXPECT_EQ(game.values().getInt("level"), 1);
    EXPECT_THAT(game.errors,
                ElementsAre(HasSubstr("coins: -999999 is now 0"), HasSubstr("level: -3 is now 1")));
    game.errors.clear();

    // The save that lost is kept in a file of its own, under the name that beforeCloud gives, and
    // still has the 5000 coins from before the login.
    const auto kept = decodeSave(dir.read(fs::path("data/documents") / MgrSettings::beforeCloud(1)));
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->at("coins"), Value(5000));
}

TEST(FrontEnd, ACopyThatWouldReplaceASaveThatCannotBeKeptIsNotTakenAndThePlayerIsTold) {
    const test::TempDir serverDir, dir;
    Server server({.dataDir = serverDir / "saves"});
    const fs::path copy = fs::path("saves") / (std::string("1_") + kPlayer + "_settings.jsn");
    const std::string newer =
        R"({"settings.inited": true, "key": "tablet", "sync_ver": 1e6, "coins": 1, "opening": true})";
    serverDir.write(copy, newer);
    {
        test::Game game(optionsFor(dir, server.url()));
        toTitle(game);
        game.values().set("opening", true);
        game.values().set("coins", 5000);

        // Room for the copy as it comes, and none for the save.
        rlimit normal{};
        getrlimit(RLIMIT_FSIZE, &normal);
        // Only the soft limit is lowered. The hard limit stays as it was, because an ordinary
        // process could not raise it again.
        const rlimit full{1024, normal.rlim_max};
        ASSERT_LT(newer.size(), full.rlim_cur);
        // By default, writing past the limit raises SIGXFSZ, which ends the process. When ignored,
        // the write fails with "File too large", the text the alert has to show. It is set before
        // the limit drops and put back after the limit is lifted.
        const auto handler = signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &full);
        login(game, "btnGC");
        // Lifted right after the login, since the limit holds for the whole process and would also
        // stop the later saves that this test needs.
        setrlimit(RLIMIT_FSIZE, &normal);
        signal(SIGXFSZ, handler);

        const Alert* alert = game.platform().alerts.current();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->title, "Network Error");
        EXPECT_THAT(alert->message, HasSubstr("cannot be kept: File too large"));
        EXPECT_EQ(game.scene(), "scn_mainmenu");
        EXPECT_EQ(game.values().getInt("coins"), 5000);
        EXPECT_FALSE(game.app().cloud.Upload_Allowed);
        EXPECT_THAT(game.errors, Contains(HasSubstr("the cloud copy is not taken")));
        game.errors.clear();
        game.platform().alerts.answer(1);

        login(game, "btnGuest");
        game.untilScene("scn_hall");
        game.app().close();
    }
    EXPECT_EQ(serverDir.read(copy), newer) << "nothing went up over it";
    // The refusal has to leave the disk as it was too, so a new start finds 5000 and not the
    // copy's 1.
    test::Game again(optionsFor(dir, ""));
    EXPECT_EQ(again.values().getInt("coins"), 5000);
}

TEST(FrontEnd, AServerThatHangsHoldsUpNeitherTheTitleNorTheWayIntoTheHall) {
    test::StubServer hanging;
    hanging.answer("/", {.delay = 1h});
    const test::TempDir dir;
    AppOptions options = optionsFor(dir, hanging.url());
    options.platform.virtualStart.reset();  // on the real clock, where a frame never waits for the network
    test::Game game(options);
    toTitle(game);
    game.values().set("opening", true);
    login(game, "btnGuest");
    game.untilScene("scn_hall");
    game.wait(2s);
    // With an hour's delay the request is still open after the hall has been reached, so the way
    // there cannot have waited for it.
    EXPECT_TRUE(game.platform().http.busy()) << "the server has not answered yet";
    // Without this the test would also pass if the game had never asked the server for anything.
    EXPECT_THAT(hanging.requests(), Not(IsEmpty()));
}

TEST(FrontEnd, TheMakersGrantsInTheCloudCopyAreAppliedOnceAndSentBack) {
    const test::TempDir serverDir, dir;
    Server server({.dataDir = serverDir / "saves"});
    fs::create_directories(serverDir / "saves");
    const std::string copyName = std::string("1_") + kPlayer + "_settings.jsn";
    // The copy carries four grants between bars: gems go from 10 to 60, current_hall is replaced
    // by shop, nosuch names nothing the test expects to change, and coins:lots leaves 120.
    serverDir.write(
        fs::path("saves") / copyName,
        R"({"settings.inited": true, "key": "tablet", "sync_ver": 0, "remote_update": "gems:50|current_hall:shop|nosuch:3|coins:lots|"})");

    test::Game game(optionsFor(dir, server.url()));
    toTitle(game);
    game.values().set("opening", true);
    game.values().set("gems", 10);
    game.values().set("coins", 120);
    login(game, "btnGC");
    game.untilScene("scn_hall");
    EXPECT_EQ(game.values().getInt("gems"), 60);
    EXPECT_EQ(game.values().getString("current_hall"), "shop");
    EXPECT_EQ(game.values().getInt("coins"), 120) << "a grant that is no number leaves a number alone";
    EXPECT_FALSE(game.app().mgr_settings.find("remote_update"));

    // The copy sent back has the new total and no remote_update, so another login finds nothing to
    // apply a second time.
    const Json sent = Json::parse(serverDir.read(fs::path("saves") / copyName));
    EXPECT_EQ(sent["gems"], 60);
    EXPECT_FALSE(sent.contains("remote_update"));
}

TEST(FrontEnd, GrantsAndTheirClearingReachTheDiskAsOne) {
    const test::TempDir dir;
    test::Game game(dir);
    game.wait(kFrameTime);
    game.app().mgr_settings.set("remote_update", "gems:5|coins:7|current_hall:craft");
    // Three grants and the clearing of the list make one save. If they were saved apart, a stop in
    // between could leave grants applied and still listed, and the next start would give them
    // again.
    EXPECT_EQ(test::savesDuring(dir, [&] { applyRemoteGrants(game.game(), game.app().mgr_settings); }), 1);
    EXPECT_EQ(game.values().getString("current_hall"), "craft");
}

TEST(FrontEnd, AGrantIsHeldToTheBoundsOfTheSaveAsItIsAppliedAndTheNextStartFindsItSo) {
    const test::TempDir dir;
    test::Game game(dir);
    game.wait(kFrameTime);
    // The top level is taken from the game's table and not written out, so the level row still
    // holds when the table grows.
    const double levels = game.game().tables().dataModelData.size();
    const struct {
        const char* name;
        double before;
        const char* grant;
        double after;
        // True where the sum leaves the bounds and is pulled back, which has to be logged.
        // coins:-40 takes 100 to 60 and is no such case.
        bool held;
    } cases[] = {{"coins", 100, "coins:-500", 0, true},    {"coins", 100, "coins:-40", 60, false},
                 {"gems", 10, "gems:-50", 0, true},        {"gems", 10, "gems:50|gems:-70", 0, true},
                 {"level", 3, "level:1000", levels, true}, {"stage", 4, "stage:-10", 1, true}};
    for (const auto& [name, before, grant, after, held] : cases) {
        SCOPED_TRACE(grant);
        game.values().set(name, before);
        game.app().mgr_settings.set("remote_update", grant);
        applyRemoteGrants(game.game(), game.app().mgr_settings);
        EXPECT_EQ(game.values().getInt(name), after);
        // The log says what was held, and names the grant.
        EXPECT_THAT(game.errors, Each(AllOf(HasSubstr("the grant"), HasSubstr(name))));
        EXPECT_EQ(game.errors.size(), held ? 1U : 0U);
        game.errors.clear();
        // The errors were cleared just before, so a complaint raised by this start would be
        // counted in the next round and fail it.
        game.restart();
        EXPECT_EQ(game.values().getInt(name), after) << "after a new start";
    }
}

TEST(FrontEnd, AStackThatAGrantPutsInTheBagCountsWithThoseOfTheSameThingOnItsOtherPages) {
    const test::TempDir dir;
    test::Game game(dir);
    game.wait(kFrameTime);
    // The first page already has 1000000000 of the card. The stack granted to the second page is
    // therefore not kept: bag2 reads ":0", while bag1 is unchanged.
    game.values().set("bag1", "card_metal_1:1000000000|");
    game.app().mgr_settings.set("remote_update", "bag2:card_metal_1|gems:5");
    applyRemoteGrants(game.game(), game.app().mgr_settings);
    EXPECT_EQ(game.values().getString("bag2"), ":0");
    EXPECT_THAT(game.errors, ElementsAre(AllOf(HasSubstr("the grant"), HasSubstr("bag2"))));
    game.errors.clear();
    game.restart();
    EXPECT_THAT(game.errors, IsEmpty()) << "the next start finds the bag as the grant left it";
    EXPECT_EQ(game.values().getString("bag1"), "card_metal_1:1000000000|");
}

TEST(FrontEnd, ADownloadThatEndsAfterTheTitleWasLeftChangesNothing) {
    const test::TempDir serverDir, dir;
    Server server({.dataDir = serverDir / "saves"});
    fs::create_directories(serverDir / "saves");
    serverDir.write(
        fs::path("saves") / (std::string("1_") + kPlayer + "_settings.jsn"),
        R"({"settings.inited": true, "key": "tablet", "sync_ver": 900, "coins": 999999, "opening": true})");
    test::Game game(optionsFor(dir, server.url()));
    toTitle(game);
    game.values().set("coins", 5);
    game.values().set("opening", true);

    // The player leaves just as the download is asked for.
    Scope leaving;
    leaving += game.app().mgr_plugin.plugin()->called.listen(
        [&](std::string_view function, const NativePlugin::Args&) {
            // Leaves the title from inside the call for the player's id, in the middle of the
            // login. The scene is checked so that a later call from elsewhere does not send the
            // game to the hall again.
            if (function == "getGCPlayerID" && game.scene() == "scn_mainmenu")
                game.platform().scenes.gotoScene("scn_hall");
        });
    login(game, "btnGC");
    game.settle();
    EXPECT_EQ(game.scene(), "scn_hall");
    // The copy on the server has a higher version and 999999 coins, so a download still applied
    // after the title was left would show here.
    EXPECT_EQ(game.values().getInt("coins"), 5);
    EXPECT_FALSE(game.platform().alerts.current());
}

TEST(FrontEnd, AnOpeningWhoseFilmFailsSaysSoAndCanStillBeSkipped) {
    const test::TempDir dir;
    const test::OwnResources res(dir);
    // The film is taken away before the game is built from these resources.
    res.remove("video/opening.mp4");
    AppOptions options = res.options();
    options.platform.device = DeviceKind::android;
    test::Game game(options);
    toTitle(game);
    login(game, "btnGuest");
    game.untilScene("scn_opening");
    ASSERT_TRUE(game.platform().alerts.current());
    EXPECT_EQ(game.platform().alerts.current()->title, "Error!");
    game.platform().alerts.answer(1);
    game.wait(1s);
    // A film that fails does not count as one that has ended: once the alert is answered the scene
    // stays, and only the skip button leads on.
    EXPECT_EQ(game.scene(), "scn_opening");
    game.press("btnSkip");
    game.untilScene("scn_hall");
    game.errors.clear();
}

TEST(Ending, GoesOnToTheTitleAfterItsFilmAndAfterAFilmThatFails) {
    for (const bool broken : {false, true}) {
        const test::TempDir dir;
        const test::OwnResources res(dir);
        if (broken) res.remove("video/gameover.mp4");
        AppOptions options = res.options();
        options.platform.device = DeviceKind::ios;
        test::Game game(options);
        toTitle(game);
        game.platform().scenes.gotoScene("scn_gameover", {SceneEffect::fade, 300ms});
        // These checks need a film that is running: it cannot be skipped and is still playing
        // after 15 seconds. Without a film the scene leads to the title by itself.
        if (!broken) {
            game.untilScene("scn_gameover");
            EXPECT_FALSE(game.node("btnSkip").isVisible);
            game.wait(15s);
            EXPECT_EQ(game.scene(), "scn_gameover");
        }
        game.untilScene("scn_mainmenu", 30s);
        // The test never sets this flag, so it has to come from the run itself, whether or not the
        // film could be played.
        EXPECT_TRUE(game.values().getBool("opening"));
        // Compares both ways at once: an alert has to be there after the broken film and must not
        // be there after the good one.
        EXPECT_EQ(game.platform().alerts.current() != nullptr, broken);
        if (broken) {
            EXPECT_EQ(game.platform().alerts.current()->title, "Error!");
        }
        game.errors.clear();
    }
}

}  // namespace
}  // namespace bw
