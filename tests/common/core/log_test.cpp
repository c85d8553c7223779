/*
 * Runs the log, the guarded call and the memory check against a core started in a temporary
 * folder, and compares what they print or store. Settings go into the folder's config before the
 * core starts, since the switches are read from there. Console lines and errors are then taken
 * from lists that the test core collects, while log files are read back from the folder. Time is
 * the platform's own and moves when a test runs it.
 */
#include "common/core/memory_check.h"
#include "common/core/sptools.h"
#include "support/test_core.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

namespace bw {
namespace {

using namespace testing;

TEST(Log, TheSwitchesDecideWhereAnEntryGoes) {
    struct Case {
        std::vector<std::string> on;
        std::size_t printed;
        bool debugFile, errorFile;
    };
    // The first two rows show that "debug" and a target switch are needed together: either half
    // alone prints and stores nothing. An error needs no such master switch, as the "errorprint"
    // row shows.
    for (const Case& c : {Case{{"debug"}, 0, false, false},
                          {{"debugprint", "debuglog"}, 0, false, false},
                          {{"debug", "debuglog"}, 0, true, false},
                          {{"errorprint"}, 2, false, false},
                          {{"debug", "debugprint", "errorprint", "errorlog"}, 3, false, true}}) {
        const test::TempDir dir;
        std::map<std::string, std::string> config;
        for (const auto& key : c.on) config[key] = "true";
        test::writeConfig(dir, config);
        test::Started<> core(dir);
        core.log.debug("quiet");
        core.log.error("loud");
        EXPECT_EQ(core.console.size(), c.printed);
        EXPECT_EQ(dir.read("data/documents/debug.log").find("quiet") != std::string::npos, c.debugFile);
        EXPECT_EQ(isFile(dir / "data/documents/error.log"), c.errorFile);
    }
}

TEST(Log, AnEntryCarriesItsPlaceAndTheDebugLogStartsAfreshEachRun) {
    const test::TempDir dir;
    test::writeConfig(dir,
                      {{"debug", "true"}, {"debugprint", "true"}, {"debuglog", "true"}, {"appName", "x"}});
    // The unnamed core is destroyed at the end of this statement, so the earlier run is over
    // before the second one opens the same log.
    test::Started<>(dir, DeviceKind::android).log.debug("an earlier run");
    test::Started<> core(dir, DeviceKind::android);
    // This must stay directly above the call it measures, or the expected line number is off.
    const int line = __LINE__ + 1;
    core.log.debug("a", std::nullopt, 2.5, true);

    EXPECT_THAT(core.console,
                ElementsAre("\nlog_test.cpp", fmt::format("Line{}: a\tnil\t2.5\ttrue\t", line)));
    // The pattern has to match the whole file, so one entry after "logstart" also proves that "an
    // earlier run" is gone.
    EXPECT_THAT(
        dir.read("data/root/sdcard/Download/x.debug.log"),
        MatchesRegex("logstart:[^\r]*\r\n\nlog_test.cpp\r\n[^\r]* Line:[0-9]+: a\tnil\t2.5\ttrue\t\r\n"));
}

TEST(Log, ATableIsSpelledOutTwoLevelsDeep) {
    const Json table = Json::parse(R"({"a": "x", "b": {"c": 1, "d": [5]}})");
    // The list under "d" would be a third level, so its 5 is replaced by the notice. The \w+ lets
    // the word after "table:" differ between runs.
    EXPECT_THAT(LogValue(table).text(), MatchesRegex("table: \\w+ \\{\n"
                                                     "  \\[a] => \"x\"\n"
                                                     "  \\[b] => table: \\w+ \\{\n"
                                                     " {11}\\[c] => 1\n"
                                                     " {11}\\[d] => table: \\w+ \\{\n"
                                                     " {11}more than 3 level\n"
                                                     " {18}}\n"
                                                     " {9}}\n"
                                                     "}\n\n"));
}

TEST(Log, AGuardedCallThatFailsIsLoggedAndGivesNothing) {
    const test::TempDir dir;
    test::Started<> core(dir);
    int failures = 0;
    const auto count = [&] { ++failures; };
    EXPECT_EQ(sptools::safe_call(core.log, "good", count, [] { return 4; }), 4);
    EXPECT_EQ(sptools::safe_call(core.log, "bad", count, []() -> int { throw std::runtime_error("why"); }),
              std::nullopt);
    // The count went up for the throwing call alone; the one that returned 4 left it untouched.
    EXPECT_EQ(failures, 1);
    EXPECT_THAT(core.errors, ElementsAre("=================Error in safe_call :bad\t", "why\t"));
}

TEST(Log, TheMemoryCheckPrintsALineASecond) {
    const test::TempDir dir;
    test::Started<> core(dir);
    const Handle checking = sptools::startMemoryChecking(core);
    // At 2.5 seconds the lines of the first and second second are out and the third is not due,
    // hence two.
    core.platform.run(2500ms);
    EXPECT_THAT(core.console,
                AllOf(SizeIs(2), Each(MatchesRegex("MEMORY = [0-9]+\\.[0-9]{3} KB\tTEXTURE = 0"))));
}

}  // namespace
}  // namespace bw
