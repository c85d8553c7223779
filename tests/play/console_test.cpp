/*
 * Works the developer console from two sides: by its keys, pressing the buttons of pop_console and
 * reading back the lines on its screen, and by its commands, which go straight to runCommand with
 * a terminal that records the answers. The key tests keep one game while the popup closes and
 * opens, which shows what outlives it. The commands run as one session on one game, so an earlier
 * command, such as turning cheats on, decides what a later one may do. What info reports is
 * compared with figures taken from the machine and the platform themselves.
 */
#include "devtools/console_commands.h"
#include "platform/display/capture.h"
#include "platform/display/text.h"
#include "playtest/screens.h"
#include "support/game.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <cmath>

namespace bw {
namespace {

using namespace testing;
using Lines = std::vector<std::string>;

struct ConsoleKeys : Test {
    ConsoleKeys() { open(); }

    // Apart from the constructor so that a test can press btnClose and open the console again on
    // the same game.
    void open() {
        playtest::openPopup(game, "pop_console", Json::object());
        game.settle();
    }

    // Turns text into taps: "ve\n" taps btn_v, btn_e and btn_enter. Capitals and signs go by other
    // button names, so tests press those keys themselves.
    void type(std::string_view characters) {
        for (const char c : characters)
            game.tap(c == ' ' ? "btn_space" : c == '\n' ? "btn_enter" : std::string("btn_") + c, 200ms);
    }

    // The lines in the order of the tree, from the oldest down. The last is the line being typed,
    // between the prompt ">" and the cursor "_".
    Lines screen() {
        Lines lines;
        visitTree(game.node("layerOutput"), [&](Node& node) {
            if (const auto* text = dynamic_cast<Text*>(&node)) lines.push_back(text->text());
        });
        return lines;
    }

    test::TempDir dir;
    test::Game game{dir};
};

TEST_F(ConsoleKeys, TypeACommandOfUpTo32Characters) {
    type("ve");
    // Shift brings up the capital R, the slash is typed and wiped out again, and the second shift
    // goes back before enter. That leaves "veR", which is still answered as the version command,
    // so capitals don't matter. The two wildcards below stand for the lines already there on
    // opening.
    for (const char* key : {"btn_shift", "btn_u_r", "btn_slash", "btn_backspace", "btn_shift", "btn_enter"})
        game.press(key);
    EXPECT_THAT(screen(), ElementsAre(_, _, ">veR", "Version 1.0", ">_"));
    // One more than fits: the 33rd letter is dropped and the first 32 stay.
    type(std::string(33, 'a'));
    EXPECT_EQ(screen().back(), ">" + std::string(32, 'a') + "_");
}

TEST_F(ConsoleKeys, TheTranscriptAndTheHistoryOutliveItButNeverHoldAPassword) {
    game.app().cfg.consolePassword = "cog";
    type("help\nhelp\nhelp\nhelp\n");
    // Four rounds of help would not stop at this number by themselves: 30 is where the screen
    // stays, the line being typed included.
    EXPECT_THAT(screen(), SizeIs(30));
    type("clear\n");
    game.press("btnClose");
    open();
    EXPECT_THAT(screen(), ElementsAre(">_")) << "nothing came after the clear";
    type("cheaton cog\n");
    game.press("btnClose");
    open();
    // The command is echoed without its password, and the echo is still so after the popup has
    // been closed and opened.
    EXPECT_THAT(screen(), ElementsAre(">cheaton", "Cheat mode is turned on.", ">_"));
    // History goes back from the newest command, across both closings. The clear emptied the
    // screen but not the history, the four equal helps follow it, and cheaton comes back without
    // the password.
    for (const char* recalled : {">cheaton_", ">clear_", ">help_"}) {
        game.press("btnHistory");
        EXPECT_EQ(screen().back(), recalled);
    }
}

TEST_F(ConsoleKeys, PrintWhatThePluginSaysAndTheRedPillGivesALevelWithItsNotice) {
    type("adshowreward\n");
    // The plugin's answer arrives a little after the command, so it needs time before the screen
    // is read.
    game.wait(300ms);
    EXPECT_THAT(screen(), ElementsAre(_, _, ">adshowreward", "HZCompleted", ">_"));

    const int level = game.player().level.getLevel();
    type("takeredpill\n");
    game.settle();
    EXPECT_EQ(game.player().level.getLevel(), level + 1);
    // The notice opens on top, and the console stays open beneath it.
    EXPECT_THAT(game.popups(), ElementsAre("pop_console", "pop_levelup"));
}

// Collects an answer in one string with '|' after each line, so a test can pin a whole line by its
// ends, as in "|maxTextureSize:16384|".
struct Recorder final : Terminal {
    void print(const std::string& line) override { said += line + '|'; }
    void clearScreen() override {}
    std::string said;
};

TEST(ConsoleCommands, AnswerAndAct) {
    const test::TempDir dir;
    test::Game game(dir);
    // Each command gets a fresh Recorder, so a reply never holds the words of the one before.
    const auto run = [&](const std::string& command) {
        Recorder terminal;
        runCommand(game.app(), terminal, command);
        return terminal.said;
    };
    // Run before the test sets a password: until then neither a missing word, a blank nor "nil"
    // turns the cheats on.
    for (const char* attempt : {"cheaton", "cheaton ", "cheaton nil"})
        EXPECT_EQ(run(attempt), "Password is invalid.|");
    game.app().cfg.consolePassword = "cog";
    game.player().purse.setCoins(0);
    const double tin = game.player().bag.getItemCountFromBag("card_metal_1");

    // The order is part of the test: the same kind of cheat is refused, then works after CHEATON
    // COG, and is refused again after cheatoff. Commands and password match in any case. "roll 1"
    // has just one possible result, which makes its answer certain, and 0, a fraction and a number
    // too large for an int are all turned down.
    const std::pair<const char*, const char*> session[] = {
        {"", "Nothing was changed."},
        {"Fly  away", "\"Fly  away\" is not recognized"},
        {"roll 1", "You rolled 1|"},
        {"roll 0", "Params are not"},
        {"roll 2.5", "Params are not"},
        {"roll 1e99", "Params are not"},
        {"cfg-umeng", "AppKey: not set|"},
        {"cfg-yomob", "Yomob_Scene_coin: set|"},
        {"info", "targetAppStore:default|"},
        {"lang", "Locale ID: en_US|"},
        {"time", "2026"},
        {"debug on", "debug on|"},
        {"digahole", "You digged 1000 coins"},
        {"cheat gold 5", "not available"},
        {"CHEATON COG", "turned on"},
        {"cheat gold x", "Params are not"},
        {"CHEAT GOLD 10", "You got 10 golds.|You are evil.|"},
        {"cheat iron 3", "You got 3 irons."},
        {"cheat bag 1", "You got 1 bags."},
        {"cheat god 1", "god now"},
        {"cheat moon 1", "Params are not"},
        {"cheatoff", "turned off"},
        {"cheat exp 5", "not available"},
    };
    for (const auto& [command, reply] : session) EXPECT_THAT(run(command), HasSubstr(reply)) << command;
    // From 0, digahole adds 1000 and CHEAT GOLD 10 adds 10. The two refused cheats and the one
    // with "x" add nothing.
    EXPECT_EQ(game.player().purse.getCoins(), 1010);
    EXPECT_EQ(game.player().bag.getItemCountFromBag("card_metal_1"), tin + 3);
    EXPECT_TRUE(game.player().bag.getBag(2));
    EXPECT_TRUE(game.app().DEBUG_SWITCH);
}

TEST(ConsoleCommands, InfoTellsTheTruthOfThisMachineWithAndWithoutAWindow) {
    const test::TempDir dir;
    test::Game game(dir);
    Platform& platform = game.platform();
    const auto info = [&] {
        Recorder terminal;
        runCommand(game.app(), terminal, "info");
        return terminal.said;
    };
    // One byte is kept back from gethostname, so the zeroed array still ends the name if it was
    // cut short.
    std::array<char, 256> host{};
    ASSERT_EQ(gethostname(host.data(), host.size() - 1), 0);
    platform.stage.scenes().add<Text>(platform.fonts, "Brass");
    captureScreen(platform.stage, {240, 427});  // which draws the characters into the atlas
    const std::size_t inMemory = platform.textures.bytesHeld() + platform.fonts.atlas.bytesHeld();
    // Makes sure that the atlas really adds to the sum; otherwise a report that forgot it would
    // pass.
    ASSERT_GT(platform.fonts.atlas.bytesHeld(), 0u);

    const std::string alone = info();
    EXPECT_THAT(alone, HasSubstr(fmt::format("|name:{}|", host.data())));
    EXPECT_THAT(alone, HasSubstr("|maxTextureSize:no limit, drawn in memory|"));
    // Megabytes are cut to two places, not rounded.
    EXPECT_THAT(alone, HasSubstr(fmt::format("|textureMemoryUsed:{}MB|",
                                             numberText(std::floor(inMemory / 1048576.0 * 100) / 100))));
    EXPECT_THAT(alone, ContainsRegex("\\|version:SDL [0-9]+\\.[0-9]+\\.[0-9]+\\|$"));

    // Stands in for a window's renderer, whose report now replaces the platform's own count.
    // 3,301,000 bytes are 3.148 MB, so cutting gives 3.14 where rounding would give 3.15.
    platform.renderer = [] { return RendererReport{16384, 3'301'000}; };
    EXPECT_THAT(info(), AllOf(HasSubstr("|maxTextureSize:16384|"), HasSubstr("|textureMemoryUsed:3.14MB|")));
}

}  // namespace
}  // namespace bw
