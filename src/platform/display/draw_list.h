/// One frame as triangles in pixels, ready for a renderer. Nodes paint into it.
#pragma once

#include "platform/display/node.h"
#include "platform/display/texture.h"

#include <span>

namespace bw {

/// The nearest pixel edge. Two ways of reckoning the same half pixel give the same answer.
double snapToPixel(double position);

class DrawList {
public:
    struct Vertex {
        float x, y;
        Pixel color;  ///< The same for the whole triangle.
        float u, v;   ///< Fractions of the texture's size.
    };

    /// Triangles that a renderer can draw in one go.
    struct Batch {
        TexturePtr texture;  ///< Empty for plain colour.
        BlendMode blend;
        Rect clip;
        std::size_t firstVertex, vertexCount;
        std::size_t firstIndex, indexCount;  ///< The indices count from `firstVertex`.
    };

    /// Starts a frame that shows only within `view`, with `pixelScale` pixels to a content unit.
    void begin(const Rect& view, double pixelScale);
    double pixelScale() const { return pixelScale_; }

    /// The pixels `source` of a texture, stretched over `area` of the pen's coordinates. Upright edges
    /// are snapped to whole pixels, so pieces that meet leave no seam.
    void image(const Pen& pen, const Rect& area, const TexturePtr& texture, const Rect& source);
    void fill(const Pen& pen, const Rect& area, Color color);
    void fillConvex(const Pen& pen, std::span<const Point> corners, Color color);

    /// Until the matching `popClip`, draws only within these pixels as well.
    void pushClip(const Rect& pixels);
    void popClip();

    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }
    const std::vector<Batch>& batches() const { return batches_; }

private:
    void quad(const Pen& pen, const Rect& area, const TexturePtr& texture, const Rect& uv, Color color);

    /// Makes a fan of the vertices from `first` on, or drops them when none of it would show.
    void closeFan(std::size_t first, const TexturePtr& texture, BlendMode blend);

    double pixelScale_ = 1;
    std::vector<Rect> clips_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Batch> batches_;
};

}  // namespace bw
