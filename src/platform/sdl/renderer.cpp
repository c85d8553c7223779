/*
 * Puts a draw list on a window in one of two ways, chosen once from what SDL reports about its
 * renderer. With a graphics card, each batch becomes one SDL call with textures uploaded on first
 * use and again when their revision changes. Without one, our rasterizer paints the whole frame in
 * memory and it is copied over as a single picture. On the card's path vertex colours and texture
 * pixels are both multiplied by their alpha, and the blend modes count on that.
 */
#include "platform/sdl/renderer.h"

#include "platform/display/rasterizer.h"

#include <SDL.h>
#include <fmt/core.h>

#include <algorithm>
#include <stdexcept>

namespace bw {
namespace {

SDL_Renderer* createRenderer(SDL_Window& window) {
    SDL_Renderer* made =
        SDL_CreateRenderer(&window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // The software renderer is the second choice, and it does not ask to wait for the display.
    if (!made) made = SDL_CreateRenderer(&window, -1, SDL_RENDERER_SOFTWARE);
    if (!made) throw std::runtime_error(fmt::format("cannot draw on the window: {}", SDL_GetError()));
    return made;
}

/// For colours with alpha multiplied in.
SDL_BlendMode toSdl(BlendMode mode) {
    // Take white at half alpha, stored as 128, over a target of 100. Normal blending gives 128 +
    // 100 x 127/255, about 178; adding gives 228; multiplying gives about 50 + 50 = 100, so white
    // changes nothing. The last three arguments leave the target's alpha as it was.
    const auto source = mode == BlendMode::multiply ? SDL_BLENDFACTOR_DST_COLOR : SDL_BLENDFACTOR_ONE;
    const auto target = mode == BlendMode::add ? SDL_BLENDFACTOR_ONE : SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
    return SDL_ComposeCustomBlendMode(source, target, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO,
                                      SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
}

SDL_Rect toSdl(const Rect& r) {
    return {static_cast<int>(r.left), static_cast<int>(r.top), static_cast<int>(r.width),
            static_cast<int>(r.height)};
}

}  // namespace

Renderer::Renderer(SDL_Window& window) : sdl_(createRenderer(window), SDL_DestroyRenderer) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(sdl_.get(), &info);
    accelerated_ = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
}

// In real pixels, which can outnumber the window's units on a dense display.
PixelSize Renderer::size() const {
    PixelSize pixels;
    SDL_GetRendererOutputSize(sdl_.get(), &pixels.width, &pixels.height);
    return pixels;
}

RendererReport Renderer::report() const {
    // Without a graphics card our rasterizer draws, from the bitmaps in memory and at any size.
    if (!accelerated_) return {};
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(sdl_.get(), &info);
    RendererReport report{.textureBytes = 0};
    if (const int side = std::min(info.max_texture_width, info.max_texture_height); side > 0)
        report.largestTextureSide = side;
    for (const auto& [texture, upload] : uploads_) {
        // Stays at nothing for a picture that is gone or was not uploaded, so such an entry adds
        // no bytes.
        PixelSize pixels;
        if (!texture.expired() && upload.copy)
            SDL_QueryTexture(upload.copy.get(), nullptr, nullptr, &pixels.width, &pixels.height);
        *report.textureBytes += static_cast<std::size_t>(pixels.width) * pixels.height * sizeof(Pixel);
    }
    return report;
}

void Renderer::present(const DrawList& list) {
    if (accelerated_) {
        drawBatches(list);
    } else {
        drawInMemory(list);
    }
    SDL_RenderPresent(sdl_.get());
}

void Renderer::drawBatches(const DrawList& list) {
    // The keys do not keep pictures alive, so the copies of those that have gone are freed here,
    // before new ones are uploaded.
    std::erase_if(uploads_, [](const auto& upload) { return upload.first.expired(); });
    SDL_SetRenderDrawColor(sdl_.get(), 0, 0, 0, 255);
    SDL_RenderClear(sdl_.get());

    // Holds one colour for each vertex in the same order, so a batch's first vertex indexes both
    // lists. Clearing keeps the memory for the next frame.
    colors_.clear();
    for (const auto& vertex : list.vertices()) colors_.push_back(premultiplied(vertex.color));
    for (const DrawList::Batch& batch : list.batches()) {
        SDL_Texture* texture = batch.texture ? uploaded(batch.texture) : nullptr;
        // SDL takes the blend mode from the texture if there is one and from the renderer
        // otherwise.
        if (texture) {
            SDL_SetTextureBlendMode(texture, toSdl(batch.blend));
        } else {
            SDL_SetRenderDrawBlendMode(sdl_.get(), toSdl(batch.blend));
        }
        const SDL_Rect clip = toSdl(batch.clip);
        SDL_RenderSetClipRect(sdl_.get(), &clip);
        // Places and texture coordinates come straight from the list, but colours from the
        // converted copy, hence the two strides. The indices count from the batch's first vertex.
        const DrawList::Vertex& first = list.vertices()[batch.firstVertex];
        SDL_RenderGeometryRaw(sdl_.get(), texture, &first.x, sizeof first,
                              reinterpret_cast<const SDL_Color*>(&colors_[batch.firstVertex]), sizeof(Pixel),
                              &first.u, sizeof first, static_cast<int>(batch.vertexCount),
                              &list.indices()[batch.firstIndex], static_cast<int>(batch.indexCount),
                              sizeof(int));
    }
    // The clip is the renderer's state and would outlast this frame.
    SDL_RenderSetClipRect(sdl_.get(), nullptr);
}

void Renderer::drawInMemory(const DrawList& list) {
    // Painted at the output's present size over opaque black, so the copy below covers the window
    // without scaling.
    fill(frame_, rasterize(list, size(), {0, 0, 0, 255}));
    SDL_RenderCopy(sdl_.get(), frame_.get(), nullptr, nullptr);
}

SDL_Texture* Renderer::uploaded(const TexturePtr& texture) {
    Upload& upload = uploads_[texture];
    if (!upload.copy || upload.revision != texture->revision) {
        // A copy, because the picture must keep its plain colours: 200 at alpha 128 becomes about
        // 100 here. Smoothing between multiplied pixels also keeps the colour of transparent ones
        // from bleeding into the edges.
        Bitmap bitmap = texture->bitmap;
        for (Pixel& pixel : bitmap.pixels) pixel = premultiplied(pixel);
        fill(upload.copy, bitmap);
        SDL_SetTextureScaleMode(upload.copy.get(),
                                texture->smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        // Set last, so that if filling throws, the old revision stands and the next use tries
        // again.
        upload.revision = texture->revision;
    }
    return upload.copy.get();
}

// Reuses the texture while the size stays the same, and otherwise replaces it, since a texture
// cannot be resized. If none can be made, the pointer is null and the update fails on it, so both
// failures end in the one exception below.
void Renderer::fill(SdlTexture& texture, const Bitmap& bitmap) {
    PixelSize has;
    if (texture) SDL_QueryTexture(texture.get(), nullptr, nullptr, &has.width, &has.height);
    if (has != PixelSize{bitmap.width, bitmap.height}) {
        texture = {SDL_CreateTexture(sdl_.get(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                     bitmap.width, bitmap.height),
                   SDL_DestroyTexture};
    }
    if (SDL_UpdateTexture(texture.get(), nullptr, bitmap.pixels.data(), bitmap.width * 4) != 0) {
        throw std::runtime_error(fmt::format("cannot draw a picture of {} x {} pixels: {}", bitmap.width,
                                             bitmap.height, SDL_GetError()));
    }
}

}  // namespace bw
