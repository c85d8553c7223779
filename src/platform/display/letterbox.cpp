/*
 * Fits the content area into a screen with one scale for both axes, and uses that same mapping to
 * draw and, inverted, to place the pointer.
 */
#include "platform/display/letterbox.h"

#include "platform/display/draw_list.h"
#include "platform/display/stage.h"

#include <algorithm>
#include <cmath>

namespace bw {

Transform letterbox(Size content, PixelSize screen) {
    // Content of 800 by 600 on 1920 by 1080 takes 1.8, not 2.4, which leaves bars of 240 left and
    // right.
    const double scale = std::min(screen.width / content.width, screen.height / content.height);
    const auto bar = [&](int pixels, double units) {
        // Rounding may leave the difference just below 0, which `floor` would turn into -1.
        return std::floor(std::max(pixels - units * scale, 0.0) / 2);
    };
    return Transform::of({bar(screen.width, content.width), bar(screen.height, content.height)}, scale, scale,
                         0);
}

Transform pointerToContent(Size content, PixelSize screen, double density) {
    // The right factor applies first: points to pixels, then pixels to content. A screen without
    // area has no inverse and gets the identity.
    return letterbox(content, screen).inverse().value_or(Transform{}) *
           Transform::of({}, density, density, 0);
}

void drawStage(DrawList& list, const Stage& stage, PixelSize screen) {
    const Transform toPixels = letterbox(stage.size(), screen);
    list.begin(toPixels.apply(stage.bounds()), toPixels.a);
    stage.root().draw(list, {toPixels});
}

}  // namespace bw
