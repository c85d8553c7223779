#include "platform/display/texture.h"

#include "platform/sdl/image_file.h"

#include <algorithm>
#include <atomic>
#include <optional>
#include <thread>
#include <unordered_set>

namespace bw {
namespace {

/// Threads that decode a screen's images at once, the event thread among them: a phone has four fast
/// cores at most.
constexpr std::size_t kDecoders = 4;

/// Masks come both as white on black and as opaque on clear.
bool letsThrough(Pixel pixel) {
    return pixel.a >= 128 && std::max({pixel.r, pixel.g, pixel.b}) >= 128;
}

}  // namespace

std::vector<Rect> maskRegion(const Bitmap& mask) {
    std::vector<Rect> region;
    for (int y = 0; y < mask.height; ++y) {
        for (int x = 0; x < mask.width; ++x) {
            const int start = x;
            while (x < mask.width && letsThrough(mask.at(x, y))) ++x;
            if (x == start) continue;
            const Rect run{start - mask.width / 2.0, y - mask.height / 2.0, static_cast<double>(x - start),
                           1};
            const auto above = std::ranges::find_if(region, [&](const Rect& rect) {
                return rect.left == run.left && rect.width == run.width && rect.bottom() == run.top;
            });
            if (above == region.end()) {
                region.push_back(run);
            } else {
                ++above->height;
            }
        }
    }
    // No rectangle at all would mean no clip.
    if (region.empty()) region.emplace_back();
    return region;
}

TexturePtr Textures::load(const std::filesystem::path& file) {
    if (const auto found = loaded_.find(file.native()); found != loaded_.end()) return found->second;
    auto texture = std::make_shared<const Texture>(Texture{loadImage(file)});
    return loaded_[file.native()] = std::move(texture);
}

void Textures::preload(const std::vector<std::filesystem::path>& files) {
    std::vector<const std::filesystem::path*> wanted;
    std::unordered_set<std::string_view> seen;
    for (const auto& file : files) {
        if (!loaded_.contains(file.native()) && seen.insert(file.native()).second) wanted.push_back(&file);
    }
    if (wanted.size() < 2) return;  // as quick as it comes

    std::vector<std::optional<Bitmap>> decoded(wanted.size());
    std::atomic<std::size_t> next = 0;
    const auto work = [&] {
        for (std::size_t i; (i = next++) < wanted.size();) {
            // Any other is left to `load`, which also tells what is wrong with a file, when it is asked for.
            decoded[i] = loadPngOnAnyThread(*wanted[i]);
        }
    };
    {
        const std::size_t helpers = std::min<std::size_t>(kDecoders, wanted.size()) - 1;
        std::vector<std::jthread> threads;
        threads.reserve(helpers);
        for (std::size_t i = 0; i < helpers; ++i) threads.emplace_back(work);
        work();
    }
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        if (decoded[i])
            loaded_[wanted[i]->native()] = std::make_shared<const Texture>(Texture{std::move(*decoded[i])});
    }
}

void Textures::forget(const std::filesystem::path& file) {
    loaded_.erase(file.native());
}

std::size_t Textures::bytesHeld() const {
    std::size_t bytes = 0;
    for (const auto& [file, texture] : loaded_) bytes += texture->bitmap.pixels.size() * sizeof(Pixel);
    return bytes;
}

std::vector<std::filesystem::path> Textures::files() const {
    std::vector<std::filesystem::path> all;
    for (const auto& [file, texture] : loaded_) all.emplace_back(file);
    return all;
}

}  // namespace bw
