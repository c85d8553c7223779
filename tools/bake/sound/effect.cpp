/*
 * Parses the text that describes sound effects into `Effect` values and checks it on the way.
 * `readEffects` goes through the lines in order: a "sound" line opens an effect, and any other
 * line with words adds a layer to the latest one. Within a line, the first two words have fixed
 * meanings and the rest are settings, which `turnKnob` looks up in a table of names, members and
 * ranges. Errors go through `Place::fail`, which must not return, as the code after it relies on
 * what was checked.
 */
#include "bake/sound/effect.h"

#include "bake/source.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

namespace bw::bake {
namespace {

constexpr double kLowestHertz = 20;
constexpr double kHighestHertz = 10000;
constexpr double kLongestMillis = 10000;

/// In the order of `Voice`.
constexpr std::array<std::string_view, 10> kVoiceNames = {"sine",  "triangle", "square", "saw",   "brass",
                                                          "pluck", "bell",     "metal",  "noise", "throat"};

/// A number that a line may set as `name=value`.
template <typename Owner>
struct Knob {
    std::string_view name;
    // Which field the setting writes to, so that one lookup serves both `Effect` and `Layer`.
    double Owner::*member;
    double lowest;
    double highest;
};

// The ranges of `echo` and `loop` start above 0, so their default of 0, which stands for none,
// comes about by leaving the setting out.
constexpr Knob<Effect> kEffectKnobs[] = {
    {"level", &Effect::level, -40, 6},
    {"room", &Effect::room, 0, 1},
    {"echo", &Effect::echo, 10, 250},
    {"loop", &Effect::loop, 50, kLongestMillis},
};

constexpr Knob<Layer> kLayerKnobs[] = {
    {"at", &Layer::at, 0, kLongestMillis},
    {"step", &Layer::step, 0, kLongestMillis},
    {"length", &Layer::length, 5, kLongestMillis},
    {"attack", &Layer::attack, 1, kLongestMillis},
    {"hold", &Layer::hold, 0, kLongestMillis},
    {"gain", &Layer::gain, 0.01, 10},
    {"fade", &Layer::fade, 0.1, 2},
    {"q", &Layer::q, 0.3, 30},
    {"drive", &Layer::drive, 0, 20},
    {"vibrato", &Layer::vibrato, 0, 12},
    {"tremolo", &Layer::tremolo, 0, 1},
    {"rate", &Layer::rate, 1, 200},
    {"mouth", &Layer::mouth, 200, 2000},
};

// Finds the knob by name, checks the value against its range, both limits included, and stores it
// through the member pointer. A name given twice on a line keeps the later value.
template <typename Owner>
void turnKnob(const Place& place, std::span<const Knob<Owner>> knobs, Owner& owner, const Setting& setting) {
    const auto knob =
        std::find_if(knobs.begin(), knobs.end(), [&](const auto& k) { return k.name == setting.name; });
    if (knob == knobs.end()) place.fail(fmt::format("no setting \"{}\"", setting.name));
    const double value = place.number(setting.value.value_or(""));
    if (value < knob->lowest || value > knob->highest) {
        place.fail(fmt::format("{} must be from {} to {}", knob->name, knob->lowest, knob->highest));
    }
    owner.*knob->member = value;
}

/// A number of hertz, or a note such as `A4` (440 Hz) or `F#5`.
double hertzOf(const Place& place, std::string_view word) {
    // A letter's position is its number of semitones above C; the dots hold the places of the
    // sharps.
    constexpr std::string_view kOctave = "C.D.EF.G.A.B";
    std::optional<double> hertz = numberIn(word);
    if (!hertz && word.size() >= 2 && word[0] >= 'A' && word[0] <= 'G') {
        const int sharp = word[1] == '#' ? 1 : 0;
        if (const auto octave = numberIn(word.substr(1 + sharp))) {
            const auto semitone = static_cast<double>(kOctave.find(word[0])) + sharp;
            // Counted from A4, which is semitone 9 of octave 4. `F#5` has semitone 5 + 1 = 6, so
            // the exponent is 5 - 4 + (6 - 9) / 12 = 0.75, and the pitch about 740 Hz.
            hertz = 440 * std::exp2(*octave - 4 + (semitone - 9) / 12);
        }
    }
    // Notes must pass the range as well: `C0` is about 16.4 Hz and is refused. The limits also
    // keep pitches above zero, which the ratios between them in a glide depend on.
    if (!hertz || *hertz < kLowestHertz || *hertz > kHighestHertz) {
        place.fail(fmt::format("\"{}\" is no pitch from {} to {} Hz", word, kLowestHertz, kHighestHertz));
    }
    return *hertz;
}

// `A4>A5` gives {440, 880}; a single pitch gives a glide of one, which stays level.
Glide glideOf(const Place& place, std::string_view word) {
    Glide glide;
    for (const std::string& pitch : splitAt(word, '>')) glide.push_back(hertzOf(place, pitch));
    return glide;
}

// Needs at least two words, which `readEffects` checks. Commas part the notes and `>` the pitches
// within one, so `C4>C5,E4` is two notes, the first of them sliding.
Layer layerOf(const Place& place, const Words& words) {
    const auto* voice = std::find(kVoiceNames.begin(), kVoiceNames.end(), words[0]);
    if (voice == kVoiceNames.end()) place.fail(fmt::format("no voice \"{}\"", words[0]));

    // The position in `kVoiceNames` becomes the enumerator, so the two lists must keep the same
    // order.
    Layer layer{.voice = static_cast<Voice>(voice - kVoiceNames.begin())};
    for (const std::string& note : splitAt(words[1], ',')) layer.notes.push_back(glideOf(place, note));
    for (const std::string& word : std::span(words).subspan(2)) {
        const Setting setting = settingOf(word);
        // Takes a glide rather than one number, so it cannot be a knob.
        if (setting.name == "lowpass") {
            layer.lowpass = glideOf(place, setting.value.value_or(""));
        } else {
            turnKnob<Layer>(place, kLayerKnobs, layer, setting);
        }
    }
    // Checked after the last setting, so their order on the line does not matter. Equality fails
    // too: the envelope divides by the time that is left.
    if (layer.attack + layer.hold >= layer.length)
        place.fail("attack and hold leave the note no time to die away");
    return layer;
}

Effect effectOf(const Place& place, const Words& words) {
    Effect effect{.name = words[1]};
    if (effect.name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_") != std::string::npos) {
        place.fail("a sound's name is made of a-z, 0-9 and _");
    }
    for (const std::string& word : std::span(words).subspan(2)) {
        turnKnob<Effect>(place, kEffectKnobs, effect, settingOf(word));
    }
    return effect;
}

}  // namespace

std::vector<Effect> readEffects(const fs::path& file) {
    std::vector<Effect> effects;
    // Runs parallel to `effects`. That a sound has no layers shows only after later lines are
    // read, and the error should still point at its own line.
    std::vector<Place> places;
    for (const SourceLine& line : readSourceLines(file)) {
        const Words words = wordsOf(line);
        if (words.empty()) continue;
        if (words.size() < 2) line.place.fail("expected \"sound NAME\", or a voice and its pitch");
        if (words[0] == "sound") {
            if (std::any_of(effects.begin(), effects.end(),
                            [&](const Effect& e) { return e.name == words[1]; })) {
                // Looks within this file only; equal names from two files come to light in
                // `runJobs`, as two jobs that make the same output.
                line.place.fail(fmt::format("there is already a sound \"{}\"", words[1]));
            }
            effects.push_back(effectOf(line.place, words));
            places.push_back(line.place);
        } else {
            if (effects.empty()) line.place.fail("a layer before the first \"sound\"");
            effects.back().layers.push_back(layerOf(line.place, words));
        }
    }
    for (std::size_t i = 0; i < effects.size(); ++i) {
        if (effects[i].layers.empty()) places[i].fail("the sound has no layers");
    }
    return effects;
}

}  // namespace bw::bake
