/*
 * Builds log entries from up to six values and sends them to the console signal, to a file or to
 * both, as the configuration says. Both debug and error join their values into one message and
 * hand it to write, which adds the line number and, for the file, the date. The name of the last
 * source file shown is kept between calls, so that a heading appears when the source changes.
 */
#include "common/core/log.h"

#include "common/core/cfg.h"
#include "common/core/sptools.h"
#include "common/core/table_tools.h"
#include "platform/platform.h"

#include <fmt/core.h>

#include <array>

namespace bw {
namespace {

constexpr int kDumpDepth = 3;

// On Android the logs go to the shared download folder, where the app name in front tells them
// from those of other apps.
fs::path logFile(const Cfg& cfg, const Platform& platform, const std::string& name) {
    if (!sptools::isAndroid(platform.device)) return platform.files.path(Dir::documents, name);
    return platform.files.path(Dir::root, fmt::format("/sdcard/Download/{}.{}", cfg.appName, name));
}

/// After the last "/", or the last "\\" in a path without one.
std::string sourceName(std::string_view path) {
    const auto slash = path.rfind('/');
    const auto cut = slash != std::string_view::npos ? slash : path.rfind('\\');
    return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

// Drops absent values at the end but keeps those in between as "nil": "a", absent, "b" gives "a",
// "nil" and "b", with a tab after each.
std::string messageOf(const std::array<LogValue, 6>& values) {
    auto end = values.end();
    while (end != values.begin() && std::prev(end)->isAbsent()) --end;
    std::string message;
    for (auto value = values.begin(); value != end; ++value) message += value->text() + '\t';
    return message;
}

}  // namespace

std::string LogValue::text() const {
    if (const auto* text = std::get_if<std::string_view>(&held_)) return std::string(*text);
    if (const auto* number = std::get_if<double>(&held_)) return numberText(*number);
    // The table is read through a pointer, so it must still exist when the text is made.
    if (const auto* table = std::get_if<const Json*>(&held_)) return sptools::table2str(**table, kDumpDepth);
    return "nil";
}

Log::Log(const Cfg& cfg, const Platform& platform)
    : cfg_(cfg), calendar_(platform.calendar), debugFile_(logFile(cfg, platform, "debug.log")),
      errorFile_(logFile(cfg, platform, "error.log")) {
    // The error log is not touched here, so its entries outlast a restart.
    if (cfg.debug && (cfg.debugprint || cfg.debuglog)) {
        std::ignore = writeFile(debugFile_, "logstart:" + calendar_.dateText() + "\r\n");
    }
}

void Log::debug(LogValue a, LogValue b, LogValue c, LogValue d, LogValue e, LogValue f, Origin origin) {
    // Returns before any text is built, which keeps unused debug calls cheap.
    if (!cfg_.debug || !(cfg_.debugprint || cfg_.debuglog)) return;
    write(messageOf({a, b, c, d, e, f}), origin, cfg_.debugprint, cfg_.debuglog ? &debugFile_ : nullptr);
}

void Log::error(LogValue a, LogValue b, LogValue c, LogValue d, LogValue e, LogValue f, Origin origin) {
    // Built even when neither output is on, because errorLogged still carries it.
    const std::string message = messageOf({a, b, c, d, e, f});
    write(message, origin, cfg_.errorprint, cfg_.errorlog ? &errorFile_ : nullptr);
    errorLogged.emit(message);
}

void Log::print(const std::string& line) {
    if (printed.listenerCount() == 0) fmt::print(stderr, "{}\n", line);
    printed.emit(line);
}

void Log::write(const std::string& message, Origin origin, bool toConsole, const fs::path* file) {
    std::string heading;
    if (toConsole) {
        const std::string source = sourceName(origin.file);
        // Stores the new name and compares the old one in a single step. The heading for the file
        // is set here too, so entries have none in the file while the console is off.
        if (std::exchange(execFileName_, source) != source) {
            print("\n" + source);
            heading = "\n" + source + "\r\n";
        }
        print(fmt::format("Line{}: {}", origin.line, message));
    }
    // A log that cannot be written has nowhere to say so.
    if (file) {
        const std::string entry =
            fmt::format("{}{} Line:{}: {}\r\n", heading, calendar_.dateText(), origin.line, message);
        // The log never writes through a link: one in its place is put aside, and the log starts anew.
        if (appendFile(*file, entry) == std::errc::too_many_symbolic_link_levels && !moveAside(*file)) {
            std::ignore = appendFile(*file, entry);
        }
    }
}

}  // namespace bw
