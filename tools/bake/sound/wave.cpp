/*
 * Measures, reshapes and stores interleaved samples. The three loudness functions share one pass
 * that weights the sound and sums its energy in slices of 10 ms, and they differ in which slices
 * they average. amplify takes decibels, which a caller can work out from such a measure, and holds
 * the peak down. Bare float files carry waves to and from outside programs, and writeMp3s hands a
 * whole batch of them to one ffmpeg run.
 */
#include "bake/sound/wave.h"

#include "bake/process.h"
#include "bake/sound/filter.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numeric>

namespace bw::bake {
namespace {

constexpr double kHighestPeak = 0.8;
constexpr std::size_t kSliceFrames = kSampleRate / 100;
constexpr std::size_t kSlicesInBurst = 20;

/// The energy of every hundredth of a second, weighted as the ear hears it.
std::vector<double> sliceEnergies(const Wave& wave) {
    // The extra slot takes the frames after the last full slice: 1000 frames give 1000 / 441 + 1 =
    // 3 slots, the last with 118 frames. With nothing left over it stays 0.
    std::vector<double> energies(wave.frames() / kSliceFrames + 1);
    for (std::size_t channel = 0; channel < wave.channels; ++channel) {
        Filter rumble(38, 0.5);
        Filter presence(1682, 0.707);
        for (std::size_t frame = 0; frame < wave.frames(); ++frame) {
            const double body = rumble.pass(wave.samples[frame * wave.channels + channel]).high;
            const Filter::Bands bands = presence.pass(body);
            const double heard = bands.low + 1.259 * bands.band + 1.585 * bands.high;  // a shelf of 4 dB
            // The factor 2 / channels counts a single channel twice, as if both speakers played
            // it, and two channels once each.
            energies[frame / kSliceFrames] += heard * heard * 2 / static_cast<double>(wave.channels);
        }
    }
    return energies;
}

double toLufs(double energy, std::size_t frames) {
    return -0.691 + 10 * std::log10(energy / static_cast<double>(frames));
}

}  // namespace

std::size_t framesIn(double seconds) {
    return static_cast<std::size_t>(std::llround(seconds * kSampleRate));
}

double decibelsToGain(double decibels) {
    return std::pow(10.0, decibels / 20);
}

void foldIntoLoop(Wave& wave, std::size_t frames) {
    const std::size_t length = frames * wave.channels;
    // Since `length` is a multiple of `channels`, each sample stays in its channel. A stereo wave
    // of 10 frames folded to 4 has length 8: samples 8 and 16, both of the first channel, land on
    // 0. A wave that is too short is filled up with silence by the resize.
    for (std::size_t i = length; i < wave.samples.size(); ++i) wave.samples[i % length] += wave.samples[i];
    wave.samples.resize(length);
}

void fadeOut(Wave& wave, double seconds) {
    const std::size_t length = std::min(wave.samples.size(), framesIn(seconds) * wave.channels);
    for (std::size_t i = 0; i < length; ++i) {
        // Counts back from the end, so the very last sample is multiplied by 0.
        wave.samples[wave.samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(length);
    }
}

double peak(const Wave& wave) {
    float highest = 0;
    for (const float sample : wave.samples) highest = std::max(highest, std::abs(sample));
    return highest;
}

double meanLoudness(const Wave& wave) {
    const std::vector<double> energies = sliceEnergies(wave);
    return toLufs(std::accumulate(energies.begin(), energies.end(), 0.0), wave.frames());
}

double burstLoudness(const Wave& wave) {
    const std::vector<double> energies = sliceEnergies(wave);
    double window = 0;
    double loudest = 0;
    for (std::size_t i = 0; i < energies.size(); ++i) {
        // Slides the window on by one slice, dropping the one 20 back. A wave shorter than the
        // window is still divided by its full length below, so it measures quieter.
        window += energies[i] - (i >= kSlicesInBurst ? energies[i - kSlicesInBurst] : 0);
        loudest = std::max(loudest, window);
    }
    return toLufs(loudest, kSlicesInBurst * kSliceFrames);
}

double gatedLoudness(const Wave& wave) {
    constexpr std::size_t kBlock = 40, kHop = 10;  // in slices
    constexpr double kSilent = -70, kUnder = -10;
    const std::vector<double> energies = sliceEnergies(wave);
    std::vector<double> blocks;
    for (std::size_t start = 0; start + kBlock <= energies.size(); start += kHop)
        blocks.push_back(
            toLufs(std::accumulate(&energies[start], &energies[start] + kBlock, 0.0), kBlock * kSliceFrames));
    // Averages power, not decibels, over the blocks above the gate. For blocks of -20, -20 and -60
    // the first pass gives about -21.8, so the second gate is -31.8; the -60 drops out and the
    // result is -20.
    const auto meanAbove = [&](double gate) {
        double sum = 0;
        std::size_t count = 0;
        for (const double block : blocks) {
            if (block <= gate) continue;
            sum += std::pow(10, block / 10);
            ++count;
        }
        return count == 0 ? kSilent : 10 * std::log10(sum / static_cast<double>(count));
    };
    return meanAbove(meanAbove(kSilent) + kUnder);
}

void amplify(Wave& wave, double decibels) {
    // The lower gain wins: at a peak of 0.5, 6 dB asks for about 2.0, but 0.8 / 0.5 allows only
    // 1.6.
    const auto gain = static_cast<float>(std::min(decibelsToGain(decibels), kHighestPeak / peak(wave)));
    for (float& sample : wave.samples) sample *= gain;
}

Wave readRawWave(const fs::path& file, std::size_t channels) {
    Wave wave{channels, std::vector<float>(fs::file_size(file) / sizeof(float))};
    std::ifstream in(file, std::ios::binary);
    in.read(reinterpret_cast<char*>(wave.samples.data()),
            std::ssize(wave.samples) * std::streamsize{sizeof(float)});
    if (!in) throw std::runtime_error("cannot read " + file.string());
    return wave;
}

std::vector<std::string> stageForFfmpeg(const Wave& wave, const fs::path& file) {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(wave.samples.data()),
              std::ssize(wave.samples) * std::streamsize{sizeof(float)});
    if (!out.flush()) throw std::runtime_error("cannot write " + file.string());
    // Bare floats have no header, so format, rate and channels must be told, and ahead of the `-i`
    // they describe.
    return {"-f", "f32le", "-ar", std::to_string(kSampleRate), "-ac", std::to_string(wave.channels),
            "-i", file};
}

void writeMp3s(const std::vector<Recording>& recordings, const fs::path& scratch) {
    if (recordings.empty()) return;
    std::vector<std::string> command{"ffmpeg", "-v", "error", "-y"};
    std::vector<std::string> outputs;
    for (std::size_t i = 0; i < recordings.size(); ++i) {
        const auto& [file, wave] = recordings[i];
        const std::vector<std::string> input = stageForFfmpeg(wave, scratch / fmt::format("{}.f32", i));
        command.insert(command.end(), input.begin(), input.end());
        fs::create_directories(file.parent_path());
        // Output options wait in a list of their own until all inputs are named. `-map` ties each
        // file to the wave of the same index.
        outputs.insert(outputs.end(), {"-map", std::to_string(i), "-c:a", "libmp3lame", "-q:a", "3",
                                       "-compression_level", "7", "-bitexact", "-id3v2_version", "0", file});
    }
    command.insert(command.end(), outputs.begin(), outputs.end());
    runProgram(command);
}

}  // namespace bw::bake
