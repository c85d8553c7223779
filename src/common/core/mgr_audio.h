/// Music and sound effects by the stems of their files, under the player's two switches.
#pragma once

#include "platform/device/mixer.h"
#include "platform/device/system.h"

#include <map>
#include <optional>
#include <set>

namespace bw {

class Log;
class MgrRes;
class MgrSettings;
class Platform;
struct Cfg;

class MgrAudio {
public:
    static constexpr int MUSIC_CHANNEL = 1;
    static constexpr int FIRST_SOUND_CHANNEL = 2;
    static constexpr int LAST_SOUND_CHANNEL = Mixer::kChannels;
    static constexpr int kMostOfOneSound = 4;  ///< Plays of one sound at a time.

    /// Keys of the save store; only the number 0 means off.
    static constexpr std::string_view kMusicSwitch = "Settings.Music";
    static constexpr std::string_view kSoundSwitch = "Settings.Sound";

    MgrAudio(Platform& platform, const Cfg& cfg, Log& log, MgrSettings& settings, const MgrRes& res);

    void init();
    void onSystemCall(SystemEvent event);
    bool isOn(std::string_view switchKey) const;

    /// Loops "audio/m_STEM.mp3". The music that is already current, playing or paused, is left alone.
    void playMusic(const std::string& stem);
    void stopMusic();
    void pauseMusic();
    bool resumeMusic();  ///< False when no music is current.
    const std::string& currentMusic() const { return musicId_; }

    /// Plays "audio/s_STEM.mp3" that many times, or for ever at 0; if `unique`, not over itself, and never
    /// over `kMostOfOneSound` plays of itself. Gives the channel, 0 when none was free, and nothing when it
    /// was not to be played.
    std::optional<int> playSound(const std::string& stem, int plays = 1, bool unique = false);
    Handle playSoundDelay(Millis delay, const std::string& stem, Origin origin = Origin::here());
    void stopSound();
    void pauseSound();
    void resumeSound();

    /// Sounds and music together.
    void stopAudio();
    void pauseAudio();
    void resumeAudio();

    /// The stem of each sound and tune as it starts.
    Signal<const std::string&> played;

private:
    void forSoundChannels(void (Mixer::*action)(int));
    void onChannelEnded(int channel);

    Platform& platform_;
    const Cfg& cfg_;
    Log& log_;
    MgrSettings& settings_;
    const MgrRes& res_;
    SoundPtr musicHandle_;
    std::string musicId_;
    std::map<int, std::string> stems_;  ///< By channel.
    std::set<std::string> sounding_;    ///< Those that asked not to be played over themselves.
    Scope scope_;
};

}  // namespace bw
