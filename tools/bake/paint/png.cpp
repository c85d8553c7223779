/*
 * Converts between canvases and PNG files with libpng's simplified interface, as 8-bit RGBA in
 * both directions. Both functions pass each libpng result through check, which turns a failure
 * into an exception that names the file.
 */
#include "bake/paint/png.h"

#include "bake/files.h"

#include <fmt/core.h>
#include <png.h>

#include <stdexcept>

namespace bw::bake {
namespace {

static_assert(sizeof(Rgba) == 4, "pixels are handed to libpng as they lie");

void check(int succeeded, const png_image& image, const fs::path& file) {
    if (!succeeded) throw std::runtime_error(fmt::format("{}: {}", file.string(), image.message));
}

}  // namespace

void writePng(const fs::path& file, const Canvas& canvas) {
    png_image image{.version = PNG_IMAGE_VERSION,
                    .width = static_cast<png_uint_32>(canvas.box().width),
                    .height = static_cast<png_uint_32>(canvas.box().height),
                    .format = PNG_FORMAT_RGBA};
    // An upper bound for the encoded size; the call below replaces it with the real one, to which
    // the bytes are then cut.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    std::string bytes(size, '\0');
    check(png_image_write_to_memory(&image, bytes.data(), &size, 0, canvas.pixels().data(), 0, nullptr),
          image, file);
    writeFile(file, std::string_view(bytes).substr(0, size));
}

Canvas readPng(const fs::path& file) {
    png_image image{.version = PNG_IMAGE_VERSION};
    check(png_image_begin_read_from_file(&image, file.c_str()), image, file);
    // Set between the two calls, since the first fills in the file's own format and the second
    // converts to this one.
    image.format = PNG_FORMAT_RGBA;
    std::vector<Rgba> pixels(static_cast<std::size_t>(image.width) * image.height);
    check(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr), image, file);

    Canvas canvas({0, 0, static_cast<int>(image.width), static_cast<int>(image.height)});
    auto next = pixels.begin();
    // Relies on each going row by row from the top left, the order of the decoded pixels.
    canvas.box().each([&](int x, int y) { canvas.set(x, y, *next++); });
    return canvas;
}

}  // namespace bw::bake
