#include "app/command_line.h"
#include "playtest/bench.h"
#include "playtest/content_check.h"
#include "playtest/drive.h"
#include "playtest/gallery.h"
#include "playtest/monkey.h"
#include "playtest/scratch_folder.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <iostream>

namespace bw::playtest {
namespace {

/// 2026-01-15, 09:00 UTC.
constexpr TimeStamp kUsualStart = 1768467600;
constexpr TimeStamp kLatestStart = 100'000'000'000;

/// The last line of every command but `drive`, and its exit status.
int report(const Json& result) {
    const Json errors = result.value("errors", Json::array());
    for (const Json& error : errors) std::cerr << error.get<std::string>() << '\n';
    std::cout << result.dump(-1, ' ', false, Json::error_handler_t::replace) << std::endl;
    return errors.empty() ? 0 : 1;
}

int run(int argc, char** argv) {
    CLI::App parser("Brasswarden without a window, on a virtual clock.");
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

    CLI11_PARSE(parser, argc, argv);

    const ScratchFolder scratch;
    if (commandLine.dataDir.empty()) commandLine.dataDir = scratch.path();
    AppOptions options = commandLine.toOptions({720, 1280});
    options.platform.deviceId = "playtest";  // the same save for the same seed, in any folder
    options.platform.seed = seed;
    options.platform.virtualStart = now;

    if (*driving) {
        Driver driver(options);
        drive(driver, std::cin, std::cout);
        return 0;
    }
    if (*benching) {
        benchOptions.played = Millis(floorToInt64(benchSeconds * 1000));
        benchOptions.screens = !noScreens;
        const BenchReport measured = bench(options, benchOptions);
        Json screens = Json::object();
        for (const ScreenOpening& screen : measured.screens) screens[screen.name] = screen.frames;
        const auto orNull = [](const std::optional<double>& figure) {
            return figure ? Json(*figure) : Json(nullptr);
        };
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
        const MonkeyReport seen = monkey(options, scratch.path() / "monkey", monkeying);
        return report({{"steps", seen.steps},
                       {"visited", seen.visited},
                       {"unvisited", seen.unvisited},
                       {"errors", seen.errors}});
    }
    if (*checking) {
        std::vector<std::string> errors = checkContent(options);
        if (errors.empty()) errors = checkScreens(options);
        return report({{"errors", errors}});
    }
    const GalleryReport seen = gallery(options, folder, only);
    return report({{"shots", seen.shots}, {"errors", seen.errors}});
}

}  // namespace
}  // namespace bw::playtest

int main(int argc, char** argv) try {
    return bw::playtest::run(argc, argv);
} catch (const std::exception& error) {
    return bw::playtest::report({{"ok", false}, {"errors", bw::Json::array({error.what()})}});
}
