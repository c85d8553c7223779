/*
 * A configuration file is written for each case and a core is started on it, which is when `Cfg`
 * is read. The first test follows the device kind to a store and its values, the second checks
 * that a bad file stops the start. `contentAreaOf` is a plain calculation and needs no core.
 */
#include "common/core/content_area.h"
#include "common/core/enc.h"
#include "support/test_core.h"

#include <gmock/gmock.h>

namespace bw {
namespace {

using testing::HasSubstr;

TEST(Cfg, EachStoreTakesItsOwnValueOrElseTheDefault) {
    const test::TempDir dir;
    dir.write("res/dat/cfgex.jsn", enc::toFileForm("\xEF\xBB\xBF"
                                                   R"({
        "appName": {"type": "text", "default": "plain", "apple": "fruit", "google": ""},
        "productid": {"type": "number", "default": 7, "apple": ""},
        "debugfps": {"type": "BOOL", "default": "True", "apple": "yes", "google": "1"}})"));
    struct Case {
        DeviceKind device;
        std::string store, name, product;
        bool fps;
    };
    // A store's empty text falls back to the default: "plain" on google, 7 on apple. A store that
    // is not listed at all gives an empty value instead, as with `productid` on google. For the
    // flag, "True" holds in any case of its letters shown here, while "yes" and "1" count as
    // false.
    for (const Case& c : {Case{DeviceKind::desktop, "default", "plain", "7", true},
                          {DeviceKind::ios, "apple", "fruit", "7", false},
                          {DeviceKind::android, "google", "plain", "", false}}) {
        // The configuration is copied out, because the started core is gone at the end of this
        // statement.
        const Cfg cfg = test::Started<>(dir, c.device).cfg;
        EXPECT_EQ(std::tie(cfg.targetappstore, cfg.appName, cfg.productid, cfg.debugfps),
                  std::tie(c.store, c.name, c.product, c.fps));
    }
}

TEST(Cfg, AMissingOrBrokenFileEndsTheStartAndIsNamed) {
    const test::TempDir dir;
    test::TestPlatform platform(dir);
    // The null entry stands for no file and has to come first, since the later ones leave a file
    // behind.
    for (const char* text : {static_cast<const char*>(nullptr), "", "{", "[]", R"({"debug": true})"}) {
        if (text) dir.write("res/dat/cfgex.jsn", text);
        EXPECT_THAT([&] { Core{platform}; },
                    testing::ThrowsMessage<std::runtime_error>(HasSubstr("cfgex.jsn")));
    }
}

// Upright screens have a fixed width and wide ones a fixed height; the other side follows the
// screen's shape. For 1080 x 1920 that is 240 * 1920 / 1080 = 426.67, for 2048 x 1536 it is 346 *
// 2048 / 1536 = 461.33. Which fixed length applies depends on the proportions.
TEST(ContentArea, OneSideIsFixedByTheShapeOfTheScreen) {
    const std::pair<PixelSize, Size> cases[] = {{{1080, 1920}, {240, 426.67}}, {{1536, 2048}, {260, 346.67}},
                                                {{1170, 2532}, {240, 519.38}}, {{960, 640}, {540, 360}},
                                                {{2048, 1536}, {461.33, 346}}, {{800, 800}, {428, 428}}};
    for (const auto& [screen, area] : cases) {
        EXPECT_NEAR(contentAreaOf(screen).width, area.width, 0.01);
        EXPECT_NEAR(contentAreaOf(screen).height, area.height, 0.01);
    }
}

}  // namespace
}  // namespace bw
