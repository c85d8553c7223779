/*
 * Measures the same frame twice, on two windows side by side. The first timing covers turning the
 * stage into a draw list and presenting it with our renderer; the second covers only handing that
 * finished list to a bare SDL renderer. The list is therefore built before the bare side can draw,
 * and building it counts as our cost. Sums and a frame count gather from the second frame on.
 */
#include "platform/sdl/draw_timer.h"

#include "platform/display/letterbox.h"
#include "platform/display/stage.h"
#include "platform/sdl/renderer.h"
#include "platform/sdl/window.h"

#include <SDL.h>
#include <fmt/core.h>

#include <chrono>
#include <map>
#include <stdexcept>

namespace bw {
namespace {

using WindowPtr = std::unique_ptr<SDL_Window, void (*)(SDL_Window*)>;

WindowPtr openWindow(PixelSize screen, int left) {
    SDL_Window* window = SDL_CreateWindow("bench", left, 0, screen.width, screen.height, SDL_WINDOW_SHOWN);
    if (!window) throw std::runtime_error(fmt::format("cannot open a window: {}", SDL_GetError()));
    return {window, SDL_DestroyWindow};
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

/// The bare side: every texture uploaded once as it is, every batch one call, nothing worked out again.
struct DrawTimer::Native {
    // Members are built in the order of their declaration, not of this list, so the video settings
    // at the bottom of the struct come before the windows. The second window starts at the width
    // of the first and so does not cover it.
    explicit Native(PixelSize screen)
        : screen(screen), oursWindow(openWindow(screen, 0)), bareWindow(openWindow(screen, screen.width)),
          ours(*oursWindow),
          bare(SDL_CreateRenderer(bareWindow.get(), -1, SDL_RENDERER_ACCELERATED), SDL_DestroyRenderer) {
        if (!bare) bare.reset(SDL_CreateRenderer(bareWindow.get(), -1, SDL_RENDERER_SOFTWARE));
        if (!bare) throw std::runtime_error(fmt::format("cannot draw on the window: {}", SDL_GetError()));
    }
    // Runs before the renderer goes. SDL frees a renderer's textures with it, so destroying them
    // afterwards would touch freed memory.
    ~Native() {
        for (auto& [texture, copy] : textures) SDL_DestroyTexture(copy);
    }
    Native(const Native&) = delete;
    Native& operator=(const Native&) = delete;

    SDL_Texture* texture(const TexturePtr& texture) {
        // A reference to the map's own slot: filling it below is what lets later frames find the
        // copy.
        SDL_Texture*& copy = textures[texture.get()];
        if (!copy) {
            const Bitmap& bitmap = texture->bitmap;
            copy = SDL_CreateTexture(bare.get(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                     bitmap.width, bitmap.height);
            if (copy) SDL_UpdateTexture(copy, nullptr, bitmap.pixels.data(), bitmap.width * 4);
            keep.push_back(texture);
        }
        return copy;
    }

    void draw(const DrawList& list) {
        SDL_Renderer* renderer = bare.get();
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (const DrawList::Batch& batch : list.batches()) {
            SDL_Texture* copy = batch.texture ? texture(batch.texture) : nullptr;
            const SDL_Rect clip{static_cast<int>(batch.clip.left), static_cast<int>(batch.clip.top),
                                static_cast<int>(batch.clip.width), static_cast<int>(batch.clip.height)};
            SDL_RenderSetClipRect(renderer, &clip);
            // Place, colour and texture coordinates lie in one struct, so the three arrays share
            // its size as their stride. They start at the batch's first vertex, and the indices
            // count from there.
            const DrawList::Vertex& first = list.vertices()[batch.firstVertex];
            SDL_RenderGeometryRaw(
                renderer, copy, &first.x, sizeof first, reinterpret_cast<const SDL_Color*>(&first.color),
                sizeof first, &first.u, sizeof first, static_cast<int>(batch.vertexCount),
                &list.indices()[batch.firstIndex], static_cast<int>(batch.indexCount), sizeof(int));
        }
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_RenderPresent(renderer);
    }

    PixelSize screen;
    // Both sides draw as fast as they can: waiting for the display would time it and not us.
    VideoOnDisplay video{"draw on", {{SDL_HINT_RENDER_VSYNC, "0"}}};
    // Destruction runs backwards, so each renderer goes before the window it draws on.
    WindowPtr oursWindow, bareWindow;
    Renderer ours;
    std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> bare;
    std::map<const Texture*, SDL_Texture*> textures;
    std::vector<TexturePtr> keep;  ///< So that no address above is taken again by another texture.
};

DrawTimer::DrawTimer(PixelSize screen) : native_(std::make_unique<Native>(screen)) {}

DrawTimer::~DrawTimer() = default;

void DrawTimer::frame(const Stage& stage) {
    // Answers the desktop, so that the windows do not seem hung, and stays outside both timings.
    SDL_PumpEvents();
    auto start = std::chrono::steady_clock::now();
    drawStage(list_, stage, native_->screen);
    native_->ours.present(list_);
    const double ours = secondsSince(start);

    start = std::chrono::steady_clock::now();
    native_->draw(list_);
    const double bare = secondsSince(start);

    // The exchange gives the old value and leaves true, so only the first call returns here: after
    // three calls, two frames are counted.
    if (!std::exchange(warm_, true)) return;
    ours_ += ours;
    floor_ += bare;
    ++frames_;
}

bool DrawTimer::accelerated() const {
    // Zeroed, so a failed query reads as not accelerated.
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(native_->bare.get(), &info);
    return (info.flags & SDL_RENDERER_ACCELERATED) != 0;
}

}  // namespace bw
