/// Debug and error entries, to the console and to files, as the build configuration says.
#pragma once

#include "common/core/json.h"
#include "platform/base/file_io.h"
#include "platform/base/signal.h"

namespace bw {

class Calendar;
class Platform;
struct Cfg;

/// One value of an entry. It only points at its text or table, so an entry that nobody reads costs nothing.
class LogValue {
public:
    LogValue(std::nullopt_t = std::nullopt) {}
    LogValue(const char* text) : held_(std::string_view(text)) {}
    LogValue(std::string_view text) : held_(text) {}
    LogValue(const std::string& text) : held_(std::string_view(text)) {}
    LogValue(bool flag) : held_(std::string_view(flag ? "true" : "false")) {}

    template <class Number>
    requires std::is_arithmetic_v<Number> LogValue(Number number) : held_(static_cast<double>(number)) {}

    template <std::same_as<Json> Table>
    LogValue(const Table& table) : held_(&table) {}

    bool isAbsent() const { return held_.index() == 0; }
    std::string text() const;

private:
    std::variant<std::monostate, std::string_view, double, const Json*> held_;
};

class Log {
public:
    /// Starts the debug log afresh when debugging is configured.
    Log(const Cfg& cfg, const Platform& platform);

    void debug(LogValue a, LogValue b = {}, LogValue c = {}, LogValue d = {}, LogValue e = {},
               LogValue f = {}, Origin origin = Origin::here());
    void error(LogValue a, LogValue b = {}, LogValue c = {}, LogValue d = {}, LogValue e = {},
               LogValue f = {}, Origin origin = Origin::here());

    /// A line for the console, whatever the configuration says.
    void print(const std::string& line);

    /// The console. Without a listener its lines go to standard error.
    Signal<const std::string&> printed;

    /// The message of every error entry, whether or not it is shown anywhere.
    Signal<const std::string&> errorLogged;

private:
    void write(const std::string& message, Origin origin, bool toConsole, const fs::path* file);

    const Cfg& cfg_;
    const Calendar& calendar_;
    fs::path debugFile_, errorFile_;
    std::string execFileName_;  ///< The source file of the last entry that reached the console.
};

}  // namespace bw
