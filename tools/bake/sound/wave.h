/// Sound in memory, and what is done to all of it before it ships: looping, levelling and encoding.
#pragma once

#include "bake/job.h"

#include <cstddef>
#include <vector>

namespace bw::bake {

inline constexpr int kSampleRate = 44100;

struct Wave {
    std::size_t channels = 1;
    std::vector<float> samples;  ///< The channels take turns. Full scale is -1 to 1.

    std::size_t frames() const { return samples.size() / channels; }
};

std::size_t framesIn(double seconds);
double decibelsToGain(double decibels);

/// Makes the wave exactly `frames` long. What rang on past the end is mixed into the start, where it
/// would be heard if the wave were played twice in a row.
void foldIntoLoop(Wave& wave, std::size_t frames);

/// Lets the last `seconds` sink to silence.
void fadeOut(Wave& wave, double seconds);

/// The highest sample, as a share of full scale.
double peak(const Wave& wave);

/// In LUFS (ITU-R BS.1770, without gating), as heard from two speakers, over the whole wave.
double meanLoudness(const Wave& wave);

/// The same over the loudest fifth of a second, which is about how the ear judges a short sound.
double burstLoudness(const Wave& wave);

/// As a loudness meter gives it: over blocks of 0.4 s, leaving out those that are silent or more than 10 dB
/// under the rest, so that a voice which rests half the time is not judged quieter for it.
double gatedLoudness(const Wave& wave);

/// Louder or softer by `decibels`, but never so loud that encoding could push a peak over full scale.
void amplify(Wave& wave, double decibels);

/// From a file of bare 32-bit floats.
Wave readRawWave(const fs::path& file, std::size_t channels);

/// Writes the wave to such a file, and gives the arguments that make it an input of ffmpeg.
std::vector<std::string> stageForFfmpeg(const Wave& wave, const fs::path& file);

struct Recording {
    fs::path file;
    Wave wave;
};

/// Encodes several waves at once, since starting the encoder costs more than a short sound does. Each
/// file's header tells how much the encoder padded it, so that a decoder gives back the exact length.
void writeMp3s(const std::vector<Recording>& recordings, const fs::path& scratch);

}  // namespace bw::bake
