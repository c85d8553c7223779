/*
 * Runs the built programs as processes of their own and judges them from outside, by exit status,
 * printed text and the files they leave behind. Runs that open a window get a virtual desktop and
 * silent sound, and are ended with a TERM signal so that their saving can be checked. The playtest
 * program is fed JSON requests, one a line, through its standard input, and its answers are parsed
 * line by line. Most of the work goes through a small shell script, whose arguments carry the
 * paths.
 */
#include "bake/process.h"
#include "common/core/sptools.h"
#include "platform/sdl/image_file.h"
#include "support/own_resources.h"
#include "support/virtual_desktop.h"

#include <fmt/core.h>

namespace bw {
namespace {

using namespace testing;

// The build supplies the folder as a string literal, which the compiler joins to the name that
// follows.
const std::string kGame = BRASSWARDEN_BIN "/brasswarden";
const std::string kPlaytest = BRASSWARDEN_BIN "/playtest";

/// A game in a real window draws through the machine's GL driver, which is loaded late and keeps thread
/// storage that this compiler's leak checker cannot always walk: now and then its check at the game's end
/// crashes on that storage, and the game fails for it. Leaks are looked for in the runs without a window.
struct InAWindow {
    const test::VirtualDesktop desktop;
    // Programs inherit these variables when they start, so the struct has to exist before the
    // program is run.
    const test::ScopedEnv silent{"SDL_AUDIODRIVER", "dummy"};
    const test::ScopedEnv noLeakCheck{"LSAN_OPTIONS", "detect_leaks=0"};
};

/// The answers of `playtest drive` to these lines.
std::vector<Json> drive(const test::TempDir& dir, const std::string& data, const std::string& requests) {
    // The shell is here for the input redirection. The words after the script become $0, $1 and
    // $2, and in their quotes a path with a space stays whole.
    const auto result = bake::tryProgram({"sh", "-c", R"("$0" drive --data-dir "$1" --seed 5 < "$2")",
                                          kPlaytest, dir / data, dir.write("requests", requests)});
    EXPECT_EQ(result.status, 0) << result.errors;
    std::vector<Json> answers;
    for (const std::string& line : sptools::splitString(result.output, "\n")) {
        // Output that ends in a newline can leave an empty last piece, and parsing an empty string
        // would throw.
        if (!line.empty()) answers.push_back(Json::parse(line));
    }
    return answers;
}

TEST(Programs, BadInputGetsAClearMessage) {
    const test::TempDir dir, empty;
    // Keeps this folder in use for the whole test, which the last case needs to be told that a
    // game is already running.
    const test::Game running(dir);
    // Takes both displays away, so that the case with good arguments fails on the missing display
    // even on a machine that has one.
    const test::ScopedEnv noX("DISPLAY", nullptr), noWayland("WAYLAND_DISPLAY", nullptr);
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{kGame, "--fly"}, "--fly"},
        {{kGame, "--screen", "0x5"}, "720x1280"},
        {{kGame, "--server", "file:///etc"}, "http"},
        {{kGame, "--data-dir", empty / "data"}, "display"},
        {{kPlaytest, "drive", "--res", empty.path()}, "cfgex.jsn"},
        {{kPlaytest, "drive", "--data-dir", dir.write("file", "") / "below"}, "cannot make the folder"},
        {{kPlaytest, "drive", "--data-dir", dir / "data"}, "already running"},
    };
    for (const auto& [command, words] : cases) {
        const auto result = bake::tryProgram(command);
        // Zero would mean that the input was accepted. From 128 up lie, by the shell's convention,
        // deaths by a signal, such as 139 for a segmentation fault: a refusal has to be an orderly
        // exit.
        EXPECT_THAT(result.status, AllOf(Gt(0), Lt(128))) << words;
        EXPECT_THAT(result.errors, HasSubstr(words));
    }
}

TEST(Programs, TheGameOpensItsWindowAndSavesWhenItIsToldToEnd) {
    const test::TempDir dir;
    const InAWindow window;
    // The game runs in the background while xdotool waits up to 60 s for its window; status 99
    // tells that none came. After the TERM, wait hands on the game's own exit status, so a crash
    // while saving fails the test too.
    const char* script = R"("$0" --data-dir "$1" --screen 240x427 & game=$!
                            timeout 60 xdotool search --sync --onlyvisible --name '^Brasswarden$' || exit 99
                            kill -TERM $game && wait $game)";
    const auto result = bake::tryProgram({"sh", "-c", script, kGame, dir / "data"});
    EXPECT_EQ(result.status, 0) << result.errors;
    EXPECT_THAT(dir.read("data/documents/settings.jsn"), HasSubstr("\"launchTimes\":1"));
}

TEST(Programs, AnInstalledGameRunsFromAnyFolderAndHasItsDesktopEntryAndIcon) {
    const test::TempDir prefix, dir;
    const auto installed =
        bake::tryProgram({"cmake", "--install", BRASSWARDEN_BUILD, "--prefix", prefix.path()});
    // Everything below runs or reads the installed files, so a failed install ends the test here.
    ASSERT_EQ(installed.status, 0) << installed.errors;
    const fs::path game = prefix / "bin/brasswarden";
    for (const char* file : {"bin/brasswarden-server", "share/brasswarden/res/dat/stage.jsn",
                             "share/icons/hicolor/64x64/apps/brasswarden.png"}) {
        EXPECT_TRUE(fs::is_regular_file(prefix / file)) << file;
    }
    const std::string entry = prefix.read("share/applications/brasswarden.desktop");
    EXPECT_THAT(entry, AllOf(HasSubstr("Exec=brasswarden\n"), HasSubstr("Icon=brasswarden\n")));

    EXPECT_THAT(bake::tryProgram({game, "--version"}).output, StartsWith("Brasswarden 1.0"));
    EXPECT_THAT(bake::tryProgram({game, "--help"}).output,
                AllOf(HasSubstr("--data-dir"), HasSubstr("--server")));

    // From the root folder, far from the build: it finds its pictures and its server beside itself.
    const InAWindow window;
    const char* script = R"(cd / && "$0" --data-dir "$1" --screen 240x427 & game=$!
                            timeout 60 xdotool search --sync --onlyvisible --name '^Brasswarden$' || exit 99
                            sleep 2; kill -TERM $game && wait $game)";
    const auto played = bake::tryProgram({"sh", "-c", script, game, dir / "data"});
    EXPECT_EQ(played.status, 0) << played.errors;
    // The server's time in the save is the sign that the game reached its server; the script's two
    // seconds before the TERM leave time for that.
    EXPECT_THAT(dir.read("data/documents/settings.jsn"), HasSubstr("\"svr_time\""));
}

TEST(Programs, DriveAnswersEveryLineAndTheSameSeedGivesTheSameSave) {
    const test::TempDir dir;
    // Doubled braces come out of fmt::format as single ones, and the lone pair takes the picture's
    // path. The order matters: the first five requests are good and the other six are bad, each in
    // its own way.
    const std::string requests = fmt::format(R"({{"do":"wait","ms":500}}
{{"do":"set","name":"coins","value":"50"}}
{{"do":"get","name":"svr_time","raw":true}}
{{"do":"shot","file":"{}"}}
{{"do":"state"}}
not json
{{"do":"fly"}}
{{"do":"wait","ms":"long"}}
{{"do":"tap","id":"btnNowhere"}}
{{"do":"until","scene":"scn_nowhere","ms":100}}
{{"do":"answer","button":1}}
)",
                                             (dir / "shot.png").string());
    const auto answers = drive(dir, "a", requests);
    ASSERT_EQ(answers.size(), 11);
    for (std::size_t i = 0; i < answers.size(); ++i) {
        // Answers 0 to 4 must be ok and carry no error, and 5 to 10 the reverse. That all eleven
        // came shows that a bad line, even one that is not JSON, does not end the run.
        EXPECT_EQ(answers[i].at("ok"), i < 5) << answers[i];
        EXPECT_EQ(answers[i].contains("error"), i >= 5);
    }
    // The value was sent as the text "50" and comes back as a number.
    EXPECT_EQ(answers[1].at("value"), 50);
    EXPECT_EQ(answers[2].at("value"), test::kTestStart);
    EXPECT_EQ(loadImage(dir / "shot.png").height, 1280);

    // The same requests and the same fixed seed in another data folder: a save that depended on
    // unseeded chance or on the folder's name would differ here.
    drive(dir, "b", requests);
    EXPECT_EQ(dir.read("a/documents/settings.jsn"), dir.read("b/documents/settings.jsn"));
}

}  // namespace
}  // namespace bw
