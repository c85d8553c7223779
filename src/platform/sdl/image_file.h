/// Image files in and out.
#pragma once

#include "platform/display/texture.h"

#include <optional>

namespace bw {

/// Throws `std::runtime_error`, naming the file, when it is missing or broken.
Bitmap loadImage(const std::filesystem::path& file);

/// The same for a PNG, and safe on any thread; nothing for a file that is missing, broken or of another kind.
std::optional<Bitmap> loadPngOnAnyThread(const std::filesystem::path& file);

/// Makes the folders on the way. Throws `std::runtime_error`, naming the file, when it cannot be written.
void savePng(const Bitmap& bitmap, const std::filesystem::path& file);
void saveJpeg(const Bitmap& bitmap, const std::filesystem::path& file);

}  // namespace bw
