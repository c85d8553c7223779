/// The machine's sound device. It plays what it is told and keeps no time: that is the mixer's job.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace bw {

class SoundOutput {
public:
    /// Nothing when there is no device, or this process has it open already. Voices count from 0.
    static std::unique_ptr<SoundOutput> open(int sampleRate, int voices);
    ~SoundOutput();

    /// Decodes a file whole and keeps it. False when it is broken.
    bool loadEffect(const std::filesystem::path& file);

    /// Each takes the place of what the voice played. `loops` counts repetitions; -1 is for ever.
    void playEffect(int voice, const std::filesystem::path& file, int loops);
    void playStream(int voice, const std::filesystem::path& file, int loops);  ///< Ends any other stream.
    void playSamples(int voice, std::vector<std::int16_t> stereo);

    void stop(int voice);
    void pause(int voice);
    void resume(int voice);

private:
    struct State;
    SoundOutput(int sampleRate, int voices);

    std::unique_ptr<State> state_;
};

}  // namespace bw
