/*
 * Plays effects and raw samples on SDL_mixer channels, one channel to a voice, and at most one
 * stream as SDL_mixer's music. The play methods first call stop, so a voice drops its old sound
 * before it takes a new one. The sum of the voices passes through a limiter on the sound thread.
 * State owns the sounds and the limiter, and has to outlive the hook that points into it.
 */
#include "platform/sdl/sound_output.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <span>

namespace bw {
namespace {

constexpr int kBufferFrames = 1024;

/// SDL_mixer clips as it adds. So voices are mixed this many times too quiet, and the limiter makes up for
/// it.
constexpr int kHeadroom = 8;
constexpr int kVoiceVolume = MIX_MAX_VOLUME / kHeadroom;

/// Brings the mix back to full volume, and ducks it smoothly where it would then clip. Runs on SDL's
/// sound thread.
class Limiter {
public:
    // The share of the missing gain won back with each frame: at 44100 Hz 1/11025, which closes
    // about 63 % of the gap in a quarter of a second.
    explicit Limiter(int sampleRate) : recovery_(1 / (kRecoverySeconds * static_cast<float>(sampleRate))) {}

    static void process(void* limiter, Uint8* bytes, int count) {
        static_cast<Limiter*>(limiter)->apply({reinterpret_cast<Sint16*>(bytes), count / sizeof(Sint16)});
    }

private:
    static constexpr float kCeiling = 32000;
    static constexpr float kRecoverySeconds = 0.25F;

    void apply(std::span<Sint16> stereo) {
        for (std::size_t i = 0; i + 1 < stereo.size(); i += 2) {
            const auto peak = static_cast<float>(std::max({std::abs(stereo[i]), std::abs(stereo[i + 1]), 1}));
            // Drops at once but recovers gradually. Up to a peak of 4000 the full gain of 8 fits
            // under the ceiling; a peak of 8000 cuts it to 4. Both sides share one gain, so the
            // stereo balance holds.
            gain_ = std::min(gain_ + (kHeadroom - gain_) * recovery_, kCeiling / peak);
            for (Sint16& sample : stereo.subspan(i, 2)) sample = static_cast<Sint16>(sample * gain_);
        }
    }

    float recovery_;
    float gain_ = kHeadroom;
};

}  // namespace

/// Freeing a chunk or a stream also stops it.
struct SoundOutput::State {
    struct Free {
        void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
        void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
    };
    using ChunkPtr = std::unique_ptr<Mix_Chunk, Free>;

    // The chunk only points into the vector. Declared last, it is freed first, and so stops before
    // its memory goes.
    struct Samples {
        std::vector<std::int16_t> stereo;
        ChunkPtr chunk;
    };

    Limiter limiter;
    std::map<std::filesystem::path, ChunkPtr> effects;
    std::map<int, Samples> samples;  ///< By voice.
    std::unique_ptr<Mix_Music, Free> stream;
    std::optional<int> streamVoice;
};

std::unique_ptr<SoundOutput> SoundOutput::open(int sampleRate, int voices) {
    // Another platform in this process has it already: that is no missing device.
    if (Mix_QuerySpec(nullptr, nullptr, nullptr) != 0) return nullptr;
    const auto silent = [] {
        fmt::print(stderr, "There is no sound device to play on ({}): the game goes on silent.\n",
                   SDL_GetError());
        return nullptr;
    };
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return silent();
    // With no changes allowed, SDL converts for the device, and the limiter can rely on 16-bit
    // stereo at this rate.
    if (Mix_OpenAudioDevice(sampleRate, AUDIO_S16SYS, 2, kBufferFrames, nullptr, 0) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return silent();
    }
    return std::unique_ptr<SoundOutput>(new SoundOutput(sampleRate, voices));
}

SoundOutput::SoundOutput(int sampleRate, int voices) : state_(new State{Limiter(sampleRate)}) {
    Mix_AllocateChannels(voices);
    Mix_Volume(-1, kVoiceVolume);
    Mix_VolumeMusic(kVoiceVolume);
    Mix_SetPostMix(&Limiter::process, &state_->limiter);
}

SoundOutput::~SoundOutput() {
    // The hook is taken off before the limiter goes, and the sounds are freed while the mixer is
    // still open.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    Mix_SetPostMix(nullptr, nullptr);
    state_.reset();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SoundOutput::loadEffect(const std::filesystem::path& file) {
    // A file that fails to load leaves an empty entry, so the next call tries it again.
    auto& chunk = state_->effects[file];
    if (!chunk) chunk.reset(Mix_LoadWAV(file.c_str()));
    return chunk != nullptr;
}

void SoundOutput::playEffect(int voice, const std::filesystem::path& file, int loops) {
    stop(voice);
    if (loadEffect(file)) Mix_PlayChannel(voice, state_->effects[file].get(), loops);
}

void SoundOutput::playStream(int voice, const std::filesystem::path& file, int loops) {
    stop(voice);
    state_->stream.reset(Mix_LoadMUS(file.c_str()));
    // A voice that loses the stream to another no longer matches, so stopping it later leaves the
    // new stream alone.
    state_->streamVoice = voice;
    // Unlike a chunk's, a stream's count is of plays.
    if (state_->stream) Mix_PlayMusic(state_->stream.get(), loops < 0 ? -1 : loops + 1);
    Mix_ResumeMusic();
}

void SoundOutput::playSamples(int voice, std::vector<std::int16_t> stereo) {
    stop(voice);
    auto& [samples, chunk] = state_->samples[voice];
    samples = std::move(stereo);
    const auto bytes = static_cast<Uint32>(std::span(samples).size_bytes());
    chunk.reset(Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(samples.data()), bytes));
    Mix_PlayChannel(voice, chunk.get(), 0);
}

void SoundOutput::stop(int voice) {
    Mix_HaltChannel(voice);
    state_->samples.erase(voice);
    if (state_->streamVoice != voice) return;
    state_->stream.reset();
    state_->streamVoice.reset();
}

void SoundOutput::pause(int voice) {
    // The stream is on no channel, so its pause goes to the music.
    state_->streamVoice == voice ? Mix_PauseMusic() : Mix_Pause(voice);
}

void SoundOutput::resume(int voice) {
    state_->streamVoice == voice ? Mix_ResumeMusic() : Mix_Resume(voice);
}

}  // namespace bw
