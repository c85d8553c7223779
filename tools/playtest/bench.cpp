/*
 * Measures the start of the game, a long crowded battle, the drawing of that battle and then the
 * opening of each screen, and gathers it all in one report. In the battle, wall time is read
 * around the driver's waits alone, so that the upkeep between them stays out of the speed. The
 * battle's driver is gone before the screens are timed, each in a game of its own. A splash or
 * battle that does not come ends the bench with an exception, while a screen that does not open
 * leaves an error and the next one follows.
 */
#include "playtest/bench.h"

#include "battle/screens/battle_scene.h"
#include "battle/world/obj_player.h"
#include "platform/display/letterbox.h"
#include "platform/sdl/draw_timer.h"
#include "playtest/battle_report.h"
#include "playtest/exhibits/exhibits.h"
#include "playtest/mid_game.h"
#include "playtest/scratch_folder.h"
#include "playtest/screens.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <ctime>
#include <fstream>
#include <set>
#include <sstream>

namespace bw::playtest {
namespace {

using Clock = std::chrono::steady_clock;

constexpr Millis kSlice = 100ms;    ///< Between two top-ups of the crowd.
constexpr Millis kSample = 1s;      ///< Between two looks at the memory.
constexpr double kFirstAhead = 90;  ///< Where the nearest newcomer stands, ahead of the hero.
constexpr double kSpacing = 14;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

/// Of the kernel's account of this process, in kB; 0 when it has none.
double statusKb(std::string_view field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        // The colon must come right after the name, or a longer field with the same beginning
        // would match. A line with VmRSS: and 51200 kB gives 51200, as strtod skips the blanks and
        // stops at the unit; in MB that is 50.
        if (line.starts_with(field) && line.size() > field.size() && line[field.size()] == ':')
            return std::strtod(line.c_str() + field.size() + 1, nullptr);
    }
    return 0;
}

double residentMb() {
    return statusKb("VmRSS") / 1024;
}

/// The kernel forgets the most that was resident so far, so that `VmHWM` tells the peak from here on.
bool resetPeak() {
    std::ofstream clearing("/proc/self/clear_refs");
    clearing << "5";
    // The stream holds the text back until it is flushed, so a refusal by the kernel would not
    // show in good() without this.
    clearing.flush();
    return clearing.good();
}

/// How long ago the kernel started this process, to its clock tick.
std::optional<double> msSinceProcessStart() {
    std::ifstream file("/proc/self/stat");
    std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The process name stands in parentheses and may itself hold blanks and parentheses, so
    // counting fields is only reliable after the last closing one. Two characters on, past the
    // blank, begins field 3.
    const auto name = stat.rfind(')');
    if (name == std::string::npos) return std::nullopt;
    std::istringstream fields(stat.substr(name + 2));
    std::string field;
    // After the name come the state (field 3) and, as field 22, the start in ticks since boot.
    for (int i = 3; i < 22 && fields >> field; ++i) {
    }
    unsigned long long startTicks = 0;
    if (!(fields >> startTicks)) return std::nullopt;
    timespec now{};
    // The start is counted from boot with suspended time included, and this clock counts the same
    // way. At 100 ticks a second, a start of 12345 ticks is 123450 ms after boot.
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double nowMs = static_cast<double>(now.tv_sec) * 1000 + static_cast<double>(now.tv_nsec) / 1e6;
    return nowMs - static_cast<double>(startTicks) * 1000 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

bool isThere(Driver& driver, const fs::path& name) {
    return fs::exists(driver.platform().files.path(Dir::resource, "res/" + name.string()));
}

/// Whether every map that an endless run may draw has its pictures yet.
bool endlessHasArt(Driver& driver) {
    for (const MapRow& map : driver.game().tables().mapData) {
        // Only ids that begin with "dungeon" matter here. One named picture that is missing
        // settles the answer; a layer without a name needs none.
        if (map.id.rfind("dungeon", 0) != 0) continue;
        for (const std::string* image :
             {&map.bg, &map.floor, &map.layers[0].image, &map.layers[1].image, &map.layers[2].image}) {
            if (!image->empty() && !isThere(driver, fs::path(MapRow::kImageFolder) / *image)) return false;
        }
    }
    return true;
}

/// The stage's own, or while their art is missing, whoever can be drawn.
std::vector<std::string> crowdOf(Driver& driver, const StageRow& stage) {
    const auto drawable = [&](const std::string& id) {
        const MonsterRow& row = driver.game().tables().monsterData.at(id);
        // Bosses are left out even where the stage lists them. A row that names no sprite passes,
        // as there is no file to miss.
        return !row.is_boss && (row.sprite.empty() || isThere(driver, "dat/" + row.sprite + ".jsn"));
    };
    std::vector<std::string> kinds;
    std::ranges::copy_if(stage.enemies, std::back_inserter(kinds), drawable);
    if (kinds.empty()) {
        for (const MonsterRow& row : driver.game().tables().monsterData)
            if (drawable(row.id)) kinds.push_back(row.id);
    }
    return kinds;
}

// The world must already have its hero, whose place is read without a check. With no kinds to
// choose from, nothing is added.
void topUp(BattleScene& battle, const std::vector<std::string>& kinds, Random& random, int crowd) {
    GameEngine& world = battle.world();
    const double heroX = world.player()->x;
    // Counting on from those present sets newcomers further out the fuller the field is: with 20
    // there and a crowd of 24, they stand from 370 to 412 ahead of the hero.
    for (int i = world.getMonsterCount(); i < crowd && !kinds.empty(); ++i) {
        const std::string& kind = kinds[static_cast<std::size_t>(random.between(1, std::ssize(kinds)) - 1)];
        world.addMonster(kind, battle.stageData().level, heroX + kFirstAhead + i * kSpacing,
                         random.between(-8, 8));
    }
}

/// Keeps the battle going, full and unending. Returns the monsters on the field.
int keepUp(Driver& driver, int crowd) {
    BattleScene* battle = currentBattle(driver);
    if (!battle) throw Refused("the battle was left");
    // Nobody reads them here, and kept they would grow for as long as the battle lasts.
    driver.sounds.clear();
    driver.toasts.clear();
    // A level-up notice would hold the world still until someone read it.
    for (const std::string& popup : driver.app().mgr_popup.openNames())
        driver.app().mgr_popup.unloadScene(popup);
    topUp(*battle, crowdOf(driver, battle->stageData()), driver.platform().random, crowd);
    Stats& stats = driver.game().playerRec.stats;
    // The hero must live from one call to the next on a single full bar, so the calls have to stay
    // close together.
    stats.setHP(stats.getMaxHP());
    Progress& progress = driver.game().playerRec.progress;
    if (progress.getStageKilled() != 0) progress.setStageKilled(0);  // and so no boss ends it
    // Counted after the top-up, so an average of these is of the crowd at its fullest, not in the
    // middle of a slice.
    return battle->world().getMonsterCount();
}

/// Runs frames until the first one in which the splash is drawn.
void timeStart(Driver& driver, BenchReport& report) {
    Platform& platform = driver.platform();
    DrawList list;
    std::optional<double> drawn;
    const Handle drawing = platform.loop.onFrame(
        [&] {
            // Once the time is taken, later frames return here, so only the first drawing of the
            // splash counts.
            if (drawn || platform.scenes.currentName() != "scn_splash") return;
            drawStage(list, platform.stage, platform.device.screen);
            drawn = msSinceProcessStart();
        },
        FramePhase::effects);
    if (!driver.until([&] { return drawn.has_value(); })) throw Refused("the splash did not come");
    report.startMs = *drawn;
}

void runBattle(Driver& driver, const BenchOptions& wanted, BenchReport& report) {
    // This has to come before the battle, or the peak of the start would be reported as the
    // battle's.
    const bool peakFromKernel = resetPeak();
    const Millis early = wanted.played / 6;
    double earlyMb = 0, mostMb = residentMb();
    const int killsBefore = driver.game().values.getInt("summary_killed");
    long long monsterSlices = 0, slices = 0;
    double wall = 0;
    for (Millis played{}; played < wanted.played; played += kSlice) {
        // Outside the timed stretch below: the upkeep reads tables and looks for files, which is
        // no part of the game's own speed.
        monsterSlices += keepUp(driver, wanted.crowd);
        ++slices;

        const auto start = Clock::now();
        driver.wait(kSlice);
        wall += msSince(start) / 1000;
        report.played += kSlice;
        // Ten slices of 100 ms make a second, so every tenth pass looks at the memory. The small
        // tolerance allows for rounding in the division.
        if (std::fmod(report.played / kSample, 1.0) < 1e-6) mostMb = std::max(mostMb, residentMb());
        // Zero means not yet taken, so this keeps the first reading at or after a sixth of the
        // battle: for 3600 s, the one at 600 s.
        if (!earlyMb && reached(report.played, early)) earlyMb = residentMb();
    }
    report.wallSeconds = wall;
    // Worked out from the game time, not counted: 3600 s at 60 frames a second are 216000.
    report.frames = static_cast<int>(std::lround(report.played / kFrameTime));
    // An hour of game time played in 60 s of wall time is a speed of 60.
    report.speed = wall > 0 ? std::chrono::duration<double>(report.played).count() / wall : 0;
    report.monstersAverage = slices ? static_cast<double>(monsterSlices) / static_cast<double>(slices) : 0;
    report.kills = floorToInt(driver.game().values.getInt("summary_killed") - killsBefore);
    const double lateMb = residentMb();
    // The kernel's figure also catches peaks between two looks; the sampled one stands in when the
    // reset was refused.
    report.peakMb = peakFromKernel ? statusKb("VmHWM") / 1024 : std::max(mostMb, lateMb);
    // From 200 MB at a sixth to 210 MB at the end is a growth of 5 percent. Without an early
    // reading it stays 0.
    report.growthPercent = earlyMb > 0 ? (lateMb - earlyMb) / earlyMb * 100 : 0;
    fmt::print(stderr, "resident: {:.2f} MB after a sixth, {:.2f} MB at the end, {:.2f} MB at most\n",
               earlyMb, lateMb, report.peakMb);
}

void timeDrawing(Driver& driver, const BenchOptions& wanted, BenchReport& report) {
    std::optional<DrawTimer> timer;
    try {
        timer.emplace(driver.platform().device.screen);
    } catch (const std::runtime_error& error) {
        report.drawing = error.what();
        return;
    }
    for (int frame = 0; frame <= wanted.drawFrames; ++frame) {
        // Six frames are 100 ms, the same pace of upkeep as in the battle before.
        if (frame % 6 == 0) keepUp(driver, wanted.crowd);
        driver.wait(kFrameTime);
        timer->frame(driver.platform().stage);
    }
    // Both are divisors below. The averages use the timer's own count of frames, not this loop's,
    // which makes 601 passes for 600 wanted.
    if (timer->frames() == 0 || timer->floorSeconds() <= 0) return;
    report.drawMs = timer->oursSeconds() * 1000 / timer->frames();
    report.floorMs = timer->floorSeconds() * 1000 / timer->frames();
    report.drawOverFloor = report.drawMs / report.floorMs;
    report.drawing =
        fmt::format("{} frames of the battle, the bare side {}", timer->frames(),
                    timer->accelerated() ? "on the graphics card" : "in SDL's software renderer");
}

/// From the request for the exhibit's own screen to the end of the first frame that draws it.
std::optional<double> timeOpening(const Exhibit& exhibit, const AppOptions& options,
                                  std::vector<std::string>& errors) {
    // Declared before the driver, so it is destroyed after it and the folder lasts as long as the
    // game that uses it.
    const ScratchFolder data;
    Driver driver(data.asDataFolder(options));
    driver.wait(kFrameTime);  // for the server's clock
    Platform& platform = driver.platform();
    std::optional<Clock::time_point> asked;
    std::optional<double> took;
    DrawList list;
    driver.requesting = [&](const std::string& screen) {
        // Only the first request for this very screen starts the clock. An exhibit that never asks
        // for it by name leaves the result empty.
        if (screen == exhibit.name && !asked) asked = Clock::now();
    };
    const Handle drawing = platform.loop.onFrame(
        [&] {
            if (!asked || took) return;
            drawStage(list, platform.stage, platform.device.screen);
            took = msSince(*asked);
        },
        FramePhase::effects);
    try {
        playToMidGame(driver.game());
        exhibit.arrange(driver);
        driver.settle();
    } catch (const std::exception& error) {
        driver.errors.emplace_back(error.what());
    }
    for (const std::string& error : driver.errors)
        errors.push_back(fmt::format("{}: {}", exhibit.name, error));
    return took;
}

Exhibit byName(const std::string& name) {
    return {name, [name](Driver& driver) {
                if (driver.platform().scenes.isDefined(name)) {
                    enterScene(driver, name, Json::object());
                } else {
                    openPopup(driver, name, Json::object());
                }
                driver.wait(kFrameTime);
            }};
}

void timeScreens(const AppOptions& options, BenchReport& report) {
    std::set<std::string> names;
    {
        // A game built only to be asked for its names; the braces end it before the first timing
        // begins.
        const ScratchFolder data;
        const App app(data.asDataFolder(options));
        for (const std::string& scene : app.platform.scenes.names()) names.insert(scene);
        for (const std::string& popup : app.mgr_popup.names()) names.insert(popup);
    }
    for (const Exhibit& exhibit : exhibits()) {
        if (!names.contains(exhibit.name)) continue;  // another look at a screen already timed
        fmt::print(stderr, "{}\n", exhibit.name);
        // If both attempts fail, the errors of both stay in the report.
        std::optional<double> took = timeOpening(exhibit, options, report.errors);
        // A screen that the exhibit reaches by touches is timed again, asked for by name.
        if (!took) took = timeOpening(byName(exhibit.name), options, report.errors);
        if (!took) {
            report.errors.push_back(exhibit.name + ": it did not open");
            continue;
        }
        report.screens.push_back(
            {exhibit.name, *took / std::chrono::duration<double, std::milli>(kFrameTime).count()});
    }
    std::ranges::sort(report.screens, std::greater{}, &ScreenOpening::frames);
}

}  // namespace

BenchReport bench(const AppOptions& options, const BenchOptions& wanted) {
    BenchReport report;
    {
        Driver driver(options);
        // Nothing may run on the driver before this, as the figure counts from the start of the
        // process and would take it in.
        timeStart(driver, report);
        playToMidGame(driver.game());
        report.endless = endlessHasArt(driver);
        enterScene(driver, "scn_game",
                   report.endless ? Json{{"stageId", 1}, {"endless", true}} : Json{{"stageId", 1}});
        driver.untilScene("scn_game");
        if (!driver.until([&] { return currentBattle(driver) && currentBattle(driver)->isBattleLoaded(); }))
            throw Refused("the battle did not load");

        fmt::print(stderr, "the battle, {:.0f} s of game time\n",
                   std::chrono::duration<double>(wanted.played).count());
        // The battle goes first, so that the timer's own screen and renderer do not add to its
        // memory.
        runBattle(driver, wanted, report);
        timeDrawing(driver, wanted, report);
        // This assignment replaces the list, so it has to stay before the screens, which append to
        // it.
        report.errors = driver.errors;
        driver.app().close();
    }
    if (wanted.screens) timeScreens(options, report);
    return report;
}

}  // namespace bw::playtest
