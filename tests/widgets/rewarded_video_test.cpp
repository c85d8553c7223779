#include "widgets/rewarded_video.h"

#include "support/game_test.h"

namespace bw::test {
namespace {

using RewardedVideoTest = GameTest;

// Where the plugin is absent the video completes a moment after it was asked for; what the plugin says in
// between is sent here by hand.
TEST_F(RewardedVideoTest, PaysOnceOnItsCompletionUnlessAMessageOfItsListEndedTheWait) {
    start();
    const struct {
        std::vector<const char*> before;
        bool givesUpOnFailure, pays;
        int toasts;
    } cases[] = {
        {{}, false, true, 0},
        {{"HZHiden"}, false, true, 0},  // a plugin that tells of the closing first
        {{"HZHiden"}, true, true, 0},
        {{"HZReceived", "HZShow", "HZClicked", "HZFailedReceive", "OnPause"}, false, true, 0},
        {{"HZFailedShow"}, false, true, 1},  // late, but it did play to its end
        {{"HZFailedShow"}, true, false, 1},
    };
    for (const auto& [before, givesUpOnFailure, pays, toasts] : cases) {
        SCOPED_TRACE(testing::PrintToString(before) + (givesUpOnFailure ? " giving up on a failure" : ""));
        Group& owner = platform.stage.scenes().add<Group>();
        std::optional<RewardedVideo> video;
        if (givesUpOnFailure) {
            video.emplace(ctx, owner, "other", std::initializer_list<std::string_view>{"HZFailedShow"});
        } else {
            video.emplace(ctx, owner, "other");
        }
        int paid = 0, told = 0;
        const Handle counting = game.toasts.shown.listen([&](std::string_view key) {
            if (key == "tip.cannot_playad") ++told;
        });

        video->show([&] { ++paid; });
        for (const char* message : before) ctx.mgr_plugin.pluginListener({"plugin", message});
        platform.run(200ms);
        ctx.mgr_plugin.pluginListener({"plugin", "HZCompleted"});
        EXPECT_EQ(paid, pays ? 1 : 0);
        EXPECT_EQ(told, toasts);
        owner.removeSelf();
        platform.run(kFrameTime);
    }
}

}  // namespace
}  // namespace bw::test
