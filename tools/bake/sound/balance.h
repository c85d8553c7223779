/// How loud each part of a tune is when it plays alone, so that the mix can be judged by figures as well as
/// by ear.
#pragma once

#include "bake/job.h"

#include <string>
#include <vector>

namespace bw::bake {

struct PartLevel {
    std::string part;  ///< "melody", "chords", "drums", or "voice N" for the N-th voice
    double decibels;   ///< Against the melody, as a loudness meter hears them.
};

/// The parts that sound, in that order. The first voice carries the melody, its chords and the drums.
std::vector<PartLevel> measureBalance(const fs::path& tune, const fs::path& scratch);

}  // namespace bw::bake
