/*
 * Turns images and fills into fans of triangles in pixels and gathers them into batches. Each
 * shape first appends its vertices; `closeFan` then either drops them again or adds indices and
 * extends a batch. `begin` has to come before any drawing, since it lays down the clip that
 * `closeFan` reads and `pushClip` narrows.
 */
#include "platform/display/draw_list.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace bw {
namespace {

/// Sampling stays this many texels inside a frame, so its neighbours in the sheet never show. The two
/// differ so that a pixel exactly between two texels always takes the same one.
constexpr double kLeadingInset = 1.0 / 64, kTrailingInset = 1.0 / 1000;

/// Pixels. Nothing sound reaches this far, and a renderer's numbers would overflow.
constexpr double kFarAway = 1e7;

// Rounds to the nearest step and clamps: 0.5 becomes 128, and anything below 0, or NaN, becomes 0.
Pixel toPixel(Color color) {
    const auto byte = [](double part) {
        return static_cast<std::uint8_t>(part > 0 ? std::min(part, 1.0) * 255 + 0.5 : 0);
    };
    return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

DrawList::Vertex vertex(Point at, Pixel color, Point uv = {}) {
    const auto bounded = [](double value) {
        // NaN fails the comparison and ends up at the lower bound, so each coordinate is finite.
        return static_cast<float>(value > -kFarAway ? std::min(value, kFarAway) : -kFarAway);
    };
    return {bounded(at.x), bounded(at.y), color, static_cast<float>(uv.x), static_cast<float>(uv.y)};
}

std::array<Point, 4> cornersOf(const Rect& r) {
    return {{{r.left, r.top}, {r.right(), r.top}, {r.right(), r.bottom()}, {r.left, r.bottom()}}};
}

/// Flips and quarter turns keep edges upright.
bool keepsUpright(const Transform& t) {
    constexpr double kNothing = 1e-9;
    return std::abs(t.b) + std::abs(t.c) < kNothing || std::abs(t.a) + std::abs(t.d) < kNothing;
}

// Snaps the edges and not the size, so neighbours that share an edge still share it. From 0.4 with
// a width of 1.2, the right edge 1.6 goes to 2 and the result is 2 wide.
Rect snapped(const Rect& rect) {
    const double left = snapToPixel(rect.left), top = snapToPixel(rect.top);
    return {left, top, snapToPixel(rect.right()) - left, snapToPixel(rect.bottom()) - top};
}

// Compares the box around the fan, so a slanted shape may pass though only its box touches the
// clip. A fan without width or height does not pass. Needs at least one vertex.
bool reaches(std::span<const DrawList::Vertex> fan, const Rect& clip) {
    float left = fan[0].x, right = left, top = fan[0].y, bottom = top;
    for (const auto& corner : fan) {
        left = std::min(left, corner.x), right = std::max(right, corner.x);
        top = std::min(top, corner.y), bottom = std::max(bottom, corner.y);
    }
    return std::max<double>(left, clip.left) < std::min<double>(right, clip.right()) &&
           std::max<double>(top, clip.top) < std::min<double>(bottom, clip.bottom());
}

}  // namespace

double snapToPixel(double position) {
    constexpr double kJustOverHalf = 0.5001;
    // A half reckoned as 2.49999 or as 2.50001 gives 3 both times, where plain rounding would give
    // 2 and 3.
    return std::floor(position + kJustOverHalf);
}

void DrawList::begin(const Rect& view, double pixelScale) {
    pixelScale_ = pixelScale;
    clips_.assign(1, snapped(view));
    vertices_.clear();
    indices_.clear();
    batches_.clear();
}

void DrawList::image(const Pen& pen, const Rect& area, const TexturePtr& texture, const Rect& source) {
    if (!texture || texture->bitmap.pixels.empty() || source.width <= 0 || source.height <= 0) return;
    // Smooth textures are sampled right up to the edge of `source`, so they need a margin of their
    // own there.
    const double lead = texture->smooth ? 0 : kLeadingInset, trail = texture->smooth ? 0 : kTrailingInset;
    const auto u = [&](double x) { return std::clamp(x / texture->bitmap.width, 0.0, 1.0); };
    const auto v = [&](double y) { return std::clamp(y / texture->bitmap.height, 0.0, 1.0); };
    const double left = u(source.left + lead), top = v(source.top + lead);
    const Rect uv{left, top, u(source.right() - trail) - left, v(source.bottom() - trail) - top};
    quad(pen, area, texture, uv, kWhite);
}

void DrawList::fill(const Pen& pen, const Rect& area, Color color) {
    quad(pen, area, nullptr, {}, color);
}

void DrawList::fillConvex(const Pen& pen, std::span<const Point> corners, Color color) {
    // Also keeps an empty fan from `closeFan`, which reads the first vertex.
    if (corners.size() < 3) return;
    const std::size_t first = vertices_.size();
    const Pixel shade = toPixel(color * pen.tint);
    for (const Point corner : corners) vertices_.push_back(vertex(pen.transform.apply(corner), shade));
    closeFan(first, nullptr, pen.blend);
}

void DrawList::quad(const Pen& pen, const Rect& area, const TexturePtr& texture, const Rect& uv,
                    Color color) {
    const std::size_t first = vertices_.size();
    const Pixel shade = toPixel(color * pen.tint);
    // Corners of a turned quad stay where they are, since snapping each by itself would bend its
    // shape.
    const bool upright = keepsUpright(pen.transform);
    const auto corners = cornersOf(area), sources = cornersOf(uv);
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Point at = pen.transform.apply(corners[i]);
        vertices_.push_back(
            vertex(upright ? Point{snapToPixel(at.x), snapToPixel(at.y)} : at, shade, sources[i]));
    }
    closeFan(first, texture, pen.blend);
}

void DrawList::closeFan(std::size_t first, const TexturePtr& texture, BlendMode blend) {
    const Rect& clip = clips_.back();
    const auto fan = std::span(vertices_).subspan(first);
    // One corner's alpha speaks for all, as a fan has a single colour. No index refers to these
    // vertices yet, so cutting them off is enough.
    if (fan[0].color.a == 0 || !reaches(fan, clip)) return vertices_.resize(first);

    const auto fits = [&](const Batch& b) {
        return b.texture == texture && b.blend == blend && b.clip == clip;
    };
    // Only the last batch may grow. Joining an earlier one would draw this shape beneath what was
    // painted in between.
    if (batches_.empty() || !fits(batches_.back())) {
        batches_.push_back({texture, blend, clip, first, 0, indices_.size(), 0});
    }
    Batch& batch = batches_.back();
    // Indices count within the batch: a second quad has its hub at 4 and gives the triangles 4 5 6
    // and 4 6 7.
    const int hub = static_cast<int>(batch.vertexCount);
    for (int i = 1; i + 1 < std::ssize(fan); ++i) {
        for (const int corner : {hub, hub + i, hub + i + 1}) indices_.push_back(corner);
    }
    batch.vertexCount += fan.size();
    batch.indexCount = indices_.size() - batch.firstIndex;
}

void DrawList::pushClip(const Rect& pixels) {
    // Without overlap an empty clip is pushed, which `reaches` finds nothing in, so that `popClip`
    // still has its counterpart.
    clips_.push_back(clips_.back().intersection(snapped(pixels)).value_or(Rect{}));
}

void DrawList::popClip() {
    // The view's own clip must stay at the bottom, so each call needs a `pushClip` before it.
    clips_.pop_back();
}

}  // namespace bw
