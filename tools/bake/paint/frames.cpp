/*
 * Paints framed boxes pixel by pixel, taking each colour from the pixel's distance to the nearest
 * edge, and small rivets from three ramp tones.
 */
#include "bake/paint/frames.h"

namespace bw::bake {

void drawFrame(Canvas& canvas, const Box& box, int cut, const std::vector<Ring>& rings, Rgba fill) {
    box.each([&](int x, int y) {
        const int left = x - box.left, right = box.right() - 1 - x;
        const int top = y - box.top, bottom = box.bottom() - 1 - y;
        const int dx = std::min(left, right), dy = std::min(top, bottom);
        // With a cut of 2 the corner pixel gets -2 and its neighbours -1, so three pixels stay
        // unpainted.
        const int depth = std::min({dx, dy, dx + dy - cut});
        if (depth < 0) return;
        if (depth >= std::ssize(rings)) return canvas.dot(x, y, fill);
        const bool shaded = dy <= dx ? bottom < top : right < left;
        canvas.dot(x, y, shaded ? rings[depth].shaded : rings[depth].lit);
    });
}

void drawRivet(Canvas& canvas, Point at, const Ramp& ramp) {
    canvas.rect({at.x, at.y, 2, 2}, ramp[3]);
    canvas.dot(at.x, at.y, ramp[4]);
    canvas.dot(at.x + 1, at.y + 1, ramp[1]);
}

}  // namespace bw::bake
