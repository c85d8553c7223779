/// The real game on the shipped content, for one test. Whatever reaches the error log fails the test, unless
/// the test takes it out of `errors`.
#pragma once

#include "playtest/driver.h"
#include "support/test_platform.h"

#include <gmock/gmock.h>

namespace bw::test {

/// Saves go to `dir / "data"`.
inline AppOptions gameOptions(const TempDir& dir, DeviceKind device = DeviceKind::desktop) {
    AppOptions options{platformOptions(dir, device)};
    options.platform.folders.res = BRASSWARDEN_RES;
    return options;
}

class Game : public playtest::Driver {
public:
    explicit Game(const TempDir& dir, DeviceKind device = DeviceKind::desktop)
        : Driver(gameOptions(dir, device)) {}
    explicit Game(AppOptions options) : Driver(std::move(options)) {}
    ~Game() { EXPECT_THAT(errors, testing::IsEmpty()); }

    ValueStore& values() { return game().values; }
    RecPlayer& player() { return game().playerRec; }
    const std::string& scene() { return platform().scenes.currentName(); }
    std::vector<std::string> popups() { return app().mgr_popup.openNames(); }

    /// A tap, and then the time that whatever it opens or closes needs, and that a button needs to take
    /// another.
    void press(std::string_view path) {
        tap(path);
        wait(350ms);
        settle();
    }

    /// What the native plugin says of a video, message by message, each given a moment.
    void pluginSays(std::initializer_list<const char*> messages) {
        for (const char* message : messages) {
            app().mgr_plugin.pluginListener({"plugin", message});
            wait(100ms);
        }
    }

    /// Those since the last call.
    std::vector<std::string> takeToasts() { return std::exchange(toasts, {}); }

    /// The words of the newest toast, which lies above the screens; empty when none shows.
    std::string toastWords() {
        const auto& above = platform().stage.overlays().children();
        for (auto node = above.rbegin(); node != above.rend(); ++node) {
            if (auto words = playtest::textOf(**node); words && !words->empty()) return *words;
        }
        return "";
    }
};

}  // namespace bw::test
