// The town hall on the shipped game, worked by a finger.
#include "playtest/mid_game.h"
#include "playtest/screens.h"
#include "support/game.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

namespace bw {
namespace {

using namespace testing;

// moves() tests the ids in this order and reports them in it, so the ElementsAre expectations on
// its result depend on the order here.
constexpr const char* kMoveButtons[] = {"btnSkillMove", "btnCraftMove", "btnQuestMove", "btnShopMove"};

struct Hall : Test {
    // The constructor only brings the player to the middle of the game. A test can therefore still
    // change stored values before enter() builds the hall from them.
    Hall() { playtest::playToMidGame(game.game()); }

    // Leaves the hall with neither the daily popup nor a pending toast, so that a test's exact
    // matches on popups and toasts see only what its own presses cause. It may be called more than
    // once in a test, as the level test does for each level.
    void enter() {
        playtest::enterScene(game, "scn_hall", Json::object());
        game.untilScene("scn_hall");
        // Once the server's day has come in, the daily bonus greets every visit.
        game.app().mgr_popup.unloadScene("pop_daily");
        game.takeToasts();
    }

    void closePopups() {
        for (const std::string& name : game.popups()) game.app().mgr_popup.unloadScene(name);
    }

    /// The dock's buttons that lead to another hall.
    std::vector<std::string> moves() {
        std::vector<std::string> shown;
        for (const char* id : kMoveButtons) {
            if (game.node(id).isVisible) shown.emplace_back(id);
        }
        return shown;
    }

    // Declared before the game, so the folder exists when the game is built on it and is destroyed
    // only after the game has gone.
    const test::TempDir dir;
    test::Game game{dir};
};

TEST_F(Hall, TheDockLeadsFromHallToHallAndOpensItsDialog) {
    // An empty current_hall has to behave like "skill": the button to the skill hall is the one
    // hidden.
    game.values().set("current_hall", "");
    enter();
    EXPECT_THAT(moves(), ElementsAre("btnCraftMove", "btnQuestMove", "btnShopMove"))
        << "no hall is the skill hall";

    // The rows form a chain, each starting in the hall that the row before it reached.
    // btnSkillMove is hidden at the start, so its row can work only after another row has left the
    // skill hall.
    const struct {
        const char* button;
        const char* hall;
        const char* popup;
    } cases[] = {{"btnShopMove", "shop", "pop_shop"},
                 {"btnQuestMove", "quest", "pop_quest"},
                 {"btnSkillMove", "skill", "pop_skill"}};
    for (const auto& [button, hall, popup] : cases) {
        game.press(button);
        EXPECT_EQ(game.values().getString("current_hall"), hall);
        EXPECT_THAT(game.popups(), ElementsAre(popup)) << hall;
        EXPECT_THAT(moves(), Not(Contains(button)));
        // The next row expects exactly one popup, so this row's dialog must be gone before the
        // next button is pressed.
        closePopups();
    }
}

TEST_F(Hall, TheQuestButtonWithNothingAcceptedAndNothingOfferedOpensTheEmptyList) {
    game.values().set("current_hall", "quest");
    game.values().set("quest_accepted", "");
    game.values().set("quest_pool", "");
    game.values().set("quest_pool_lasttime", game.game().getTimeStamp());  // no new offer for a while
    enter();
    // This asks for more than a hidden button: no node of that id may be found at all.
    EXPECT_FALSE(game.find("btnNewQuest"));
    game.press("btnQuest");
    EXPECT_THAT(game.popups(), ElementsAre("pop_quest"));
}

TEST_F(Hall, EndlessOpensAtLevelFive) {
    // The two levels lie on either side of the limit. At 4 the lock shows and a press brings only
    // the toast; at 5 the lock is gone and the same press opens the dialog. The level is set
    // before enter(), so the hall is entered with it.
    for (const int level : {4, 5}) {
        game.player().level.setLevel(level);
        enter();
        EXPECT_EQ(game.node("sprLocked").isVisible, level < 5);
        game.press("btnEndless");
        if (level < 5) {
            EXPECT_THAT(game.takeToasts(), ElementsAre("tip.low_level"));
            EXPECT_THAT(game.popups(), IsEmpty());
        } else {
            EXPECT_THAT(game.popups(), ElementsAre("pop_endless"));
        }
        closePopups();
    }
}

TEST_F(Hall, EveryDialogThatClosesHealsTheHero) {
    enter();
    game.press("btnBag");
    game.untilPopup("pop_bag");
    // Hurt only once the bag is open, so a full bar afterwards must come from closing the dialog
    // and not from entering the hall or opening the bag.
    game.player().stats.setHP(1);
    game.press("btnClose");
    EXPECT_THAT(game.popups(), IsEmpty());
    EXPECT_EQ(game.player().stats.getHP(), game.player().stats.getMaxHP());
    EXPECT_EQ(game.text("ccbHP"), fmt::format("{0}/{0}", game.player().stats.getMaxHP()));
}

// Each device's game network keeps the best stage that the game submitted, and shows it on its own board.
TEST(HallRanking, ShowsTheBestStageOnTheGameNetworksBoardInTheDevicesLanguage) {
    const struct {
        DeviceKind device;
        const char *locale, *title, *you, *close;
    } cases[] = {{DeviceKind::desktop, "en_US", "Leaderboard", "You", "Close"},
                 {DeviceKind::ios, "zh_CN", "排行榜", "你", "关闭"},
                 {DeviceKind::android, "zh_TW", "排行榜", "你", "關閉"}};
    for (const auto& shown : cases) {
        const char* locale = shown.locale;
        // Device and language are fixed in the options a game is built with, so each case needs
        // its own folder and game, and the Hall fixture with its single game cannot serve here.
        const test::TempDir dir;
        AppOptions options = test::gameOptions(dir, shown.device);
        options.platform.locale = Locale::parse(locale);
        test::Game game(options);
        playtest::playToMidGame(game.game());
        Progress& progress = game.player().progress;
        progress.setStage(1);  // as a battle does when it starts
        // Read after setStage(), so that it includes whatever that call did to the record.
        const std::string best = std::to_string(progress.getBestStage());

        // Looks up the current alert afresh on each call, so the same check serves before and
        // after the restart. With no alert it yields false before touching a field. Row 1 must be
        // both the lit row and the player's own line, with rank "1" and the best stage as text.
        const auto board = [&] {
            const Alert* alert = game.platform().alerts.current();
            return alert && alert->title == shown.title &&
                   alert->buttons == std::vector<std::string>{shown.close} && alert->table.size() == 2 &&
                   alert->litRow == 1 && alert->table[1] == std::vector<std::string>{"1", shown.you, best};
        };
        playtest::enterScene(game, "scn_hall", Json::object());
        game.untilScene("scn_hall");
        game.app().mgr_popup.unloadScene("pop_daily");
        game.press("btnMenu");
        game.press("btnTrophy");
        EXPECT_TRUE(board()) << locale;
        EXPECT_FALSE(game.node("layerMenu").isVisible);
        game.press("alertButton1");
        EXPECT_FALSE(game.platform().alerts.current());

        game.restart();
        // The board is asked for directly, with no stage set since the restart, so the score on it
        // must have been kept from the earlier run.
        game.app().mgr_plugin.showGCLeaderboard(game.app().cfg.gamecenter_leadboard);
        EXPECT_TRUE(board()) << locale << ": the board outlives the run";
    }
}

}  // namespace
}  // namespace bw
