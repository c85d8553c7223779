/// Canvases to and from PNG files.
#pragma once

#include "bake/paint/canvas.h"

#include <filesystem>

namespace bw::bake {

void writePng(const std::filesystem::path& file, const Canvas& canvas);

/// The anchor is the top left pixel.
Canvas readPng(const std::filesystem::path& file);

}  // namespace bw::bake
