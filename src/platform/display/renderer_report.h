/// What a renderer that puts the frames on a screen tells of itself.
#pragma once

#include <cstddef>
#include <optional>

namespace bw {

struct RendererReport {
    std::optional<int> largestTextureSide;    ///< None where it has no limit of its own.
    std::optional<std::size_t> textureBytes;  ///< On the graphics card. None where it draws from memory.
};

}  // namespace bw
