/// Plays an effect into a wave.
#pragma once

#include "bake/sound/effect.h"
#include "bake/sound/wave.h"

namespace bw::bake {

/// The `burstLoudness` of an effect whose level is 0: a little above the music.
inline constexpr double kEffectLoudness = -16;

/// One channel, levelled. It starts and ends in silence unless it loops.
Wave synthesise(const Effect& effect);

}  // namespace bw::bake
