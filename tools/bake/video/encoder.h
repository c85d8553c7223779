/// Painted frames and a sound track become an H.264 and AAC file.
#pragma once

#include "bake/paint/canvas.h"
#include "bake/sound/wave.h"

namespace bw::bake {

/// A frame is one tick of a sprite's animation.
inline constexpr int kFramesPerSecond = 30;

struct Footage {
    int frames = 0;
    int zoom = 1;                                 ///< Pixels of the video along one pixel of the art.
    std::function<Canvas(int frame)> paintFrame;  ///< Opaque, and all of one size, which is even when zoomed.
    Wave sound;  ///< Faded out where it is longer than the frames, and followed by silence where shorter.
};

void writeMp4(const fs::path& file, Footage footage, const fs::path& scratch);

}  // namespace bw::bake
