/// A sound effect as its source describes it: layers of simple voices. docs/assets.md has the language.
#pragma once

#include "bake/job.h"

#include <string>
#include <vector>

namespace bw::bake {

enum class Voice { sine, triangle, square, saw, brass, pluck, bell, metal, noise, throat };

/// Frequencies in hertz, passed one after the other at an even pace over the length of a note.
using Glide = std::vector<double>;

/// One voice playing one note or several. Times are in milliseconds.
struct Layer {
    Voice voice = Voice::sine;
    std::vector<Glide> notes;
    double at = 0;        ///< When the first note starts.
    double step = 0;      ///< From the start of one note to that of the next; 0 makes a chord.
    double length = 200;  ///< Of each note, from silence to silence.
    double attack = 2;    ///< The rise to full strength.
    double hold = 0;      ///< The time at full strength, before the note dies away.
    double gain = 1;      ///< The peak of the first note.
    double fade = 1;      ///< The gain of each note over that of the one before.
    double q = 1;         ///< How narrow the band of a noise is.
    double drive = 0;     ///< Distortion.
    double vibrato = 0;   ///< In semitones.
    double tremolo = 0;   ///< The share of the strength that comes and goes.
    double rate = 6;      ///< Of vibrato and tremolo, in hertz.
    double mouth = 600;   ///< A throat's first formant, in hertz: 300 says "oo" and 800 "ah".
    Glide lowpass;        ///< Empty for none.
};

struct Effect {
    std::string name;
    std::vector<Layer> layers;
    double level = 0;  ///< Decibels above the loudness that all effects share.
    double room = 0;   ///< How much reverberation is mixed in.
    double echo = 0;   ///< Milliseconds between echoes; 0 for none.
    double loop = 0;   ///< The exact length in milliseconds of a sound that repeats; 0 for one that ends.
};

/// Throws `SourceError`.
std::vector<Effect> readEffects(const fs::path& file);

}  // namespace bw::bake
