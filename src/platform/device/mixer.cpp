/*
 * Times plays by the event loop, so that a channel runs out at the same moment with a sound device
 * or without. A play takes a free channel, notes how long it has left and starts a timer; when
 * that runs out, or the channel is stopped, the channel is cleared and `ended` is emitted. Pausing
 * cancels the timer and keeps the remainder, from which resuming starts a new one. Sounds are
 * measured on loading and held by path, and the device is opened when first needed.
 */
#include "platform/device/mixer.h"

#include "platform/base/file_io.h"
#include "platform/device/mp3.h"
#include "platform/sdl/sound_output.h"

#include <fmt/core.h>

#include <stdexcept>
#include <unordered_map>

namespace bw {

struct Sound {
    fs::path file;
    Millis length;
    bool streamed;
};

namespace {

/// The other voices of the output go by the channels' numbers.
constexpr int kSoundtrackVoice = 0;

std::runtime_error soundError(const fs::path& file, std::string_view what) {
    return std::runtime_error(fmt::format("the sound {} is {}", file.string(), what));
}

// The length is needed even on a silent machine, since the channels time their plays by it.
SoundPtr measure(const fs::path& file, bool streamed) {
    const auto bytes = readFile(file);
    if (!bytes) throw soundError(file, "missing");
    const auto length = mp3Length(*bytes);
    if (!length) throw soundError(file, "broken");
    return std::make_shared<Sound>(Sound{file, *length, streamed});
}

// Ties the soundtrack's voice to a handle: cancelling the handle stops the voice.
class Soundtrack final : public Pending {
public:
    explicit Soundtrack(SoundOutput& output) : output_(output) {}

private:
    void onCancelled() override { output_.stop(kSoundtrackVoice); }

    SoundOutput& output_;
};

}  // namespace

struct Mixer::Channels {
    struct Channel {
        ChannelState state = ChannelState::free;
        bool streamed = false;
        std::optional<Millis> left;  ///< As of `since`. Nothing for an endless play.
        Millis since{};
        Handle end;
    };

    // Starts a fresh play and a resumed one alike, from whatever `left` holds. An endless play
    // gets no timer, and lasts until it is stopped.
    void run(int number) {
        Channel& channel = all[number];
        channel.state = ChannelState::playing;
        channel.since = loop.now();
        // The device lags a little behind, and is left to play the sound out.
        if (channel.left) channel.end = loop.after(*channel.left, [this, number] { release(number); });
    }

    // The channel is cleared before the signal, so a listener can start another play on it at
    // once.
    void release(int number) {
        all[number] = {};
        ended.emit(number);
    }

    int firstFree() const {
        // With 4 reserved, the search covers 5 to 32; with all 32 reserved it finds nothing.
        for (int number = reserved + 1; number <= kChannels; ++number) {
            if (all[number].state == ChannelState::free) return number;
        }
        return 0;
    }

    EventLoop& loop;
    Signal<int>& ended;
    bool wantsOutput;  ///< Until the device has been tried.
    std::unique_ptr<SoundOutput> output;
    // Declared after `output`, to which it refers, so that it is let go first.
    std::shared_ptr<Soundtrack> soundtrack;
    std::unordered_map<std::string, SoundPtr> effects;
    /// Measured once: a tune is read whole to learn its length, and the hall's and the workshop's
    /// come back at every visit.
    std::unordered_map<std::string, SoundPtr> streams;
    std::array<Channel, kChannels + 1> all;  ///< By number; the first is unused.
    int reserved = 0;
};

Mixer::Mixer(EventLoop& loop, bool audible, bool sessionProperty)
    : supportsSessionProperty(sessionProperty), channels_(new Channels{loop, ended, audible}) {}

Mixer::~Mixer() = default;

bool Mixer::isAudible() {
    // The exchange lets the device be tried once. If opening fails, `output` stays null and later
    // calls answer false without another attempt.
    if (std::exchange(channels_->wantsOutput, false)) {
        // One voice more than there are channels, because voice 0 belongs to the soundtrack.
        channels_->output = SoundOutput::open(kSampleRate, kChannels + 1);
    }
    return channels_->output != nullptr;
}

SoundPtr Mixer::loadSound(const fs::path& file) {
    auto& effects = channels_->effects;
    if (const auto known = effects.find(file.native()); known != effects.end()) return known->second;
    const SoundPtr sound = measure(file, false);
    if (isAudible() && !channels_->output->loadEffect(file)) throw soundError(file, "broken");
    return effects[file.native()] = sound;
}

SoundPtr Mixer::loadStream(const fs::path& file) {
    auto& streams = channels_->streams;
    if (const auto known = streams.find(file.native()); known != streams.end()) return known->second;
    // The right side is evaluated first, so a file that throws leaves no empty entry behind.
    return streams[file.native()] = measure(file, true);
}

std::vector<fs::path> Mixer::files() const {
    std::vector<fs::path> all;
    for (const auto& [file, sound] : channels_->effects) all.emplace_back(file);
    return all;
}

void Mixer::reserveChannels(int count) {
    channels_->reserved = std::clamp(count, 0, kChannels);
}

int Mixer::play(const SoundPtr& sound, const PlayOptions& options) {
    if (!sound) return 0;
    const int number = options.channel != 0 ? options.channel : channels_->firstFree();
    // Also catches the 0 from `firstFree`. A reserved channel passes when it was asked for by
    // number.
    if (number < 1 || number > kChannels || state(number) != ChannelState::free) return 0;
    // A paused stream still counts, as its flag stays set until the channel is released.
    if (sound->streamed && std::ranges::any_of(channels_->all, &Channels::Channel::streamed)) return 0;

    Channels::Channel& channel = channels_->all[number];
    channel.streamed = sound->streamed;
    // A sound of 3 s with `loops` 2 has 9 s left. A negative count leaves `left` empty, which
    // means endless.
    if (options.loops >= 0) channel.left = sound->length * (options.loops + 1.0);
    channels_->run(number);

    if (isAudible()) {
        const auto start = sound->streamed ? &SoundOutput::playStream : &SoundOutput::playEffect;
        std::invoke(start, channels_->output, number, sound->file, std::max(options.loops, -1));
    }
    return number;
}

ChannelState Mixer::state(int channel) const {
    return channel >= 1 && channel <= kChannels ? channels_->all[channel].state : ChannelState::free;
}

void Mixer::stop(int channel) {
    if (state(channel) == ChannelState::free) return;
    // The device stops before `release` tells the listeners; the other way round, this would
    // silence a play that a listener had just started here.
    if (isAudible()) channels_->output->stop(channel);
    channels_->release(channel);
}

void Mixer::pause(int channel) {
    if (state(channel) != ChannelState::playing) return;
    Channels::Channel& paused = channels_->all[channel];
    paused.state = ChannelState::paused;
    paused.end.cancel();
    // With 5 s left at the start and a pause after 2 s, 3 s remain for `run` to count down.
    if (paused.left) *paused.left -= channels_->loop.now() - paused.since;
    if (isAudible()) channels_->output->pause(channel);
}

void Mixer::resume(int channel) {
    if (state(channel) != ChannelState::paused) return;
    channels_->run(channel);
    if (isAudible()) channels_->output->resume(channel);
}

Handle Mixer::playSoundtrack(std::vector<std::int16_t> samples) {
    if (samples.empty() || !isAudible()) return {};
    channels_->output->playSamples(kSoundtrackVoice, std::move(samples));
    channels_->soundtrack = std::make_shared<Soundtrack>(*channels_->output);
    return Handle(channels_->soundtrack);
}

}  // namespace bw
