/// Plays a tune written in ABC notation: abc2midi reads it, and fluidsynth is the orchestra.
#pragma once

#include "bake/sound/wave.h"

namespace bw::bake {

/// The `meanLoudness` of every tune.
inline constexpr double kTuneLoudness = -21;

enum class Ending {
    loops,    ///< Exactly as long as its bars, with the last notes ringing on into the first.
    ringsOut  ///< For playing once.
};

/// Two channels, as the orchestra plays it, not levelled. Whatever abc2midi complains of throws
/// `SourceError`.
Wave renderTune(const fs::path& file, const fs::path& scratch);

/// Two channels, levelled. Whatever abc2midi complains of, be it only a warning, throws `SourceError`.
Wave playTune(const fs::path& file, Ending ending, const fs::path& scratch);

}  // namespace bw::bake
