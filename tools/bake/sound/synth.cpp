/*
 * Turns an `Effect` into a finished mono wave. `synthesise` has `playNote` render the notes one by
 * one, scales them and adds them into one mix, then applies echo, reverberation, a rumble filter,
 * trimming, looping and loudness in that order. Within a note, a sum of partials or noise passes
 * through the voice's filters, distortion and a low-pass before the envelope shapes it. Later
 * steps build on earlier ones: echoes need the silence appended before them, and loudness is
 * measured on the wave as it will be kept.
 */
#include "bake/sound/synth.h"

#include "bake/sound/filter.h"

#include <random>
#include <span>

namespace bw::bake {
namespace {

constexpr double kTurn = 2 * std::numbers::pi;
constexpr double kHighestPartial = 12000;  // hertz; anything above only makes a sound tiring
constexpr double kFlat = 0.707;
constexpr double kTailSeconds = 1.5;
constexpr double kInaudible = 0.002;  // of the peak

struct Partial {
    double ratio;  ///< To the note's frequency.
    double gain;
    double decay = 0;  ///< How much faster than the note it dies.
};

/// Every `stride`th harmonic, weakening with the power `slope` of its number.
std::vector<Partial> harmonics(int stride, double slope, double decay = 0) {
    std::vector<Partial> partials;
    // With a stride of 2 and a slope of 1 the gains are 1, 1/3, 1/5 and so on. The first harmonic
    // gets no extra decay, so a note mellows as it dies.
    for (int n = 1; n <= 32; n += stride) partials.push_back({1.0 * n, std::pow(n, -slope), decay * (n - 1)});
    return partials;
}

// Ratios must rise within each list, because `sumPartials` stops at the first one that is too
// high. Noise has no partials; `playNote` fills it in from random numbers.
std::vector<Partial> partialsOf(Voice voice) {
    switch (voice) {
    case Voice::sine: return {{1, 1}};
    case Voice::triangle: return harmonics(2, 2);
    case Voice::square: return harmonics(2, 1);
    case Voice::saw:
    case Voice::brass:
    case Voice::throat: return harmonics(1, 1);
    case Voice::pluck: return harmonics(1, 1.2, 1.5);
    case Voice::bell: return {{1, 1}, {2, 0.3, 2}, {3.01, 0.14, 5}, {4.17, 0.1, 9}, {5.43, 0.05, 14}};
    case Voice::metal:
        return {{1, 1}, {1.47, 0.7, 1}, {2.09, 0.6, 2}, {2.76, 0.5, 3}, {3.92, 0.3, 5}, {5.4, 0.2, 8}};
    case Voice::noise: break;
    }
    return {};
}

/// `progress` runs from 0 to 1. Equal steps of it are equal musical intervals.
double hertzAt(const Glide& glide, double progress) {
    const double place = progress * static_cast<double>(glide.size() - 1);
    const auto from = static_cast<std::size_t>(place);
    // Catches the end of the glide, and also a glide of a single pitch, which has no next one to
    // move towards.
    if (from + 1 >= glide.size()) return glide.back();
    // Halfway from 200 to 800 Hz this gives 200 * 4^0.5 = 400, an octave from either end.
    return glide[from] * std::pow(glide[from + 1] / glide[from], place - static_cast<double>(from));
}

/// Exactly 0 at both ends, so that no note clicks.
double envelopeAt(const Layer& layer, double millis) {
    if (millis < layer.attack) return 0.5 - 0.5 * std::cos(std::numbers::pi * millis / layer.attack);
    // Stays 0 during the hold, which makes the result 1. With a length of 200, an attack of 2 and
    // no hold, 101 ms is halfway through the decay: exp(-1.25) * 0.5, or about 0.14.
    const double dying = std::max(0.0, millis - layer.attack - layer.hold);
    const double progress = dying / (layer.length - layer.attack - layer.hold);
    return std::exp(-2.5 * progress) * (1 - progress);
}

double sumPartials(std::span<const Partial> partials, double phase, double hertz, double progress) {
    double sum = 0;
    for (const Partial& partial : partials) {
        // Partials fade out between 9000 and 12000 Hz instead of stopping dead, so a rising pitch
        // does not drop them audibly. At 10500 Hz the headroom is 0.125 and the gain is halved.
        const double headroom = 1 - partial.ratio * hertz / kHighestPartial;
        if (headroom <= 0) break;
        const double gain = partial.gain * std::min(1.0, 4 * headroom) * std::exp(-partial.decay * progress);
        sum += gain * std::sin(phase * partial.ratio);
    }
    return sum;
}

Wave playNote(const Layer& layer, const Glide& pitch, std::minstd_rand& random) {
    const std::vector<Partial> partials = partialsOf(layer.voice);
    Filter colour(pitch.front(), layer.voice == Voice::noise ? layer.q : kFlat);
    Filter firstFormant(layer.mouth, 3);
    Filter secondFormant(layer.mouth * 2.1, 4);
    Filter lowpass(kHighestPartial, kFlat);

    Wave note{1, std::vector<float>(framesIn(layer.length / 1000))};
    double phase = 0;
    for (std::size_t i = 0; i < note.samples.size(); ++i) {
        const double seconds = static_cast<double>(i) / kSampleRate;
        const double progress = seconds * 1000 / layer.length;
        const double wobble = std::sin(kTurn * layer.rate * seconds);
        const double hertz = hertzAt(pitch, progress) * std::exp2(layer.vibrato * wobble / 12);
        const double strength = envelopeAt(layer, seconds * 1000);

        double sample = sumPartials(partials, phase, hertz, progress);
        // Added up step by step, so that the wave stays continuous while the pitch moves. It is
        // not wrapped at a full turn: partials with ratios such as 3.01 would jump there.
        phase += kTurn * hertz / kSampleRate;
        if (layer.voice == Voice::noise) {
            colour.tune(hertz);
            sample = colour.pass(2.0 * static_cast<double>(random()) / std::minstd_rand::max() - 1).band;
        } else if (layer.voice == Voice::brass) {
            colour.tune(hertz * (1 + 4 * strength));  // a horn blown harder is brighter
            sample = colour.pass(sample).low;
        } else if (layer.voice == Voice::throat) {
            // Both formants filter the same raw sum side by side. A mouth of 600 Hz puts the
            // second at 1260 Hz.
            sample = firstFormant.pass(sample).band + 0.6 * secondFormant.pass(sample).band;
        }
        // Comes before the low-pass, which can then soften the harmonics that distortion adds.
        if (layer.drive > 0) sample = std::tanh(sample * (1 + layer.drive));
        if (!layer.lowpass.empty()) lowpass.tune(hertzAt(layer.lowpass, progress));
        sample = lowpass.pass(sample).low;
        // The envelope comes after the filters, so their ringing dies with the note. A tremolo of
        // 0.4 swings the strength between 0.6 and 1.
        note.samples[i] = static_cast<float>(sample * strength * (1 - layer.tremolo * (0.5 - 0.5 * wobble)));
    }
    return note;
}

void mixInto(Wave& mix, const Wave& part, std::size_t start, double gain) {
    // Grows the mix to fit a part that ends later, but does not shorten it.
    mix.samples.resize(std::max(mix.samples.size(), start + part.samples.size()));
    for (std::size_t i = 0; i < part.samples.size(); ++i) {
        mix.samples[start + i] += static_cast<float>(part.samples[i] * gain);
    }
}

/// The repeats of a wave alone, each duller and weaker than the last.
Wave echoesOf(const Wave& dry, std::size_t delay, double feedback) {
    Wave wet{1, std::vector<float>(dry.samples.size())};
    Filter air(4500, kFlat);
    for (std::size_t i = delay; i < wet.samples.size(); ++i) {
        // Feeding `wet` back in makes the repeats go on: with a feedback of 0.3 they come at 0.3,
        // 0.09, 0.027, less what the filter takes away. The result is no longer than `dry`, so the
        // caller must leave room for the tail.
        wet.samples[i] =
            static_cast<float>(feedback * air.pass(dry.samples[i - delay] + wet.samples[i - delay]).low);
    }
    return wet;
}

/// A small room: echoes whose delays share no factor, smeared by all-pass stages.
Wave reverberationOf(const Wave& dry) {
    Wave wet;
    for (const std::size_t delay : {1123, 1289, 1451, 1613, 1787, 1949})
        mixInto(wet, echoesOf(dry, delay, 0.74), 0, 0.3);
    for (const std::size_t delay : {557, 223, 89}) {
        std::vector<float> line(delay);
        for (std::size_t i = 0; i < wet.samples.size(); ++i) {
            // The slot is read before it is overwritten, so it holds the value from `delay`
            // samples ago.
            const float delayed = line[i % delay];
            line[i % delay] = wet.samples[i] + 0.6F * delayed;
            wet.samples[i] = delayed - 0.6F * line[i % delay];
        }
    }
    return wet;
}

/// Cuts the tail where it can no longer be heard, and closes it softly.
void trimTail(Wave& wave) {
    const double floor = peak(wave) * kInaudible;
    while (!wave.samples.empty() && std::abs(wave.samples.back()) < floor) wave.samples.pop_back();
    fadeOut(wave, 0.005);
}

}  // namespace

Wave synthesise(const Effect& effect) {
    std::minstd_rand random;  // the same noise at every baking
    Wave mix;
    // All layers draw on one generator, so successive noise notes differ, and adding a noise layer
    // changes the noise of those after it.
    for (const Layer& layer : effect.layers) {
        double start = layer.at;
        double gain = layer.gain;
        for (const Glide& pitch : layer.notes) {
            const Wave note = playNote(layer, pitch, random);
            // Dividing by the note's own peak makes `gain` the true peak, whatever the voice or
            // filters did to it. A fade of 0.5 gives notes at 1, 0.5 and 0.25 of the layer's gain.
            mixInto(mix, note, framesIn(start / 1000), gain / peak(note));
            start += layer.step;
            gain *= layer.fade;
        }
    }

    // Silence for the echoes and the room to ring into.
    mix.samples.resize(mix.samples.size() + framesIn(kTailSeconds));
    if (effect.echo > 0) mixInto(mix, echoesOf(mix, framesIn(effect.echo / 1000), 0.3), 0, 1);
    if (effect.room > 0) mixInto(mix, reverberationOf(mix), 0, effect.room);
    Filter rumble(45, kFlat);  // small speakers cannot play it, and it would use up the headroom
    for (float& sample : mix.samples) sample = static_cast<float>(rumble.pass(sample).high);

    trimTail(mix);
    if (effect.loop > 0) foldIntoLoop(mix, framesIn(effect.loop / 1000));
    // In decibels, the target less what was measured: a level of 3 ends 3 dB above
    // `kEffectLoudness`. This comes last because trimming and folding can change the measurement.
    amplify(mix, kEffectLoudness + effect.level - burstLoudness(mix));
    return mix;
}

}  // namespace bw::bake
