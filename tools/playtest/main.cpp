/*
 * Runs one playtest command per process and, except for drive, ends it with one line of JSON on
 * standard output. run() parses the command line, builds one AppOptions from it and hands that to
 * the chosen command, whose result goes through report(), which derives the exit status from the
 * "errors" array. The campaign command takes a longer way through playCampaigns(), which may play
 * three games and merge their results first. An exception thrown in run() is turned into the same
 * kind of report by main(). Data goes to a scratch folder that lasts as long as run(), unless the
 * command line names a folder.
 */
#include "app/command_line.h"
#include "playtest/bench.h"
#include "playtest/campaign.h"
#include "playtest/content_check.h"
#include "playtest/drive.h"
#include "playtest/gallery.h"
#include "playtest/monkey.h"
#include "playtest/scratch_folder.h"

#include <CLI/CLI.hpp>
#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <iostream>

namespace bw::playtest {
namespace {

/// 2026-01-15, 09:00 UTC.
constexpr TimeStamp kUsualStart = 1768467600;
// Upper bound of --now, in seconds since 1970; it falls in the year 5138.
constexpr TimeStamp kLatestStart = 100'000'000'000;

/// The last line of every command but `drive`, and its exit status.
int report(const Json& result) {
    // A result without "errors" counts as a success. An entry that is not a string makes get()
    // throw, so commands must put plain strings there.
    const Json errors = result.value("errors", Json::array());
    for (const Json& error : errors) std::cerr << error.get<std::string>() << '\n';
    // An indent of -1 keeps the whole report on one line, so a caller can parse the last line
    // alone. The replace handler swaps invalid UTF-8 for a replacement character, where the
    // default handler would throw.
    std::cout << result.dump(-1, ' ', false, Json::error_handler_t::replace) << std::endl;
    return errors.empty() ? 0 : 1;
}

// Only chart runs carry these, in their "stages" array; a single campaign reports its totals
// alone.
Json stageJson(const StageWon& won) {
    return {{"stage", won.stage}, {"tries", won.tries}, {"level", won.level},     {"gear", won.gearLevel},
            {"score", won.score}, {"coins", won.coins}, {"minutes", won.minutes}, {"improved", won.improved}};
}

// "firstPieceMinute" is null when the campaign has no such minute, which keeps it apart from a
// piece found in minute 0.
Json campaignJson(const CampaignReport& played) {
    Json out{{"finished", played.finished},
             {"bestStage", played.bestStage},
             {"level", played.level},
             {"gameHours", played.gameHours},
             {"worstRetries", played.worstRetries},
             {"gaveUp", played.gaveUp},
             {"firstPieceMinute", played.firstPieceMinute ? Json(*played.firstPieceMinute) : Json()},
             {"longestWithoutImprovement", played.longestWithoutImprovement},
             {"longestWithoutGear", played.longestWithoutGear},
             {"steps", played.steps},
             {"errors", played.errors}};
    return out;
}

/// One campaign on a fresh game; with a chart, one on each skill page, each in a folder of its own.
int playCampaigns(const AppOptions& options, CampaignOptions campaign, const std::string& chart,
                  const std::vector<double>& hours) {
    // A chart overrides --page. From here on, several pages means that a chart was asked for, and
    // a single page that it was not.
    std::vector<int> pages{campaign.page};
    if (!chart.empty()) pages = {1, 2, 3};
    std::vector<ChartRun> runs;
    Json out, each = Json::array();
    for (const int page : pages) {
        // Declared before the driver, so the folder outlives the game that writes into it, and
        // goes at the end of this turn of the loop.
        const ScratchFolder own;
        AppOptions fresh = options;
        // A single campaign stays in the folders of the given options. Several need separate ones,
        // or the second page would start from the save that the first left behind.
        if (pages.size() > 1)
            fresh.platform.folders = Folders::under(own.path(), options.platform.folders.res);
        campaign.page = page;
        CampaignReport played;
        {
            // The block ends the driver before the result is judged. Its errors have to be copied
            // into played while it still exists.
            Driver driver(fresh);
            std::cerr << "page " << page << ", seed " << campaign.seed << '\n';
            played = playCampaign(driver, campaign, std::cerr);
            for (const std::string& error : driver.errors) played.errors.push_back(error);
            driver.app().close();
        }
        // With --stages the end is that stage won.
        const bool ended =
            played.finished || (campaign.lastStage > 0 && played.bestStage > campaign.lastStage);
        // hours is either empty or holds two numbers. With --hours 10 20, an end at 9.5 hours is
        // an error, one at exactly 10 or 20 is not, and a run without an end fails whatever its
        // time. With --stages 5, a best stage of 5 is not yet the end, but 6 is. A run that gave
        // up is not measured against the range.
        if (hours.size() == 2 && !played.gaveUp &&
            (!ended || played.gameHours < hours[0] || played.gameHours > hours[1])) {
            played.errors.push_back(fmt::format(
                "page {}, seed {}: {} after {:.2f} hours of game time, not within {} to {}", page,
                campaign.seed, ended ? "the end came" : "no end", played.gameHours, hours[0], hours[1]));
        }
        Json result = campaignJson(played);
        result["page"] = page;
        if (pages.size() == 1) {
            out = result;
        } else {
            // Only a chart's runs list their stages; for a single page the campaign's own object
            // becomes the whole report.
            Json stages = Json::array();
            for (const StageWon& won : played.won) stages.push_back(stageJson(won));
            result["stages"] = stages;
            each.push_back(result);
        }
        runs.push_back({fmt::format("page {}", page), played.won});
    }
    if (!chart.empty()) {
        // The stream is a temporary, so the file is closed at the end of this statement, before
        // the report that names it is printed.
        std::ofstream(chart) << balanceChart(runs);
        // report() looks only at the top-level "errors", so those of each run are lifted there
        // with their page in front. Left inside "runs" alone, they would not affect the exit
        // status.
        Json errors = Json::array();
        bool finished = true;
        double longest = 0;
        int worst = 0;
        for (const Json& run : each) {
            for (const Json& error : run["errors"])
                errors.push_back(
                    fmt::format("page {}: {}", run["page"].get<int>(), error.get<std::string>()));
            // The summary takes the worst case: it is finished only if every page is, and runs of
            // 12.5, 14 and 11 hours give 14.
            finished = finished && run["finished"].get<bool>();
            longest = std::max(longest, run["gameHours"].get<double>());
            worst = std::max(worst, run["worstRetries"].get<int>());
        }
        out = {{"finished", finished}, {"gameHours", longest}, {"worstRetries", worst},
               {"chart", chart},       {"runs", each},         {"errors", errors}};
    }
    return report(out);
}

// The variables bound to options must live until parsing is done, since the parser writes into
// them. Their values before parsing are the defaults.
int run(int argc, char** argv) {
    CLI::App parser("Brasswarden without a window, on a virtual clock.");
    // Exactly one command is required, which the last branch below relies on. Fallthrough lets
    // shared options such as --seed stand after the command's name too; subcommands inherit the
    // setting when they are added, so it comes first.
    parser.require_subcommand(1)->fallthrough();

    CommandLine commandLine{.lang = "en"};
    std::uint64_t seed = 1;
    TimeStamp now = kUsualStart;
    commandLine.addTo(parser);
    parser.add_option("--seed", seed, "Of the random generator")->capture_default_str();
    parser.add_option("--now", now, "The calendar's time at the start, in seconds")
        ->check(CLI::Range(TimeStamp{0}, kLatestStart));

    const auto* driving =
        parser.add_subcommand("drive", "Answer JSON requests from standard input, one a line");
    const auto* checking =
        parser.add_subcommand("check", "Load all content, and report what is named but not there");

    std::string folder, only;
    auto* showing = parser.add_subcommand("gallery", "Take a picture of every screen");
    showing->add_option("DIR", folder, "Where the pictures go")->required();
    showing->add_option("--only", only, "Just the pictures whose names hold this");

    BenchOptions benchOptions;
    // Taken from BenchOptions so that the default is kept in one place, and turned back into
    // milliseconds after parsing.
    double benchSeconds = std::chrono::duration<double>(benchOptions.played).count();
    bool noScreens = false;
    auto* benching = parser.add_subcommand(
        "bench", "Time a crowded endless battle, its drawing, the start and every screen");
    benching->add_option("--seconds", benchSeconds, "Of game time")
        ->capture_default_str()
        ->check(CLI::Range(1, 3 * 3600));
    benching->add_option("--crowd", benchOptions.crowd, "Monsters on the field")
        ->capture_default_str()
        ->check(CLI::Range(1, 200));
    benching->add_option("--draw-frames", benchOptions.drawFrames, "Drawn after the battle, on a display")
        ->capture_default_str()
        ->check(CLI::Range(1, 100'000));
    benching->add_flag("--no-screens", noScreens, "Leave out the opening of every screen");

    MonkeyOptions monkeying;
    auto* aping = parser.add_subcommand("monkey", "Random touches, keys, suspends, clock jumps and restarts");
    aping->add_option("--steps", monkeying.steps, "How many")
        ->capture_default_str()
        ->check(CLI::Range(1, 1'000'000'000));

    CampaignOptions campaign;
    std::string chart;
    auto* playing = parser.add_subcommand("campaign", "Play a new game to the ending by touches alone");
    playing->add_option("--page", campaign.page, "The skill page to buy and play")->check(CLI::Range(1, 3));
    playing->add_flag("--idle-hands", campaign.idleHands,
                      "Only fight, and give up after ten defeats on a stage");
    playing->add_option("--stages", campaign.lastStage, "Stop once this stage is won")
        ->check(CLI::Range(1, 1000));
    // Stays empty without the option, which playCampaigns() reads as no limit on the time.
    std::vector<double> hours;
    playing->add_option("--hours", hours, "Fail unless the ending comes within these hours of game time")
        ->expected(2)
        ->type_name("FROM TO");
    playing->add_flag("--verbose", campaign.verbose, "Tell every touch and what it was for");
    playing->add_option("--chart", chart,
                        "Play each skill page, and draw level, gear and time by stage as SVG");

    // Returns from run() on a bad command line and on --help, so neither makes a scratch folder
    // nor prints a JSON report.
    CLI11_PARSE(parser, argc, argv);

    const ScratchFolder scratch;
    // Must come before toOptions(), which builds the options from these values.
    if (commandLine.dataDir.empty()) commandLine.dataDir = scratch.path();
    AppOptions options = commandLine.toOptions({720, 1280});
    options.platform.deviceId = "playtest";  // the same save for the same seed, in any folder
    options.platform.seed = seed;
    options.platform.virtualStart = now;

    // A subcommand converts to true when it was the one given on the command line.
    if (*driving) {
        Driver driver(options);
        // The answers to the requests are the whole output here, so no report follows and the
        // status is 0 unless something throws.
        drive(driver, std::cin, std::cout);
        return 0;
    }
    if (*benching) {
        // Rounded down to whole milliseconds: 90 seconds become 90000.
        benchOptions.played = Millis(floorToInt64(benchSeconds * 1000));
        benchOptions.screens = !noScreens;
        const BenchReport measured = bench(options, benchOptions);
        // Starts as an object, so that a bench without screens prints {} and not null.
        Json screens = Json::object();
        for (const ScreenOpening& screen : measured.screens) screens[screen.name] = screen.frames;
        const auto orNull = [](const std::optional<double>& figure) {
            return figure ? Json(*figure) : Json(nullptr);
        };
        // "drawMs", "floorMs" and "drawOverFloor" are null together when there is no
        // drawOverFloor, so a missing measurement cannot be taken for zero. The slowest screen is
        // read from the front of the list, which relies on bench() putting it there. "speed" and
        // "timesRealTime" are the same number.
        return report(
            {{"played", std::chrono::duration<double>(measured.played).count()},
             {"wall", measured.wallSeconds},
             {"speed", measured.speed},
             {"frames", measured.frames},
             {"monsters", measured.monstersAverage},
             {"kills", measured.kills},
             {"endless", measured.endless},
             {"drawMs", measured.drawOverFloor ? Json(measured.drawMs) : Json(nullptr)},
             {"floorMs", measured.drawOverFloor ? Json(measured.floorMs) : Json(nullptr)},
             {"drawing", measured.drawing},
             {"slowestScreen", measured.screens.empty() ? Json(nullptr) : Json(measured.screens[0].name)},
             {"screens", screens},
             {"timesRealTime", measured.speed},
             {"drawOverFloor", orNull(measured.drawOverFloor)},
             {"slowestScreenFrames",
              measured.screens.empty() ? Json(nullptr) : Json(measured.screens[0].frames)},
             {"startMs", measured.startMs},
             {"peakMb", measured.peakMb},
             {"growthPercent", measured.growthPercent},
             {"errors", measured.errors}});
    }
    if (*aping) {
        monkeying.seed = seed;
        // The rounds go below the scratch folder even when a data folder was given, and are
        // removed with it.
        const MonkeyReport seen = monkey(options, scratch.path() / "monkey", monkeying);
        return report({{"steps", seen.steps},
                       {"visited", seen.visited},
                       {"unvisited", seen.unvisited},
                       {"errors", seen.errors}});
    }
    if (*playing) {
        // The same --seed goes to the campaign's own choices and, through the options, to the
        // game.
        campaign.seed = seed;
        return playCampaigns(options, campaign, chart, hours);
    }
    if (*checking) {
        std::vector<std::string> errors = checkContent(options);
        // Screens are tried only once the content has no errors, so a report with content errors
        // says nothing about the screens.
        if (errors.empty()) errors = checkScreens(options);
        return report({{"errors", errors}});
    }
    // One command is required and the others have returned by now, so this can only be the
    // gallery.
    const GalleryReport seen = gallery(options, folder, only);
    return report({{"shots", seen.shots}, {"errors", seen.errors}});
}

}  // namespace
}  // namespace bw::playtest

// NOLINTNEXTLINE(bugprone-exception-escape): a report that cannot be written ends the program all the same.
int main(int argc, char** argv) try {
    return bw::playtest::run(argc, argv);
} catch (const std::exception& error) {
    // The scratch folder is already gone here, as run() has been unwound. The single error makes
    // report() return 1, so a failure by exception still ends in a line of JSON.
    return bw::playtest::report({{"ok", false}, {"errors", bw::Json::array({error.what()})}});
}
