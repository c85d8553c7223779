/*
 * Runs the settings dialog, which keeps no state of its own. A switch press is stored in
 * `mgr_settings`, and the buttons are then drawn from what `mgr_audio` reports. A language choice
 * is stored, loaded and followed by a change of scene. The device decides both the layout and
 * whether the game-network id can be seen.
 */
#include "common/core/sptools.h"
#include "state/define_screen.h"
#include "town/screens.h"

namespace bw {
namespace {

// A free function because its result is an argument of the base constructor, which runs before the
// dialog itself exists.
const char* layoutFor(const Device& device) {
    return sptools::isAndroid(device) ? "pop_settings_android.tui" : "pop_settings.tui";
}

/// Music, sound and language, and the player's id on the game network.
class SettingsDialog final : public DlgScene {
public:
    explicit SettingsDialog(Context& ctx) : DlgScene(ctx, layoutFor(ctx.platform.device)) {
        const Device& device = ctx.platform.device;
        button("btnConsole").setVisible(false);
        label("lblGameCenter").setTextParams(ctx.mgr_plugin.getGCPlayerID());
        label("lblGameCenter")
            .setVisible(sptools::isiOS(device) || sptools::isSimulator(device) || sptools::isAndroid(device));
        showSwitches();

        onRelease("btnClose", [this] { close(); });
        onRelease("btnBGMOff", [this] { turn(MgrAudio::kMusicSwitch, false); });
        onRelease("btnBGMOn", [this] { turn(MgrAudio::kMusicSwitch, true); });
        onRelease("btnSFXOff", [this] { turn(MgrAudio::kSoundSwitch, false); });
        onRelease("btnSFXOn", [this] { turn(MgrAudio::kSoundSwitch, true); });
        onRelease("btnLangEN", [this] { speak("en"); });
        onRelease("btnLangCN", [this] { speak("zh"); });
        onRelease("btnLangZHHant", [this] { speak("zh-Hant_CN"); });
        onRelease("btnConsole", [this] { openConsole(); });
    }

private:
    // Stores first and draws second, since `showSwitches` asks for the state afresh instead of
    // being told it.
    void turn(std::string_view key, bool on) {
        ctx().mgr_settings.set(key, on ? 1 : 0);
        showSwitches();
    }

    /// Each switch shows the button that changes it.
    void showSwitches() {
        const bool music = ctx().mgr_audio.isOn(MgrAudio::kMusicSwitch);
        const bool sound = ctx().mgr_audio.isOn(MgrAudio::kSoundSwitch);
        button("btnBGMOff").setVisible(music);
        button("btnBGMOn").setVisible(!music);
        button("btnSFXOff").setVisible(sound);
        button("btnSFXOn").setVisible(!sound);
        // This also runs on opening and after a sound press, so the music may be stopped or asked
        // for again with nothing changed. The hall's tune is asked for only while the hall is the
        // current scene.
        if (!music) {
            ctx().mgr_audio.stopMusic();
        } else if (ctx().platform.scenes.currentName() == "scn_hall") {
            audio("hall");
        }
    }

    /// By way of the title, so that every screen is built again in the new language.
    void speak(const std::string& language) {
        // `init` is given no language, so the setting must be written before it; the scene changes
        // after both.
        ctx().mgr_settings.set("lang", language);
        ctx().mgr_lang.init();
        gotoScene("scn_mainmenu");
        close();
    }

    void openConsole() {
        ctx().mgr_popup.show("pop_console",
                             {.isModal = true, .bgalpha = 0.85, .effect = Effect::fromTop, .time = 300ms});
    }

    void close() { hide(Effect::fromTop, 500ms); }
};

}  // namespace

void define_pop_settings(Context& ctx) {
    defineScreen<SettingsDialog>(ctx, "pop_settings");
}

}  // namespace bw
