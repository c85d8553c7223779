/*
 * Fills in what the game is told about its device. Device::profile picks fixed values by kind,
 * then adds the host name and what the caller passes in. A Locale is parsed from a name, given or
 * found in the environment, into a language and a two-letter country; for Chinese the script or
 * region also decides the language.
 */
#include "platform/device/device.h"

#include <unistd.h>

#include <array>
#include <cstdlib>

namespace bw {
namespace {

std::string hostName() {
    std::array<char, 256> name{};
    // One byte is held back, so the zeroed array still ends the name if it fills the rest.
    if (gethostname(name.data(), name.size() - 1) != 0) return "";
    return name.data();
}

}  // namespace

Locale Locale::parse(std::string_view name) {
    name = name.substr(0, name.find_first_of(".@"));
    if (name.empty() || name == "C" || name == "POSIX") return {};

    const auto lastMark = name.find_last_of("_-");
    Locale locale{std::string(name.substr(0, name.find_first_of("_-"))), ""};
    // Three characters from the last mark to the end mean a two-letter region: zh_Hant_TW gives
    // TW, while zh-Hans leaves the country empty.
    if (lastMark != std::string_view::npos && name.size() - lastMark == 3)
        locale.country = name.substr(lastMark + 1);
    if (locale.language != "zh") return locale;

    // A script that is named holds over the region's usual one.
    if (name.find("Hans") != std::string_view::npos) {
        locale.language = "zh_CN";
    } else if (locale.country == "HK" || locale.country == "MO") {
        locale.language = "zh-HK";
    } else if (locale.country == "TW" || name.find("Hant") != std::string_view::npos) {
        locale.language = "zh-TW";
    } else {
        locale.language = "zh_CN";
    }
    return locale;
}

Locale Locale::ofEnvironment() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        // An empty variable counts as unset, and the first other one decides alone.
        if (const char* name = std::getenv(variable); name && *name) return parse(name);
    }
    return {};
}

Device Device::profile(DeviceKind kind, PixelSize screen, Locale locale, std::string deviceId) {
    Device device;
    switch (kind) {
    case DeviceKind::desktop: device = {kind, "Linux", "simulator", "1.0", "Desktop", "x86_64"}; break;
    case DeviceKind::ios:
        // Of Apple's devices only the tablets are squarer than 3:2.
        if (screen.height * 2 < screen.width * 3) {
            // In portrait, 1536 by 2048 gives 4096 < 4608, a tablet; 750 by 1334 gives 2668 >
            // 2250, a phone.
            device = {kind, "iPhone OS", "device", "12.1", "iPad", "iPad7,5"};
        } else {
            device = {kind, "iPhone OS", "device", "12.1", "iPhone", "iPhone10,4"};
        }
        break;
    case DeviceKind::android:
        device = {kind, "Android", "device", "9", "Android Phone", "ARM64"};
        device.dotsPerInch = 320;
        break;
    }
    device.name = hostName();
    device.deviceId = std::move(deviceId);
    device.screen = screen;
    device.locale = std::move(locale);
    return device;
}

}  // namespace bw
