/*
 * Fits pictures to layout nodes: the node's size and anchor are passed on to the image or shape
 * inside it. A nine-slice cuts its image and its box by the same insets, then draws each source
 * piece into the matching piece of the box. The slices are worked out anew at each paint, so a
 * change of size needs no further call.
 */
#include "common/ui/ui_images.h"

#include "platform/display/draw_list.h"

#include <algorithm>
#include <cmath>

namespace bw {
namespace {

/// Where the three slices along one side begin and end.
std::array<double, 4> cuts(double start, double length, double near, double far) {
    length = std::max(length, 0.0);
    // Insets that do not fit shrink in proportion: 10 and 30 in a length of 20 give a fit of 0.5
    // and cuts at 0, 5, 5 and 20, which leaves the middle empty.
    const double fit = near + far > length ? length / (near + far) : 1;
    return {start, start + near * fit, start + length - far * fit, start + length};
}

}  // namespace

TuiSprite::TuiSprite(std::unique_ptr<Image> image) : image_(add(std::move(image))) {
    setSize(image_.width, image_.height);
}

void TuiSprite::tui_updateReference() {
    // The layout's vertical anchor runs opposite to the image's, hence 1 - y. Other node types
    // leave the image's anchor as it was.
    if (tui_type == TuiType::sprite) image_.setAnchor(tui_anchor.x, 1 - tui_anchor.y);
}

NineSlice::NineSlice(TexturePtr texture, Size imageSize, Insets insets)
    : texture_(std::move(texture)), imageSize_(imageSize) {
    // Rounded down to whole units: a side of 50 gives an inset of 16.
    const auto orThird = [](double inset, double side) { return inset > 0 ? inset : std::floor(side / 3); };
    insets_ = {orThird(insets.left, imageSize.width), orThird(insets.right, imageSize.width),
               orThird(insets.top, imageSize.height), orThird(insets.bottom, imageSize.height)};
}

std::array<NineSlice::Slice, 9> NineSlice::slices() const {
    const auto piece = [this](const Rect& whole, std::size_t index) {
        const auto xs = cuts(whole.left, whole.width, insets_.left, insets_.right);
        const auto ys = cuts(whole.top, whole.height, insets_.top, insets_.bottom);
        // Index 5 is column 2 of row 1, the right edge.
        const std::size_t column = index % 3, row = index / 3;
        return Rect{xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]};
    };
    std::array<Slice, 9> all;
    for (std::size_t i = 0; i < all.size(); ++i)
        all[i] = {piece({0, 0, imageSize_.width, imageSize_.height}, i), piece(box(), i)};
    return all;
}

void NineSlice::paint(DrawList& list, const Pen& pen) const {
    for (const auto& [source, area] : slices()) {
        if (area.width > 0 && area.height > 0) list.image(pen, area, texture_, source);
    }
}

void TuiPanel::setSize(double width, double height) {
    TuiNode::setSize(width, height);
    shape_.width = width;
    shape_.height = height;
}

void TuiPanel::tui_updateReference() {
    // A plain rectangle ignores the layout's anchor and takes (0, 1) after the flip.
    const Point anchor = tui_type == TuiType::rect ? Point{} : tui_anchor;
    shape_.setAnchor(anchor.x, 1 - anchor.y);
}

}  // namespace bw
