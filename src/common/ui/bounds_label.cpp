/*
 * Places a text at the top of a rectangle, and ties its horizontal anchor to its alignment.
 */
#include "common/ui/bounds_label.h"

#include "common/core/core.h"

namespace bw {
namespace {

TextStyle styleOf(const BoundsLabelOptions& options) {
    // Without `multiline` the style gets no width or height from the bounds.
    if (!options.multiline) return {.size = options.size, .align = options.align};
    return {options.size, options.bounds.width, options.bounds.height, Align::left};
}

}  // namespace

BoundsLabel::BoundsLabel(Core& core, const BoundsLabelOptions& options)
    : bounds_(options.bounds), obj_(add<Text>(core.platform.fonts, options.text, styleOf(options))) {
    if (core.cfg.debuglabel) add<Rectangle>(bounds_, kClear).strokeWidth = 1;
    obj_.color = options.textColor;
    obj_.copyColor = options.shadowColor;
    // One copy of the text for each of the eight directions makes the outline.
    if (options.shadow)
        obj_.copyOffsets = {{-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}};
    obj_.anchorY = 0;
    obj_.y = bounds_.top;
    updateAlign();
}

void BoundsLabel::updateAlign() {
    const Align align = obj_.style().align;
    obj_.anchorX = align == Align::left ? 0 : align == Align::right ? 1 : 0.5;
    // With bounds from 10 to 110, the text is pinned at 10, 60 or 110 for left, centre and right.
    obj_.x = bounds_.left + bounds_.width * obj_.anchorX;
}

}  // namespace bw
