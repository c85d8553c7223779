/// The small functions that nearly everything uses: cutting texts, grouping digits, reading files, telling
/// devices apart, and the guarded call.
#pragma once

#include "common/core/json.h"
#include "platform/base/utf8.h"
#include "platform/device/device.h"
#include "platform/device/files.h"

#include <functional>
#include <vector>

namespace bw {
class Log;
}

namespace bw::sptools {

using Texts = std::vector<std::string>;

/// Keeps empty pieces, so the empty text gives one. An empty separator cuts into bytes. With a `max` of 1
/// or more, what follows that many pieces is dropped.
Texts splitString(std::string_view text, std::string_view separator, int max = 0);

/// As above, but the last of `max` pieces holds all the rest. Nothing for an empty separator.
std::optional<Texts> split(std::string_view separator, std::string_view text, std::optional<int> max = {});

/// Cut down to a whole number, with a comma between groups of three digits.
std::string FormatNumber(std::optional<double> number);

inline bool beginWith(std::string_view text, std::string_view prefix) {
    return text.starts_with(prefix);
}

/// What follows as many bytes as the prefix has; the prefix is not compared.
std::string getSuffix(std::string_view text, std::string_view prefix);

/// Takes both texts literally, and does not look into what it put in.
std::string replaceAll(std::string text, std::string_view from, std::string_view to);

using utf8::lowerCase;

/// "true" or "false" in any case.
std::optional<bool> stringToBool(std::string_view text);

inline const char* boolToString(bool flag) {
    return flag ? "true" : "false";
}

/// Runs `call`. If it throws, logs that under `name`, runs `onError` if given, and answers false.
bool safe_call(Log& log, std::string_view name, const std::function<void()>& onError,
               const std::function<void()>& call);

/// The same for a call with a result, which is empty after a failure.
template <class Call, class Result = std::invoke_result_t<Call>>
requires(!std::is_void_v<Result>) std::optional<Result> safe_call(Log& log, std::string_view name,
                                                                  const std::function<void()>& onError,
                                                                  Call call) {
    std::optional<Result> result;
    safe_call(log, name, onError, [&] { result.emplace(call()); });
    return result;
}

/// The stored bytes, scrambled or not.
inline std::optional<std::string> loadStringfromFile(const fs::path& file) {
    return readFile(file);
}

/// Nothing, and an entry in the log, for what does not decode.
std::optional<Json> safeJsnDecode(Log& log, std::string_view text);
std::optional<Json> loadJsnfromFile(Log& log, const fs::path& file);

/// Throws `std::invalid_argument` for the empty name.
bool fileExists(const Files& files, std::string_view name, Dir baseDir = Dir::resource);

/// Leaves the destination as it was unless all went well.
bool copyFile(const fs::path& source, const fs::path& destination);

/// These replace the file, and say whether they could.
bool saveStringtoFile(const fs::path& file, std::string_view text);
bool saveJsntoFile(const fs::path& file, const Json& value);

/// Writes the template's text, passed through `change` if there is one.
bool createFileByTpl(const fs::path& tpl, const fs::path& out,
                     const std::function<std::string(std::string)>& change = {});

struct FileName {
    std::string folder, name;
};

/// At the last "/", a trailing one aside. Nothing for a path without one.
std::optional<FileName> splitFileName(std::string_view path);

inline bool isSimulator(const Device& device) {
    return device.environment == "simulator";
}
inline bool isAndroid(const Device& device) {
    return device.platformName == "Android";
}
inline bool isApple(const Device& device) {
    return device.platformName == "iPhone OS";
}
inline bool isRealiOS(const Device& device) {
    return isApple(device);
}
inline bool isWin(const Device& device) {
    return device.platformName == "Win";
}
inline bool isMac(const Device& device) {
    return device.platformName == "Mac";
}
inline bool isiPad(const Device& device) {
    return device.architecture.starts_with("iPad");
}
inline bool isiPhone(const Device& device) {
    return device.architecture.starts_with("iPhone");
}

/// The simulator counts as iOS.
inline bool isiOS(const Device& device) {
    return isSimulator(device) || isApple(device) || device.platformName == "iOS" ||
           device.platformName == "iPhoneOS";
}

}  // namespace bw::sptools
