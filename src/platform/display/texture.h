/// Pictures in memory, and the image files that they come from.
#pragma once

#include "platform/base/geometry.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace bw {

struct Pixel {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;

    bool operator==(const Pixel&) const = default;
};

/// The product of two bytes that stand for 0 to 1.
constexpr std::uint8_t byteProduct(int a, int b) {
    const int product = a * b + 128;
    return static_cast<std::uint8_t>((product + (product >> 8)) >> 8);
}

constexpr Pixel premultiplied(Pixel p) {
    return {byteProduct(p.r, p.a), byteProduct(p.g, p.a), byteProduct(p.b, p.a), p.a};
}

struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;  ///< Row by row from the top; alpha is not multiplied in.

    Pixel at(int x, int y) const { return pixels.at(static_cast<std::size_t>(y) * width + x); }
};

/// A bitmap for drawing. A renderer keeps its own copy for as long as the texture lives.
struct Texture {
    Bitmap bitmap;
    bool smooth = false;    ///< Pixel art is sampled nearest; video is not.
    unsigned revision = 0;  ///< Raised by whoever changes the bitmap.

    Rect area() const {
        return {0, 0, static_cast<double>(bitmap.width), static_cast<double>(bitmap.height)};
    }
};

using TexturePtr = std::shared_ptr<const Texture>;

/// A texture cut into frames.
struct ImageSheet {
    TexturePtr texture;
    std::vector<Rect> frames;  ///< In pixels, counted from 0.
};

/// The light, opaque part of a mask image, centred on the origin, in the form of `Group::clip`.
std::vector<Rect> maskRegion(const Bitmap& mask);

/// Decodes each image file once.
class Textures {
public:
    /// Throws `std::runtime_error`, naming the file, when it is missing or broken.
    TexturePtr load(const std::filesystem::path& file);

    /// Decodes those of the files that are not loaded yet side by side, on worker threads, and keeps them,
    /// so that the `load` of each that follows finds it. Only PNGs: any other file, and one that will not
    /// decode, is left to `load`.
    void preload(const std::vector<std::filesystem::path>& files);

    /// For a file that has been written anew.
    void forget(const std::filesystem::path& file);

    std::size_t bytesHeld() const;
    std::vector<std::filesystem::path> files() const;

private:
    std::unordered_map<std::string, TexturePtr> loaded_;
};

}  // namespace bw
