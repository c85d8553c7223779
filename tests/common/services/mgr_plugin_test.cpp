/*
 * Checks the bridge between the game and the native plugin on iOS, Android and desktop. A fixture
 * starts a game for one device, writes down the plugin's calls as text and collects the messages
 * the bridge sends back. The tests compare the calls system by system, then follow a video from
 * request to end, including what happens to music and touches. The last test changes the listener
 * list while an event is being handed out.
 */
#include "common/core/tinyutils.h"
#include "common/services/mgr_plugin.h"
#include "support/silent_mp3.h"
#include "support/test_core.h"

#include <gmock/gmock.h>

namespace bw {
namespace {

using testing::ElementsAre;
using Texts = std::vector<std::string>;

struct Bridge {
    // Evaluating configured() as an argument puts the settings and the music file in place before
    // the core starts. This works because dir is declared ahead of core and so already exists.
    explicit Bridge(DeviceKind device) : core(configured(), device) {
        mgr.defaultPlacement = {"ios-other", "gp-other"};
        mgr.init();
        // The check lets the fixture also serve a device for which there is no plugin.
        if (mgr.plugin()) {
            scope += mgr.plugin()->called.listen(
                [this](std::string_view function, const NativePlugin::Args& args) {
                    // Calls are joined without a separator, so two in a row read
                    // "isGameCenterAvailable()getGCPlayerID()".
                    calls += fmt::format("{}({})", function, tinyutils::list2Str(args, ","));
                });
        }
        // The listener is attached after mgr.init(), so the "init()" in the expected texts comes
        // from this call.
        mgr.initADS();
    }

    const test::TempDir& configured() const {
        test::writeConfig(dir, {{"Chartboost_AppId", "ca"},
                                {"Chartboost_Signature", "cs"},
                                {"Admob_AppId", "aa"},
                                {"Heyzap_PublisherID", "hp"},
                                {"UMeng_AppKey", "uk"},
                                {"UMeng_Channel", "uc"},
                                {"YomobAppID", "ya"},
                                {"YomobVideoID", "yv"},
                                {"showHeyzapDebugView", "dv"}});
        // This is the file behind playMusic("hall") in the video test.
        dir.write("res/audio/m_hall.mp3", test::silentMp3(1s));
        return dir;
    }

    test::TempDir dir;
    test::Started<> core;
    Texts messages;
    // Declared after core and messages because it is built from the one and its callback writes to
    // the other.
    MgrPlugin mgr{core, [this](const std::string& message) { messages.push_back(message); }};
    std::string calls;
    Scope scope;
};

TEST(PluginBridge, EachOperationMakesItsSystemsOwnCall) {
    Bridge ios(DeviceKind::ios), android(DeviceKind::android), desktop(DeviceKind::desktop);
    EXPECT_EQ(ios.calls, "init()initChartboost(ca,cs)initAdmob(aa)initHeyzap(hp)initUMeng(uk,uc)");
    // Android passes the Yomob app id through the Heyzap call, and the other services are not
    // started there.
    EXPECT_EQ(android.calls, "init()initHeyzap(ya)");

    struct Case {
        // A plain function pointer is enough, as the lambdas in the table capture nothing.
        void (*act)(MgrPlugin&);
        const char *ios, *android;
    };
    // An empty text means that the system must get no call at all. Some operations travel under
    // another function's name on Android: setGCScore("b", 12) arrives as heyzapShowVideo(12),
    // without the board's name.
    const Case cases[] = {
        {[](auto& m) { m.UMengOnEvent("e"); }, "UMengOnEvent(e)", "UMengOnEvent(e)"},
        {[](auto& m) { m.UMengOnResume(); }, "", "UMengOnResume()"},
        {[](auto& m) { m.UmengUseItem("", 3); }, "", ""},
        {[](auto& m) { m.UmengBuy(0, 5); }, "UmengBuy(0,5)", ""},
        {[](auto& m) { m.videoReady(""); }, "", ""},
        {[](auto& m) { m.heyzapShowIncentivized(); }, "heyzapShowIncentivized(ios-other)",
         "heyzapShowIncentivized(gp-other)"},
        {[](auto& m) { m.heyzapShowVideo(); }, "heyzapShowVideo()", "heyzapShowVideo(yv)"},
        {[](auto& m) { m.showHeyzapDebugView(); }, "showHeyzapDebugView()", "showHeyzapDebugView(dv)"},
        {[](auto& m) {
             m.shareTwitter({"t", "u", "i"});
         },
         "shareTwitter(t,u,i)", ""},
        {[](auto& m) { m.setGCScore("b", 12); }, "setGCScore(b,12)", "heyzapShowVideo(12)"},
        {[](auto& m) { m.showGCLeaderboard("b"); }, "showGCLeaderboard(b)", "showHeyzapDebugView(phb)"},
        {[](auto& m) { m.isGameCenterAvailable(); }, "isGameCenterAvailable()getGCPlayerID()", "getId()"},
        {[](auto& m) { m.getGCPlayerName(); }, "getGCPlayerName()", "getId()"},
        {[](auto& m) { m.showPageUI(); }, "", "showPageUI()"},
        {[](auto& m) { m.isJailBroken(); }, "isJailBroken()", ""},
        {[](auto& m) { m.getGroupDataInt("k"); }, "getGroupDataInt(k)", ""},
    };
    for (const Case& c : cases) {
        // The desktop has no expected text; it takes part to show that the same operations can be
        // called there.
        for (Bridge* bridge : {&ios, &android, &desktop}) {
            bridge->calls.clear();
            c.act(bridge->mgr);
        }
        EXPECT_EQ(ios.calls, c.ios);
        EXPECT_EQ(android.calls, c.android);
    }
    // The stand-in takes only what the plugin of its system has.
    EXPECT_THROW(android.mgr.plugin()->call("initGC"), std::logic_error);
    EXPECT_THROW(ios.mgr.plugin()->call("getId"), std::logic_error);
    EXPECT_THROW(ios.mgr.plugin()->call("showAds"), std::logic_error);
}

TEST(PluginBridge, ThePlayersIdIsCleanedOrEmpty) {
    Bridge ios(DeviceKind::ios), android(DeviceKind::android), desktop(DeviceKind::desktop);
    EXPECT_EQ(desktop.mgr.getGCPlayerID(), "RKG_VHP_CDWBTI");
    EXPECT_EQ(ios.mgr.getGCPlayerID(), "Gtest-device");
    EXPECT_TRUE(android.mgr.isGameCenterAvailable());
    // Both the marker for an invalid id and an answer that is not text must count as no id, and
    // then the game centre is unavailable too.
    for (const Value& id : {Value(MgrPlugin::ANDROID_ID_INVALID), Value(12)}) {
        android.mgr.plugin()->answers.at("getId") = id;
        EXPECT_EQ(android.mgr.getGCPlayerID(), "");
        EXPECT_FALSE(android.mgr.isGameCenterAvailable());
    }
}

TEST(PluginBridge, HoweverAVideoGoesTheGameHasItsMusicAndItsTouchesBack) {
    using Video = NativePlugin::Video;
    const std::pair<Video, Texts> cases[] = {
        {Video::completes, {"HZReceived", "HZShow", "HZCompleted", "HZHiden"}},
        {Video::closedEarly, {"HZReceived", "HZShow", "HZHiden"}},
        {Video::fails, {"HZReceived", "HZFailedShow"}},
        {Video::neverStarts, {"HZFailedShow"}}};
    for (const auto& [video, messages] : cases) {
        Bridge bridge(DeviceKind::android);
        auto& platform = bridge.core.platform;
        bridge.core.mgr_audio.playMusic("hall");
        bridge.mgr.plugin()->video = video;
        bridge.mgr.heyzapShowIncentivized();
        // The second request comes while the first is under way and must add nothing: the messages
        // below hold one video's worth.
        bridge.mgr.heyzapShowIncentivized();
        EXPECT_TRUE(platform.alerts.isActivityIndicatorOn());
        platform.run(500ms);
        // More than two messages means the video was really shown (four or three). One that fails
        // sends two and one that never starts sends one, and the music plays on in both cases.
        EXPECT_EQ(platform.mixer.state(1) == ChannelState::paused, messages.size() > 2);
        platform.run(10s);
        EXPECT_EQ(bridge.messages, messages);
        EXPECT_EQ(platform.mixer.state(1), ChannelState::playing);
        // Whatever blocked touches during the video must be gone from the middle of the stage.
        EXPECT_TRUE(platform.stage.listenersAt(platform.stage.centre()).empty());

        // A video that never came takes nothing, and so gives back nothing that the game had paused.
        bridge.core.mgr_audio.pauseMusic();
        bridge.mgr.heyzapShowIncentivized();
        platform.run(10s);
        // For the other three endings, a failed show among them, the music is no longer paused
        // afterwards, even though the game had paused it itself.
        EXPECT_EQ(platform.mixer.state(1) == ChannelState::paused, video == Video::neverStarts);
    }
}

TEST(PluginBridge, ListenersMayFailLeaveAndJoinWhileAnEventIsHandedOut) {
    Bridge bridge(DeviceKind::desktop);
    Texts heard;
    const auto noting = [&](const char* who) {
        return [&heard, who](const PluginEvent& e) { heard.push_back(who + e.name); };
    };
    // Declared before the failing listener, which refers to both but first runs when the event
    // comes, after "removed" has been assigned.
    Handle removed, added;
    const Handle failing = bridge.mgr.addListener([&](const PluginEvent&) {
        MgrPlugin::removeListener(removed);
        added = bridge.mgr.addListener(noting("added "));
        throw std::runtime_error("broken");
    });
    removed = bridge.mgr.addListener(noting("removed "));
    const Handle last = bridge.mgr.addListener(noting("last "));

    bridge.mgr.heyzapShowIncentivized();
    bridge.core.platform.run(100ms);
    // "removed" is skipped because it left before its turn, "added" joined too late for this
    // event, and the exception did not keep "last" from hearing it.
    EXPECT_THAT(heard, ElementsAre("last sim_test"));
    EXPECT_THAT(bridge.messages, ElementsAre("HZCompleted"));
    EXPECT_TRUE(bridge.core.errors.empty());
}

}  // namespace
}  // namespace bw
