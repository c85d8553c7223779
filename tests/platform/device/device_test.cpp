/*
 * Checks how locale names and screen sizes turn into the language, country and model that the game
 * is told.
 */
#include "platform/device/device.h"

#include "support/scoped_env.h"

#include <gtest/gtest.h>

namespace bw::test {
namespace {

TEST(Locale, IsReportedAsAPhoneWould) {
    const struct {
        // Simplified Chinese is spelt "zh_CN" with an underscore, the traditional kinds with a
        // hyphen. A script outranks the country, so "zh-Hans-HK" is "zh_CN" in HK.
        const char *name, *language, *country;
    } cases[] = {
        {"en_US.UTF-8", "en", "US"}, {"de_DE@euro", "de", "DE"},    {"fr", "fr", ""},
        {"C.UTF-8", "en", "US"},     {"POSIX", "en", "US"},         {"", "en", "US"},
        {"zh_CN", "zh_CN", "CN"},    {"zh", "zh_CN", ""},           {"zh_SG", "zh_CN", "SG"},
        {"zh_TW", "zh-TW", "TW"},    {"zh-TW", "zh-TW", "TW"},      {"zh-Hant", "zh-TW", ""},
        {"zh_HK", "zh-HK", "HK"},    {"zh-Hans-HK", "zh_CN", "HK"},
    };
    for (const auto& [name, language, country] : cases) {
        EXPECT_EQ(Locale::parse(name).language, language) << name;
        EXPECT_EQ(Locale::parse(name).country, country) << name;
    }
}

TEST(Locale, ComesFromTheFirstVariableThatSaysAnything) {
    // Set but empty counts as saying nothing, so LC_MESSAGES decides, ahead of LANG.
    const ScopedEnv all("LC_ALL", "");
    const ScopedEnv messages("LC_MESSAGES", "zh_TW");
    const ScopedEnv lang("LANG", "de_DE");
    EXPECT_EQ(Locale::ofEnvironment().language, "zh-TW");
    all.set("fr_FR");
    EXPECT_EQ(Locale::ofEnvironment().language, "fr");
}

TEST(Device, AnIosScreenSquarerThanThreeToTwoIsATablet) {
    EXPECT_EQ(Device::profile(DeviceKind::ios, {768, 1024}, {}, "").model, "iPad");
    // 960 / 640 is exactly 1.5 and still a phone; 1024 / 768 is about 1.33, hence a tablet.
    EXPECT_EQ(Device::profile(DeviceKind::ios, {640, 960}, {}, "").model, "iPhone");
}

}  // namespace
}  // namespace bw::test
