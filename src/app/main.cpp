/*
 * Runs the game in a window: reads the options, fits the screen to the window, starts the App,
 * runs its frames and closes it; a std::exception becomes a message on stderr and exit code 1.
 */
#include "app/command_line.h"
#include "platform/sdl/window.h"

#include <CLI/CLI.hpp>
#include <fmt/core.h>

int main(int argc, char** argv) try {
    using namespace bw;

    CLI::App parser("Brasswarden: a hero who fights alone, and needs you for everything else.");
    CommandLine commandLine;
    commandLine.addTo(parser);
    // This macro returns from main itself on --help, --version or a refused value, so no window
    // opens then.
    CLI11_PARSE(parser, argc, argv);

    Window window("Brasswarden");
    AppOptions options = commandLine.toOptions(window.fittingScreen());
    options.platform.audible = true;

    App app(options);
    if (const auto icon = app.mgr_res.newImage("images/app_icon.png"))
        window.setIcon(icon->texture()->bitmap);
    window.run(app.platform);
    app.close();
    return 0;
} catch (const std::exception& error) {
    fmt::print(stderr, "brasswarden: {}\n", error.what());
    return 1;
}
