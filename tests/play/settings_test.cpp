// The settings dialog on the shipped hall, worked by a finger.
#include "common/ui/layout_scene.h"
#include "playtest/mid_game.h"
#include "playtest/screens.h"
#include "support/game.h"

#include <nlohmann/json.hpp>

namespace bw {
namespace {

using namespace testing;

// Each test starts in the hall of a mid-game save. The device is a constructor argument because
// the game needs it when it is built, before a derived fixture's own body could change it.
struct Settings : Test {
    explicit Settings(DeviceKind device = DeviceKind::desktop) : game(dir, device) {
        playtest::playToMidGame(game.game());
        playtest::enterScene(game, "scn_hall", Json::object());
        game.untilScene("scn_hall");
    }

    void open() {
        game.press("btnMenu");
        game.press("btnSettings");
        game.untilPopup("pop_settings");
    }

    static constexpr char kTitle[] = "scn_mainmenu";
    // Declared before the game, so it is destroyed after it and the folder outlives everything
    // that writes there.
    const test::TempDir dir;
    test::Game game;
};

// The test framework builds fixtures without arguments, so the device is fixed here.
struct SettingsOnAndroid : Settings {
    SettingsOnAndroid() : Settings(DeviceKind::android) {}
};

TEST_F(Settings, EachLanguageButtonLeadsToTheTitleInThatLanguage) {
    const struct {
        const char* button;
        const char* code;
        const char* bagName;
    } cases[] = {
        {"btnLangCN", "zh", "背包"}, {"btnLangZHHant", "zh-Hant_CN", "背包"}, {"btnLangEN", "en", "Bag"}};
    // Both Chinese rows expect the same bag name, so the checks of the code are what tell them
    // apart, while the name shows that the texts were really loaded. Choosing a language leaves
    // for the title, hence the return to the hall in each round.
    for (const auto& [button, code, bagName] : cases) {
        open();
        game.press(button);
        game.untilScene(kTitle);
        EXPECT_EQ(game.app().mgr_settings.getStr("lang"), code);
        EXPECT_EQ(game.app().mgr_lang.getLang(), code);
        EXPECT_THAT(game.popups(), IsEmpty());
        playtest::enterScene(game, "scn_hall", Json::object());
        game.untilScene("scn_hall");
        EXPECT_EQ(game.text("lblBagName"), bagName) << code;
        game.app().mgr_popup.unloadScene("pop_daily");  // once the server's day has come in
    }
}

TEST_F(Settings, EachSwitchShowsTheButtonThatTurnsItBack) {
    open();
    game.press("btnBGMOff");
    EXPECT_EQ(game.app().mgr_settings.getInt("Settings.Music"), 0);
    EXPECT_EQ(game.app().mgr_audio.currentMusic(), "") << "the music stops at once";
    // The pressed button hides itself, which leaves its counterpart to be pressed next.
    EXPECT_FALSE(game.node("btnBGMOff").isVisible);
    game.press("btnBGMOn");
    EXPECT_THAT(game.app().mgr_audio.currentMusic(), HasSubstr("hall"));

    game.press("btnSFXOff");
    // Cleared after the switch-off, so that the list holds just what the next press causes.
    game.sounds.clear();
    game.press("btnSFXOn");
    EXPECT_THAT(game.sounds, Not(Contains("click"))) << "sound was off when the button was let go";
    EXPECT_EQ(game.app().mgr_settings.getInt("Settings.Sound"), 1);
    EXPECT_FALSE(game.node("btnConsole").isVisible);
    EXPECT_THAT(game.text("lblGameCenter"), StartsWith("Your player id"));
}

TEST_F(SettingsOnAndroid, ShowsItsOwnLayoutWithTheAccountId) {
    open();
    // The popup keeps its common name on Android, and the layout file behind it is what differs.
    EXPECT_EQ(game.app().mgr_popup.find("pop_settings")->tui().filename, "pop_settings_android");
    EXPECT_THAT(game.text("lblGameCenter"), StartsWith("Your account id"));
    EXPECT_FALSE(game.node("btnConsole").isVisible);
}

}  // namespace
}  // namespace bw
