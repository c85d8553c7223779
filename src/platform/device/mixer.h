/// Sound on 32 numbered channels. The channels keep time by the frame, so they behave the same with a
/// sound device and without one.
#pragma once

#include "platform/base/event_loop.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace bw {

/// A sound file, ready to be played.
struct Sound;
using SoundPtr = std::shared_ptr<const Sound>;

enum class ChannelState { free, playing, paused };

struct PlayOptions {
    int channel = 0;  ///< 0 for any free one that is not reserved.
    int loops = 0;    ///< Repetitions after the first play; -1 for ever.
};

class Mixer {
public:
    static constexpr int kChannels = 32;  ///< Numbered from 1.
    static constexpr int kSampleRate = 44100;

    /// Stays silent unless `audible` and the machine has a sound device. With `sessionProperty` the system
    /// is a phone whose audio session lets an app say whether its sound goes with other apps' sound.
    Mixer(EventLoop& loop, bool audible, bool sessionProperty = false);
    ~Mixer();

    /// Only an iPhone offers the choice; a desktop always plays its apps' sounds together.
    const bool supportsSessionProperty;

    /// Asked of the audio session, where there is one: the player's own music goes on under the game's.
    bool mixesWithOthers = false;

    /// Decoded whole, and only once. Throws `std::runtime_error`, naming the file, when it is missing or
    /// broken.
    SoundPtr loadSound(const std::filesystem::path& file);

    /// Decoded as it plays, one stream at a time. Throws likewise.
    SoundPtr loadStream(const std::filesystem::path& file);

    /// Of the sounds that are held.
    std::vector<std::filesystem::path> files() const;

    /// Keeps channels 1 to `count` for plays that ask for them by number.
    void reserveChannels(int count);

    /// The channel, or 0 when it is taken, none is free, or the sound is a second stream.
    int play(const SoundPtr& sound, const PlayOptions& options = {});

    /// A channel out of range reads as free, and these ignore it.
    ChannelState state(int channel) const;
    void stop(int channel);
    void pause(int channel);
    void resume(int channel);

    /// Whether anything can be heard. The first question opens the sound device.
    bool isAudible();

    /// A video's sound, beside the numbered channels and one at a time: left and right samples in turn,
    /// at `kSampleRate`. It stops with the handle.
    Handle playSoundtrack(std::vector<std::int16_t> samples);

    /// A play on that channel has run out or was stopped.
    Signal<int> ended;

private:
    struct Channels;
    std::unique_ptr<Channels> channels_;
};

}  // namespace bw
