/*
 * Draws a stage or a single node into a fresh `DrawList` and has it rasterized at a size checked
 * beforehand. The screen starts as opaque black, which gives the bars their colour, while a node
 * starts on clear pixels.
 */
#include "platform/display/capture.h"

#include "platform/display/letterbox.h"
#include "platform/display/rasterizer.h"

#include <stdexcept>

namespace bw {
namespace {

PixelSize checkedSize(double width, double height) {
    constexpr double kLongestSide = 16384;
    // Put as what must hold, so that NaN fails as well and does not reach the casts.
    if (!(width >= 0 && width <= kLongestSide && height >= 0 && height <= kLongestSide)) {
        throw std::invalid_argument("cannot capture a picture of that size");
    }
    return {static_cast<int>(width), static_cast<int>(height)};
}

}  // namespace

Bitmap captureScreen(const Stage& stage, PixelSize screen) {
    const PixelSize size = checkedSize(screen.width, screen.height);
    DrawList list;
    drawStage(list, stage, size);
    return rasterize(list, size, {0, 0, 0, 255});
}

Bitmap captureNode(const Node& node, double pixelScale) {
    const Rect bounds = node.contentBounds();
    const PixelSize size =
        checkedSize(snapToPixel(bounds.width * pixelScale), snapToPixel(bounds.height * pixelScale));
    // Brings the top left of the bounds to pixel 0, 0: at scale 2, a left edge at 10 goes to 10 *
    // 2 - 20 = 0.
    Pen pen{Transform::of(Point{bounds.left, bounds.top} * -pixelScale, pixelScale, pixelScale, 0)};
    // Only the parent's transform, because `draw` adds the node's own.
    if (node.parent()) pen.transform = pen.transform * node.parent()->contentTransform();
    DrawList list;
    list.begin(Rect{0, 0, static_cast<double>(size.width), static_cast<double>(size.height)}, pixelScale);
    node.draw(list, pen);
    return rasterize(list, size, {});
}

}  // namespace bw
