/// What the device says about itself. There are three, so that the game's every branch can run on a desktop.
#pragma once

#include "platform/base/geometry.h"

#include <optional>
#include <string>
#include <string_view>

namespace bw {

enum class DeviceKind { desktop, ios, android };

/// A locale as a phone reports it.
struct Locale {
    std::string language = "en";  ///< "en"; Chinese keeps its region: "zh_CN", "zh-TW".
    std::string country = "US";

    /// From a name such as "en_US.UTF-8", "zh_TW" or "de".
    static Locale parse(std::string_view name);

    /// From LC_ALL, LC_MESSAGES or LANG.
    static Locale ofEnvironment();
};

struct Device {
    DeviceKind kind = DeviceKind::desktop;
    std::string platformName;  ///< "Linux", "iPhone OS" or "Android".
    std::string environment;   ///< "simulator" or "device".
    std::string platformVersion;
    std::string model;
    std::string architecture;
    std::string name;  ///< What its owner calls it: the host name of the machine that plays it.
    std::string deviceId;
    PixelSize screen;
    std::optional<double> dotsPerInch;  ///< Only Android tells.
    Locale locale;
    std::optional<std::string> playerId;  ///< On the game network, when it is not the device's own.
    std::string runtimeVersion;           ///< Of the libraries beneath the game, as this run loaded them.

    static Device profile(DeviceKind kind, PixelSize screen, Locale locale, std::string deviceId);
};

}  // namespace bw
