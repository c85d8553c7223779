/// Puts frames on a window: through the graphics card, or without one through our own rasterizer.
#pragma once

#include "platform/display/draw_list.h"
#include "platform/display/renderer_report.h"

#include <map>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace bw {

class Renderer {
public:
    /// Throws `std::runtime_error` when there is no way to draw on the window.
    explicit Renderer(SDL_Window& window);

    PixelSize size() const;

    RendererReport report() const;

    /// Draws the list over black and shows it.
    void present(const DrawList& list);

private:
    using SdlTexture = std::unique_ptr<SDL_Texture, void (*)(SDL_Texture*)>;

    /// The card's copy of a texture, with alpha multiplied in, which every blend mode can work from.
    struct Upload {
        SdlTexture copy{nullptr, nullptr};
        unsigned revision = 0;
    };

    void drawBatches(const DrawList& list);
    void drawInMemory(const DrawList& list);
    SDL_Texture* uploaded(const TexturePtr& texture);
    void fill(SdlTexture& texture, const Bitmap& bitmap);

    std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> sdl_;
    bool accelerated_ = false;
    std::map<std::weak_ptr<const Texture>, Upload, std::owner_less<>> uploads_;
    SdlTexture frame_{nullptr, nullptr};  ///< Without a card, the whole picture.
    std::vector<Pixel> colors_;
};

}  // namespace bw
