/*
 * Plays one looping tune on a channel of its own and short sounds on the others, unless the
 * player's switches or the configuration forbid it. The sound side keeps two records, the stem on
 * each channel and the stems that asked to be unique; playSound fills them and the mixer's end
 * signal clears them. Call init before playing: it sets the default switches, reserves the music
 * channel and connects the mixer and system events, through which the app's suspension pauses all
 * audio.
 */
#include "common/core/mgr_audio.h"

#include "common/core/cfg.h"
#include "common/core/log.h"
#include "common/core/mgr_res.h"
#include "common/core/mgr_settings.h"
#include "common/core/sptools.h"
#include "platform/platform.h"

#include <algorithm>

namespace bw {

MgrAudio::MgrAudio(Platform& platform, const Cfg& cfg, Log& log, MgrSettings& settings, const MgrRes& res)
    : platform_(platform), cfg_(cfg), log_(log), settings_(settings), res_(res) {}

void MgrAudio::init() {
    stopMusic();
    for (const auto key : {kMusicSwitch, kSoundSwitch}) {
        // Sets a switch that is missing, so a choice the player has saved survives.
        if (!settings_.find(key)) settings_.set(key, 1);
    }
    if (platform_.mixer.supportsSessionProperty) {
        platform_.mixer.mixesWithOthers = true;
        log_.print("supportsSessionProperty is true");
    }
    platform_.mixer.reserveChannels(MUSIC_CHANNEL);

    // Drops the listeners of an earlier init, which would otherwise handle each event a second
    // time.
    scope_.clear();
    scope_ += platform_.mixer.ended.listen([this](int channel) { onChannelEnded(channel); });
    scope_ += platform_.system.events.listen([this](SystemEvent event) {
        sptools::safe_call(log_, "mgr_audio.onSystemResume", {}, [&] { onSystemCall(event); });
    });
}

void MgrAudio::onSystemCall(SystemEvent event) {
    if (event == SystemEvent::applicationSuspend) pauseAudio();
    if (event == SystemEvent::applicationResume) resumeAudio();
}

bool MgrAudio::isOn(std::string_view switchKey) const {
    return settings_.get(switchKey) != Value(0);
}

void MgrAudio::playMusic(const std::string& stem) {
    if (cfg_.debugdisabledaudio || !isOn(kMusicSwitch) || stem == musicId_) return;
    stopMusic();
    // The old tune has stopped by now. If the new file fails to load, no music is current, and a
    // later call with the same stem tries again.
    musicHandle_ = res_.loadStream("audio/m_" + stem + ".mp3");
    if (!musicHandle_) return;

    musicId_ = stem;
    if (platform_.mixer.play(musicHandle_, {.channel = MUSIC_CHANNEL, .loops = -1}) == 0) {
        log_.error("playMusic Error", stem);
    } else {
        played.emit(stem);
    }
}

void MgrAudio::stopMusic() {
    platform_.mixer.stop(MUSIC_CHANNEL);
    musicHandle_.reset();
    // Without this, playMusic would take the stopped tune for the current one and refuse to start
    // it again.
    musicId_.clear();
}

void MgrAudio::pauseMusic() {
    platform_.mixer.pause(MUSIC_CHANNEL);
}

bool MgrAudio::resumeMusic() {
    if (musicHandle_) platform_.mixer.resume(MUSIC_CHANNEL);
    return musicHandle_ != nullptr;
}

std::optional<int> MgrAudio::playSound(const std::string& stem, int plays, bool unique) {
    // Plays that were not unique do not enter sounding_, so they do not hold back a unique one
    // here.
    if (cfg_.debugdisabledaudio || !isOn(kSoundSwitch) || (unique && sounding_.contains(stem)))
        return std::nullopt;
    // A crowd that dies at once would take every channel with the same cry, and the fanfare after it would
    // find none; more of one sound at a time adds nothing that can be heard.
    const auto sameStem = [&](const auto& playing) { return playing.second == stem; };
    if (std::ranges::count_if(stems_, sameStem) >= kMostOfOneSound) return std::nullopt;
    const SoundPtr sound = res_.loadSound("audio/s_" + stem + ".mp3");
    if (!sound) return std::nullopt;

    // The mixer counts repeats after the first play: 1 play gives 0 loops, 3 give 2, and 0 gives
    // -1, which is endless.
    const int channel = platform_.mixer.play(sound, {.loops = plays - 1});
    if (channel == 0) {
        log_.error("playSound Error", stem, plays - 1);
        return channel;
    }
    stems_[channel] = stem;
    if (unique) sounding_.insert(stem);
    played.emit(stem);
    return channel;
}

// The switches and limits are tested when the delay is over, not now. The callback holds this, so
// the manager must outlive the timer.
Handle MgrAudio::playSoundDelay(Millis delay, const std::string& stem, Origin origin) {
    return platform_.loop.after(
        delay, [this, stem] { playSound(stem); }, origin);
}

void MgrAudio::onChannelEnded(int channel) {
    // A channel without a record, such as the music channel, yields an empty node and is ignored.
    if (const auto ended = stems_.extract(channel)) {
        sounding_.erase(ended.mapped());
        log_.debug("audiocomplete");
    }
}

// Covers the channels from 2 up, so the music on channel 1 is left alone.
void MgrAudio::forSoundChannels(void (Mixer::*action)(int)) {
    for (int channel = FIRST_SOUND_CHANNEL; channel <= LAST_SOUND_CHANNEL; ++channel)
        (platform_.mixer.*action)(channel);
}

void MgrAudio::stopSound() {
    // The records are not cleared here; they wait for onChannelEnded.
    forSoundChannels(&Mixer::stop);
}

void MgrAudio::pauseSound() {
    forSoundChannels(&Mixer::pause);
}

void MgrAudio::resumeSound() {
    forSoundChannels(&Mixer::resume);
}

void MgrAudio::stopAudio() {
    stopSound();
    stopMusic();
}

void MgrAudio::pauseAudio() {
    pauseSound();
    pauseMusic();
}

void MgrAudio::resumeAudio() {
    resumeSound();
    resumeMusic();
}

}  // namespace bw
