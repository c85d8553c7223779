#include "common/services/mgr_share.h"
#include "platform/sdl/image_file.h"
#include "support/test_core.h"

#include <gmock/gmock.h>

namespace bw {
namespace {

using namespace testing;

struct Sharer {
    explicit Sharer(DeviceKind device) : core(dir, device) {
        dir.write("res/cards/win.png", "picture");
        // On Android the picture is read under its name with ".txt" added, so both names are
        // written.
        dir.write("res/cards/win.png.txt", "picture");
    }

    /// What came of it within a second.
    std::string share(const std::string& service, const std::string& image = "cards/win.png") {
        outcome.clear();
        mgr.share(service, {"T", "M", "https://l.example/", image}, Fields{{"from", "test"}},
                  noting("success"), noting("failure"));
        core.platform.run(1s);
        EXPECT_TRUE(core.platform.stage.overlays().children().empty());
        return outcome;
    }

    std::function<void()> noting(const char* word) {
        // The returned function keeps a pointer to this object, so it must not outlive it.
        return [this, word] { outcome += word; };
    }

    test::TempDir dir;
    test::Started<> core;
    Social social{core.platform.loop};
    MgrShare mgr{core, social};
    std::string outcome;
    // Must come after mgr and outcome, as it listens to the first and writes to the second.
    Handle reports = mgr.reported.listen(
        [this](std::string_view, const Fields& data) { outcome += data.at("platform") + " "; });
};

TEST(Sharing, EndsInOneOfItsHandlersAndLeavesTheScreenFree) {
    Sharer ios(DeviceKind::ios), android(DeviceKind::android);
    for (const std::string service : {"facebook", "email", "instagram", "twitter"}) {
        EXPECT_EQ(ios.share(service), service + " success");
        // The path climbs out of the resources to the save. It has to fail before any service is
        // called, which the empty call list below confirms.
        EXPECT_EQ(android.share(service, "../data/documents/settings.jsn"), "failure");
    }
    EXPECT_THAT(android.social.calls, IsEmpty());
    // A service nobody knows calls neither handler.
    EXPECT_EQ(ios.share("pigeon"), "");
    EXPECT_EQ(android.share("instagram"), "failure");
    EXPECT_EQ(android.mgr.canShare("twitter"), false);

    ios.social.playerAgrees = false;
    EXPECT_EQ(ios.share("twitter"), "failure");
    EXPECT_EQ(android.share("email"), "email success");
    EXPECT_EQ(readFile(android.social.calls.back().fields.at("attachment")), "picture");
    EXPECT_EQ(android.social.calls.back().fields.at("body"), "M\nhttps://l.example/");

    // The copy for the mail keeps its name, but not beside the save.
    android.dir.write("res/cards/settings.jsn.txt", "picture");
    const std::string save = android.dir.read("data/documents/settings.jsn");
    EXPECT_EQ(android.share("email", "cards/settings.jsn"), "email success");
    // The attachment shares the save's file name, so a copy put in the save's folder would have
    // overwritten it.
    EXPECT_EQ(android.dir.read("data/documents/settings.jsn"), save);
    EXPECT_EQ(fs::path(android.social.calls.back().fields.at("attachment")).filename(), "settings.jsn");
}

TEST(Facebook, LogsInAgainWhenItsLoginIsStaleAndShowsItsErrors) {
    using Type = FacebookEvent::Type;
    Sharer phone(DeviceKind::android);
    // The login works, but the dialog comes back with error 104. That is taken as a stale login:
    // log out, log in and post again, after which the share succeeds.
    phone.social.facebookAnswers = {{Type::login}, {Type::dialog, "error_code=104"}};
    EXPECT_EQ(phone.share("facebook"), "facebook success");
    std::vector<std::string> actions;
    for (const SocialCall& call : phone.social.calls) actions.push_back(call.action);
    EXPECT_THAT(actions, ElementsAre("login", "feed", "logout", "login", "feed"));

    phone.social.facebookAnswers = {{Type::login, "No network.", true}};
    EXPECT_EQ(phone.share("facebook"), "failure");
    EXPECT_EQ(phone.core.platform.alerts.current()->message, "No network.");
}

TEST(Facebook, TakesOneCommandAtATimeAndInTheSimulatorAsksHowItWent) {
    Sharer desktop(DeviceKind::desktop);
    MgrFacebook& facebook = desktop.mgr.facebook;
    facebook.uploadScreenSnap("M", {desktop.noting("yes"), desktop.noting("no")});
    // Dropped while the upload is busy, without calling either handler; otherwise "second" would
    // appear in the outcome.
    facebook.postToWallDirect({}, {desktop.noting("second"), desktop.noting("second")});
    desktop.core.platform.run(1s);
    EXPECT_TRUE(desktop.core.platform.alerts.answer(2));
    EXPECT_EQ(desktop.outcome, "no");
    EXPECT_FALSE(facebook.isBusy());
    // The whole stage is captured, 240 units at three pixels each.
    EXPECT_EQ(loadImage(desktop.dir / "data/temp/screen.jpg").width, 720);
}

}  // namespace
}  // namespace bw
