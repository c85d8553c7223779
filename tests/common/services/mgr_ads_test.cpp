#include "common/services/services.h"
#include "platform/sdl/image_file.h"
#include "support/stub_server.h"
#include "support/test_core.h"

#include <gmock/gmock.h>

namespace bw {
namespace {

using namespace testing;

// Members are destroyed in reverse order, so scope, being last, drops its listeners before the
// list and the game they refer to are gone.
struct Ads : Test {
    Ads() {
        for (const char* name : {"images", "lang", "adbar.tui", "adbar_app.tui"})
            test::borrowShipped(dir, name);
        game.mgr_lang.init();
        game.cfg.server = server.url();
        game.cfg.productid = "1";
        // The plugin must be set up before the listener below is attached, since plugin() is
        // dereferenced at once.
        game.mgr_plugin.init();
        scope +=
            game.platform.system.urlOpened.listen([this](const std::string& url) { done.push_back(url); });
        scope += game.mgr_plugin.plugin()->called.listen(
            [this](std::string_view function, const NativePlugin::Args&) {
                // Keeps names such as shareTwitter and showChartboost and leaves out the set-up
                // calls, which begin otherwise.
                if (function.starts_with("sh")) done.emplace_back(function);
            });
    }

    // Scripts a list with one entry per name, all sharing the same icon bytes, then makes the
    // first call. That call returns false because nothing has been fetched yet; the step
    // afterwards lets the answers arrive.
    void promote(const std::vector<std::string>& names, const std::string& iconBytes) {
        std::string list;
        for (const std::string& name : names) {
            list += fmt::format(R"({}{{"icon":"{}","name":"{}","url":"https://{}.example/"}})",
                                list.empty() ? "" : ",", server.url("/icon/" + name), name, name);
        }
        server.answer("/ad/", {.body = R"({"list":[)" + list + "]}"});
        server.answer("/icon/", {.body = iconBytes});
        EXPECT_EQ(game.mgr_ads.adbarShow(), false);
        game.platform.step();
    }

    TuiNode* find(std::string_view path) { return findTuiNode(game.platform.stage.overlays(), path); }

    test::StubServer server;
    test::TempDir dir;
    test::Started<Services> game{dir, DeviceKind::ios};
    std::vector<std::string> done;
    Scope scope;
};

TEST_F(Ads, TheBarPromotesTheOtherAppsAndOpensThem) {
    savePng({90, 90, std::vector<Pixel>(8100)}, dir / "icon.png");
    promote({"a", "ours", "c"}, dir.read("icon.png"));
    EXPECT_EQ(game.mgr_ads.adbarShow(), true);
    // A bar that is already up is not built a second time, which the empty result tells apart from
    // false.
    EXPECT_EQ(game.mgr_ads.adbarShow(), std::nullopt);
    game.platform.run(400ms);

    // The entry "ours" is left out, so "a" and "c" move up into the first two places and the third
    // is hidden.
    EXPECT_FALSE(find("icon_3")->isVisible);
    for (const char* path : {"icon_1/btnIcon", "icon_2/btnIcon", "btnTwitter"})
        game.platform.tap(*find(path));
    EXPECT_THAT(done, UnorderedElementsAre("https://a.example/", "https://c.example/", "shareTwitter"));

    game.mgr_ads.adbarHide();
    game.platform.run(300ms);
    EXPECT_THAT(game.platform.stage.overlays().children(), IsEmpty());
}

TEST_F(Ads, AnIconThatIsNoPictureLeavesNoBar) {
    promote({"a"}, "<html>");
    EXPECT_EQ(game.mgr_ads.adbarShow(), std::nullopt);
    // The broken icon surfaces while the bar is being built; the error is reported and no
    // half-made bar stays behind.
    EXPECT_THAT(game.errors, Contains(HasSubstr("safe_call :adbarShow")));
    EXPECT_THAT(game.platform.stage.overlays().children(), IsEmpty());
}

TEST_F(Ads, EachMessageIsActedOnOnceAndEveryFourthCallShowsAnAd) {
    for (const char* key : {"ad_msg", "ad_url", "sns_msg", "sns_content"})
        game.mgr_settings.set(key, "https://x.example/");
    const auto& picture = game.platform.stage.overlays().add<Rectangle>(Rect{0, 0, 10, 10});
    // Five rounds would open the address five times if the message came back. They also reach the
    // fourth showChartboost call but not an eighth, hence one ad.
    for (int round = 0; round < 5; ++round) {
        game.mgr_ads.showAdMsg();
        game.platform.alerts.answer(1);
        game.mgr_ads.showSNSMsg(picture);
        game.platform.alerts.answer(round == 0 ? 4 : 2);
        game.mgr_ads.showChartboost();
    }
    EXPECT_THAT(done, ElementsAre("https://x.example/", "shareTencentWeibo", "showChartboost"));
    // The rectangle is 10 units wide and is captured at three pixels per unit, which gives 30.
    EXPECT_EQ(loadImage(dir / "data/documents/capture.png").width, 30);
    game.platform.run(2s);
    EXPECT_FALSE(game.platform.alerts.isActivityIndicatorOn());
}

TEST(Banner, InTheSimulatorIsOneRectangleAtATime) {
    const test::TempDir dir;
    test::Started<Services> game(dir);
    const Group& overlays = game.platform.stage.overlays();
    game.mgr_ads.showAdMobBanner(MgrAds::BannerPosition::bottom);
    game.mgr_ads.showAdMobBanner();
    // Were the bottom banner still there, the bounds would reach further down than 100.
    EXPECT_EQ(overlays.contentBounds(), (Rect{0, 0, 240, 100}));
    game.mgr_ads.hideAdMobBanner();
    EXPECT_THAT(overlays.children(), IsEmpty());
}

}  // namespace
}  // namespace bw
