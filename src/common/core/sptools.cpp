/*
 * Small helpers for texts, files and guarded calls, which mostly report an expected failure as
 * false or an empty optional. Some rest on others: splitString on split, JSON decoding on
 * safe_call, and copying and JSON saving on saveStringtoFile. Mind the arguments: split takes the
 * separator first, splitString the text, and swapping them still compiles.
 */
#include "common/core/sptools.h"

#include "common/core/log.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace bw::sptools {

Texts splitString(std::string_view text, std::string_view separator, int max) {
    // An empty separator gives no pieces here, and the loop below then adds the bytes: "abc" gives
    // "a", "b" and "c".
    Texts pieces = split(separator, text).value_or(Texts());
    if (separator.empty()) {
        for (const char byte : text) pieces.emplace_back(1, byte);
    }
    // With a max of 2, "a,b,c" gives "a" and "b" here, but "a" and "b,c" from split.
    if (max >= 1 && std::ssize(pieces) > max) pieces.resize(max);
    return pieces;
}

std::optional<Texts> split(std::string_view separator, std::string_view text, std::optional<int> max) {
    if (separator.empty()) return std::nullopt;
    Texts pieces;
    // Stops one piece short of max, to leave room for the rest. A max below 1 acts like 1.
    while (!max || std::ssize(pieces) + 1 < *max) {
        const auto end = text.find(separator);
        if (end == std::string_view::npos) break;
        pieces.emplace_back(text.substr(0, end));
        text.remove_prefix(end + separator.size());
    }
    pieces.emplace_back(text);
    return pieces;
}

std::string FormatNumber(std::optional<double> number) {
    // Rounds towards minus infinity, so -1.5 gives "-2".
    const double whole = std::floor(number.value_or(0));
    std::string digits = fmt::format("{:.0f}", std::abs(whole));
    // Goes from the right over digits without a sign: 1234567 gets a comma at 4, then at 1. The
    // sign is added last, so -123456 gives "-123,456" with no comma after the minus.
    for (auto at = std::ssize(digits) - 3; at > 0; at -= 3) digits.insert(at, ",");
    return whole < 0 ? '-' + digits : digits;
}

std::string getSuffix(std::string_view text, std::string_view prefix) {
    return std::string(text.substr(std::min(prefix.size(), text.size())));
}

std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
    // An empty text is found at every position, so the loop would never end.
    if (from.empty()) return text;
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

std::optional<bool> stringToBool(std::string_view text) {
    const std::string lower = lowerCase(text);
    if (lower != "true" && lower != "false") return std::nullopt;
    return lower == "true";
}

bool safe_call(Log& log, std::string_view name, const std::function<void()>& onError,
               const std::function<void()>& call) {
    try {
        call();
        return true;
    } catch (const std::exception& error) {
        log.error(fmt::format("=================Error in safe_call :{}", name));
        log.error(error.what());
    }
    // Outside the try, so whatever onError throws reaches the caller.
    if (onError) onError();
    return false;
}

std::optional<Json> safeJsnDecode(Log& log, std::string_view text) {
    return safe_call(log, "safeJsnDecode", {}, [&] { return decodeJson(text); });
}

std::optional<Json> loadJsnfromFile(Log& log, const fs::path& file) {
    const auto text = readFile(file);
    if (!text) return std::nullopt;
    return safeJsnDecode(log, *text);
}

bool fileExists(const Files& files, std::string_view name, Dir baseDir) {
    if (name.empty()) throw std::invalid_argument("fileName is missing");
    // The name is tested before a path is made from it.
    return Files::isSafeName(baseDir, name) && isFile(files.path(baseDir, name));
}

bool copyFile(const fs::path& source, const fs::path& destination) {
    return createFileByTpl(source, destination);
}

bool saveStringtoFile(const fs::path& file, std::string_view text) {
    return !file.empty() && !writeFile(file, text);
}

bool saveJsntoFile(const fs::path& file, const Json& value) {
    // Broken UTF-8 is replaced, because dump would otherwise throw.
    return saveStringtoFile(file, value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

bool createFileByTpl(const fs::path& tpl, const fs::path& out,
                     const std::function<std::string(std::string)>& change) {
    const auto text = readFile(tpl);
    // The template is read and changed in full before the output is written, so an unreadable one
    // leaves the output alone.
    return text && saveStringtoFile(out, change ? change(*text) : *text);
}

std::optional<FileName> splitFileName(std::string_view path) {
    // "a/b/" gives folder "a" and name "b". "a//" still ends in a slash after this, and gives
    // nothing.
    if (path.ends_with('/')) path.remove_suffix(1);
    const auto slash = path.rfind('/');
    if (slash == std::string_view::npos || slash + 1 == path.size()) return std::nullopt;
    return FileName{std::string(path.substr(0, slash)), std::string(path.substr(slash + 1))};
}

}  // namespace bw::sptools
