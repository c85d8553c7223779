/*
 * Reads the command line and carries out one command: baking what has changed, drawing a contact
 * sheet, listing the painting routines or measuring tunes. Parsing fills variables that main has
 * set up before it, and main then runs the command that was given. Exceptions that reach main's
 * handler end as a line on stderr and status 1.
 */
#include "bake/art/sheet.h"
#include "bake/files.h"
#include "bake/jobs.h"
#include "bake/paint/png.h"
#include "bake/paint/routine.h"
#include "bake/runner.h"
#include "bake/sound/balance.h"

#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include <thread>

#include <unistd.h>

namespace {

using namespace bw::bake;

// Prints all the errors in the report before it returns 1, not just the first. When there was no
// error and nothing had to run, it prints nothing.
int bakeAll(const fs::path& assets, const RunOptions& options) {
    const std::vector<Job> jobs = allJobs(assets);
    const RunReport report = runJobs(jobs, options);
    for (const std::string& error : report.errors) fmt::print(stderr, "{}\n", error);
    if (!report.errors.empty()) return 1;
    if (!report.ran.empty()) fmt::print("Baked {} of {} jobs\n", report.ran.size(), jobs.size());
    return 0;
}

// The options keep references to request and file and write to them during parsing, so both must
// outlive it.
CLI::App* addSheetCommand(CLI::App& app, SheetRequest& request, fs::path& file) {
    CLI::App* sheet = app.add_subcommand("sheet", "Draws a contact sheet from the sources");
    sheet->add_option("kind", request.kind, "file, sprite, modules, icons, images, folder or recipe")
        ->required();
    sheet->add_option("subject", request.subject, "The file, sprite, folder or recipe");
    sheet->add_option("-o,--out", file, "The PNG to write")->required();
    sheet->add_option("--only", request.only, "Patterns for the names to show");
    sheet->add_option("--replace", request.replacements, "MODULE=OTHER, or MODULE=none");
    sheet->add_option("--zoom", request.zoom)->check(CLI::Range(1, 32))->capture_default_str();
    sheet->add_option("--width", request.width, "In pixels")->capture_default_str();
    sheet->add_option("--background", request.background, "A colour")->capture_default_str();
    return sheet;
}

/// A folder of its own, gone when it is left, even by an exception.
struct Scratch {
    // The process number keeps bakes that run at the same time apart.
    fs::path path = fs::temp_directory_path() / fmt::format("bake-{}", getpid());
    Scratch() { fs::create_directories(path); }
    // A copy would remove the folder while the other object still counts on it.
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    ~Scratch() { fs::remove_all(path); }
};

void printBalance(const std::vector<fs::path>& tunes) {
    const Scratch scratch;
    for (const fs::path& tune : tunes) {
        std::string line = tune.string() + ":";
        // The sign is printed in both directions, as the levels are relative: 2 reads +2.0.
        for (const PartLevel& level : measureBalance(tune, scratch.path))
            line += fmt::format(" {} {:+.1f}", level.part, level.decibels);
        fmt::print("{} dB\n", line);
    }
}

void listRoutines() {
    for (const Routine& routine : allRoutines())
        fmt::print("{}({})\n    {}\n", routine.name, routine.parameters, routine.about);
}

}  // namespace

int main(int argc, char** argv) try {
    CLI::App app("Turns Brasswarden's text sources into its resource folder.");
    // Exactly one command is needed. fallthrough lets --assets stand behind it as well, and is set
    // before the commands are added because they take it over from the app when they are made.
    app.require_subcommand(1)->fallthrough();
    fs::path assets = "assets";
    app.add_option("--assets", assets, "The sources")->capture_default_str();

    RunOptions run{.threads = std::thread::hardware_concurrency()};
    CLI::App* all = app.add_subcommand("all", "Bakes whatever has changed");
    all->add_option("--out", run.out, "The resource folder")->required();
    all->add_option("--cache", run.cache, "Where results are kept between runs")->required();
    all->add_option("-j,--threads", run.threads, "How many jobs run at once");

    SheetRequest request;
    fs::path sheetFile;
    const CLI::App* sheet = addSheetCommand(app, request, sheetFile);
    const CLI::App* routines = app.add_subcommand("routines", "Lists the painting routines");
    std::vector<fs::path> tunes;
    CLI::App* balance =
        app.add_subcommand("balance", "Tells how loud each part of a tune is, against its melody");
    balance->add_option("tunes", tunes, "The .abc files")->required();

    // Bad arguments and --help return from main here, with the status that CLI11 gives.
    CLI11_PARSE(app, argc, argv);
    // filesUnder takes a missing folder for an empty one, so a mistyped path has to be caught
    // here.
    if (!fs::is_directory(assets)) throw std::runtime_error("no folder " + assets.string());
    if (*all) return bakeAll(assets, run);
    if (*sheet) writePng(sheetFile, drawSheet(readLibrary(assets / "art"), request));
    if (*routines) listRoutines();
    if (*balance) printBalance(tunes);
    return 0;
} catch (const std::exception& failure) {
    fmt::print(stderr, "{}\n", failure.what());
    return 1;
}
