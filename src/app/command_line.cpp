/*
 * Declares the shared options on a CLI11 parser and turns what was parsed into AppOptions. addTo
 * binds each option to a field of CommandLine, so the object must outlive the parse. The check
 * functions run during parsing and answer with an error message, where the empty text means
 * accepted. toOptions reads the same fields afterwards and fills those left empty from the
 * environment, the program's own place or the caller's screen.
 */
#include "app/command_line.h"

#include "app/app_info.h"

#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include <cstdio>

namespace bw {
namespace {

constexpr int kSmallestSide = 120;
constexpr int kLargestSide = 8192;

std::optional<PixelSize> parseScreen(const std::string& text) {
    PixelSize size;
    char more = 0;
    // Exactly 2 means both numbers were read and nothing followed. "720x1280p" also matches the %c
    // and gives 3, while "720x" gives 1. Five characters at most per number keep each within an
    // int.
    if (std::sscanf(text.c_str(), "%5dx%5d%c", &size.width, &size.height, &more) != 2) return std::nullopt;
    const auto [shorter, longer] = std::minmax(size.width, size.height);
    // Testing the shorter side against the floor and the longer against the ceiling covers both
    // orientations: 100x1280 fails on 100, and 720x9000 on 9000.
    return shorter >= kSmallestSide && longer <= kLargestSide ? std::optional(size) : std::nullopt;
}

std::string checkScreen(const std::string& text) {
    return parseScreen(text)
               ? ""
               : fmt::format("write it as 720x1280, each side from {} to {}", kSmallestSide, kLargestSide);
}

std::string checkServer(const std::string& text) {
    return text == "none" || isWebAddress(text) ? "" : "give an http or https address, or \"none\"";
}

/// Beside bin/ in a build folder, under share/ in an installation.
fs::path shippedResources() {
    // The link names the running binary, so two parents up from PREFIX/bin/program is PREFIX,
    // whatever the working directory is.
    const fs::path prefix = fs::read_symlink("/proc/self/exe").parent_path().parent_path();
    for (const fs::path& folder : {prefix / "res", prefix / "share/brasswarden/res"}) {
        if (fs::is_directory(folder)) return folder;
    }
    throw std::runtime_error(fmt::format("no res folder under {}: name one with --res", prefix.string()));
}

}  // namespace

void CommandLine::addTo(CLI::App& parser) {
    parser.set_version_flag("--version", std::string(appInfo.name) + " " + std::string(appInfo.version));
    parser.add_option("--data-dir", dataDir, "Where saves, caches and logs go")->type_name("DIR");
    parser.add_option("--res", res, "The resource folder")
        ->check(CLI::ExistingDirectory.description(""))
        ->type_name("DIR");
    parser.add_option("--device", device, "The device that is played")
        ->check(CLI::IsMember({"desktop", "ios", "android"}));
    parser.add_option("--screen", screen, "The device's pixels")->check(checkScreen)->type_name("WxH");
    parser.add_option("--lang", lang, "The device's language: en, zh_CN, zh_TW")->type_name("CODE");
    parser.add_option("--server", server, "The maker's server, in place of the built-in one")
        ->check(checkServer)
        ->type_name("URL|none");
    parser.add_option("--player-id", playerId, "The player's identity on the game network")->type_name("ID");
}

AppOptions CommandLine::toOptions(PixelSize usualScreen) const {
    const fs::path resources = res.empty() ? shippedResources() : fs::absolute(res);
    AppOptions options{{
        .folders = dataDir.empty() ? Folders::ofUser("brasswarden", resources)
                                   : Folders::under(fs::absolute(dataDir), resources),
        .device = device == "ios"       ? DeviceKind::ios
                  : device == "android" ? DeviceKind::android
                                        : DeviceKind::desktop,
        .screen = parseScreen(screen).value_or(usualScreen),
        .locale = lang.empty() ? Locale::ofEnvironment() : Locale::parse(lang),
        .playerId = playerId,
    }};
    // Empty means the option was not given and leaves the optional unset, so App picks a server
    // itself. "none" becomes a set but empty text, which App takes as playing without one.
    if (!server.empty()) options.server = server == "none" ? "" : server;
    return options;
}

}  // namespace bw
