/*
 * Fills the triangles of a draw list into a bitmap, batch by batch, so later ones cover earlier
 * ones. `drawTriangle` finds the covered pixels of each row, takes a colour for each from the flat
 * colour or the texture, and hands it to `blendInto`. Sources come with plain colours, while the
 * target holds colours multiplied by alpha from the first fill until `rasterize` divides them back
 * at the end.
 */
#include "platform/display/rasterizer.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace bw {
namespace {

using Vertex = DrawList::Vertex;

/// While drawing, the target's colours are multiplied by its alpha.
inline void blendInto(Pixel& target, Pixel source, BlendMode mode) {
    if (source.a == 0) return;
    if (mode == BlendMode::normal && source.a == 255) {
        target = source;
        return;
    }
    const int rest = 255 - source.a;
    // A source of 200 at alpha 128 over an opaque 100 gives about 100 + 50 = 150 in normal mode.
    // Multiplying fades towards a factor of 255, which changes nothing: black at alpha 128 gives a
    // factor of 127 and so halves what lies under it.
    const auto mix = [&](int under, int over) {
        const int light = byteProduct(over, source.a);
        if (mode == BlendMode::multiply) return byteProduct(under, light + rest);
        return static_cast<std::uint8_t>(
            std::min(255, light + (mode == BlendMode::add ? under : byteProduct(under, rest))));
    };
    // Multiplying only darkens what is there, so the target's coverage stays as it was.
    const std::uint8_t alpha =
        mode == BlendMode::multiply ? target.a : source.a + byteProduct(target.a, rest);
    target = {mix(target.r, source.r), mix(target.g, source.g), mix(target.b, source.b), alpha};
}

inline Pixel texel(const Bitmap& bitmap, double x, double y) {
    // Clamping repeats the border texels outside the bitmap: in one 4 wide, x = 4.2 reads column 3
    // and x = -0.5 reads column 0.
    const int column = static_cast<int>(std::clamp(x, 0.0, bitmap.width - 1.0));
    const int row = static_cast<int>(std::clamp(y, 0.0, bitmap.height - 1.0));
    return bitmap.pixels[row * bitmap.width + column];
}

Pixel between(Pixel from, Pixel to, double share) {
    // NOLINTNEXTLINE(bugprone-incorrect-roundings): the mix lies in 0..255, where adding a half rounds right.
    const auto part = [&](int a, int b) { return static_cast<std::uint8_t>(a + (b - a) * share + 0.5); };
    return {part(from.r, to.r), part(from.g, to.g), part(from.b, to.b), part(from.a, to.a)};
}

Pixel smoothTexel(const Bitmap& bitmap, double x, double y) {
    // Texel centres lie at halves. At x = 2.5 the share is 0 and column 2 shows unmixed; at x = 3
    // columns 2 and 3 count equally.
    const double left = std::floor(x - 0.5), top = std::floor(y - 0.5);
    const auto along = [&](double row) {
        return between(texel(bitmap, left, row), texel(bitmap, left + 1, row), x - 0.5 - left);
    };
    return between(along(top), along(top + 1), y - 0.5 - top);
}

/// Takes a place on the screen to its place in the texture, in texels.
std::optional<Transform> textureMapping(const std::array<Vertex, 3>& corners, const Bitmap& bitmap) {
    // Builds the transform that takes (0, 0), (1, 0) and (0, 1) to the three corners. Going back
    // through the screen's and on through the texture's joins the two spaces.
    const auto spanning = [&](auto pointOf) {
        const Point hub = pointOf(corners[0]), p = pointOf(corners[1]) - hub, q = pointOf(corners[2]) - hub;
        return Transform{p.x, p.y, q.x, q.y, hub.x, hub.y};
    };
    const auto fromScreen = spanning([](const Vertex& v) { return Point{v.x, v.y}; }).inverse();
    // A triangle without area has no inverse, and covers nothing to draw.
    if (!fromScreen) return std::nullopt;
    return spanning([&](const Vertex& v) {
               return Point{1.0 * v.u * bitmap.width, 1.0 * v.v * bitmap.height};
           }) *
           *fromScreen;
}

/// The first pixel whose centre is at or past the edge. Triangles that share an edge share no pixel.
int firstPixel(double edge, double low, double high) {
    // Serves as the first pixel on a left or top edge and as the exclusive end on the opposite
    // one. An edge at 2.5 gives 2 and one at 2.6 gives 3. Clamping comes before the cast, so an
    // edge far outside still fits an `int`.
    return static_cast<int>(std::clamp(std::ceil(edge - 0.5), low, high));
}

/// Calls `visit(y, left, right)` for each row of pixels that the triangle covers.
void forEachRow(std::array<Vertex, 3> corners, const Rect& clip, auto visit) {
    std::ranges::sort(corners, {}, &Vertex::y);
    const auto& [top, middle, bottom] = corners;
    const int end = firstPixel(bottom.y, clip.top, clip.bottom());
    for (int y = firstPixel(top.y, clip.top, clip.bottom()); y < end; ++y) {
        const double centre = y + 0.5;
        const auto crossing = [&](const Vertex& from, const Vertex& to) {
            const double x = from.x + (1.0 * to.x - from.x) * (centre - from.y) / (1.0 * to.y - from.y);
            return firstPixel(x, clip.left, clip.right());
        };
        const int one = crossing(top, bottom);
        // The long edge runs from top to bottom, and the other side bends at the middle corner.
        // Since the row's centre lies within the height of the chosen edge, a level edge is not
        // picked and `crossing` does not divide by zero.
        const int other = centre < middle.y ? crossing(top, middle) : crossing(middle, bottom);
        visit(y, std::min(one, other), std::max(one, other));
    }
}

void drawTriangle(Bitmap& target, const DrawList::Batch& batch, const std::array<Vertex, 3>& corners) {
    // The whole triangle takes the colour of its first corner; the other corners' colours are not
    // read. `forEachRow` sorts a copy, so the order here stays as the indices gave it.
    const Pixel color = corners[0].color;
    const auto fill = [&](auto colorAt) {
        forEachRow(corners, batch.clip, [&, mode = batch.blend](int y, int left, int right) {
            // Rows and columns are bounded by the batch's clip alone, which must therefore lie
            // within the target.
            Pixel* row = target.pixels.data() + static_cast<std::size_t>(y) * target.width;
            for (int x = left; x < right; ++x) blendInto(row[x], colorAt(Point{x + 0.5, y + 0.5}), mode);
        });
    };
    if (!batch.texture) return fill([color](Point) { return color; });

    const Bitmap& bitmap = batch.texture->bitmap;
    const auto mapping = textureMapping(corners, bitmap);
    if (!mapping) return;
    fill([&bitmap, color, toTexels = *mapping, smooth = batch.texture->smooth,
          tinted = color != Pixel{255, 255, 255, 255}](Point at) {
        const Point place = toTexels.apply(at);
        const Pixel p = smooth ? smoothTexel(bitmap, place.x, place.y) : texel(bitmap, place.x, place.y);
        if (!tinted) return p;
        return Pixel{byteProduct(p.r, color.r), byteProduct(p.g, color.g), byteProduct(p.b, color.b),
                     byteProduct(p.a, color.a)};
    });
}

void divideByAlpha(Bitmap& bitmap) {
    for (Pixel& p : bitmap.pixels) {
        if (p.a == 0 || p.a == 255) continue;
        const auto part = [&](int value) {
            // Added light can outgrow the alpha. White added twice at alpha 128 over nothing
            // leaves a colour of 255 at alpha of about 192, which would divide out to 338.
            return static_cast<std::uint8_t>(std::min(255, value * 255 / p.a));
        };
        p = {part(p.r), part(p.g), part(p.b), p.a};
    }
}

}  // namespace

Bitmap rasterize(const DrawList& list, PixelSize size, Pixel background) {
    const std::size_t pixelCount = static_cast<std::size_t>(size.width) * size.height;
    Bitmap target{size.width, size.height, std::vector<Pixel>(pixelCount, premultiplied(background))};
    for (const DrawList::Batch& batch : list.batches()) {
        // Indices count from the batch's own first vertex, and each three make a triangle.
        const Vertex* vertices = &list.vertices()[batch.firstVertex];
        const int* indices = &list.indices()[batch.firstIndex];
        for (std::size_t i = 0; i < batch.indexCount; i += 3) {
            drawTriangle(target, batch,
                         {vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]]});
        }
    }
    // Over an opaque background every blend mode keeps the alpha at 255, so there is nothing to
    // divide.
    if (background.a < 255) divideByAlpha(target);
    return target;
}

}  // namespace bw
