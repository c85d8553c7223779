#include "platform/sdl/image_file.h"

#include "platform/base/file_io.h"
#include "platform/sdl/surface.h"

#include <SDL_image.h>
#include <fmt/core.h>
#include <png.h>

#include <cstring>
#include <stdexcept>

namespace bw {
namespace {

[[noreturn]] void fail(const fs::path& file, std::string_view what) {
    throw std::runtime_error(fmt::format("{}: {}", file.string(), what));
}

constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";

/// Straight into the bitmap, by the PNG library itself: every image that the game ships is a PNG, and
/// this is safe on any thread, where the window library's loader keeps its errors in a buffer for each
/// thread, which a thread of ours leaves behind.
Bitmap decodePng(const fs::path& file, const std::string& bytes) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0)
        fail(file, fmt::format("broken image ({})", image.message));
    image.format = PNG_FORMAT_RGBA;
    Bitmap bitmap{static_cast<int>(image.width), static_cast<int>(image.height),
                  std::vector<Pixel>(std::size_t{image.width} * image.height)};
    if (png_image_finish_read(&image, nullptr, bitmap.pixels.data(), 0, nullptr) == 0) {
        png_image_free(&image);
        fail(file, fmt::format("broken image ({})", image.message));
    }
    return bitmap;
}

}  // namespace

Bitmap loadImage(const fs::path& file) {
    if (!isFile(file)) fail(file, "no such image");
    const auto bytes = readFile(file);
    if (!bytes) fail(file, "no such image");
    if (bytes->starts_with(kPngSignature)) return decodePng(file, *bytes);

    SurfacePtr rgba(IMG_Load_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1),
                    SDL_FreeSurface);
    // A photograph has no alpha.
    if (rgba && rgba->format->format != SDL_PIXELFORMAT_RGBA32)
        rgba.reset(SDL_ConvertSurfaceFormat(rgba.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) fail(file, fmt::format("broken image ({})", SDL_GetError()));

    const std::size_t width = rgba->w, height = rgba->h;
    Bitmap bitmap{rgba->w, rgba->h, std::vector<Pixel>(width * height)};
    for (std::size_t y = 0; y < height; ++y) {
        std::memcpy(bitmap.pixels.data() + y * width,
                    static_cast<const char*>(rgba->pixels) + y * rgba->pitch, width * sizeof(Pixel));
    }
    return bitmap;
}

std::optional<Bitmap> loadPngOnAnyThread(const fs::path& file) {
    const auto bytes = readFile(file);
    if (!bytes || !bytes->starts_with(kPngSignature)) return std::nullopt;
    try {
        return decodePng(file, *bytes);
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
}

namespace {

void save(const Bitmap& bitmap, const fs::path& file, int (*encode)(SDL_Surface*, SDL_RWops*)) {
    // Encoded in memory, so that a full disk is noticed and leaves no half file. The room is enough for
    // pixels that do not compress at all.
    std::string bytes(bitmap.pixels.size() * (sizeof(Pixel) + 2) + 4096, '\0');
    const auto close = [](SDL_RWops* opened) { SDL_RWclose(opened); };
    const std::unique_ptr<SDL_RWops, decltype(close)> stream(
        SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size())));
    const SurfacePtr surface = surfaceOver(bitmap);
    if (!stream || !surface || encode(surface.get(), stream.get()) != 0) {
        fail(file, fmt::format("cannot encode the image ({})", SDL_GetError()));
    }
    bytes.resize(SDL_RWtell(stream.get()));
    if (const auto error = writeFile(file, bytes))
        fail(file, "cannot write the image (" + error.message() + ")");
}

}  // namespace

void savePng(const Bitmap& bitmap, const fs::path& file) {
    save(bitmap, file, [](SDL_Surface* surface, SDL_RWops* out) { return IMG_SavePNG_RW(surface, out, 0); });
}

void saveJpeg(const Bitmap& bitmap, const fs::path& file) {
    constexpr int kQuality = 90;
    save(bitmap, file,
         [](SDL_Surface* surface, SDL_RWops* out) { return IMG_SaveJPG_RW(surface, out, 0, kQuality); });
}

}  // namespace bw
