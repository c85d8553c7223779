/*
 * Clamps the value, then scales the bar and shifts it so that its left end stays put.
 */
#include "common/ui/ui_progressbar.h"

#include <algorithm>

namespace bw {

ProgressBar::ProgressBar(TuiNode& node)
    : node_(&node), bar_(&node.node("sprBar")),
      caption_(node.tui_all("lblCaption") ? &node.label("lblCaption") : nullptr) {}

void ProgressBar::setProgress(double current, double max) {
    // A maximum of 0 or less gives 0, which hides the bar and avoids the division below.
    current_ = std::max(0.0, std::min(max, current));
    max_ = max;
    bar_->isVisible = current_ > 0;
    if (current_ > 0) {
        bar_->xScale = current_ / max_;
        // Scaling works about the centre: a bar 100 wide at a quarter moves to -37.5, so its left
        // end stays at -50.
        bar_->x = bar_->tui_content_width * (bar_->xScale - 1) / 2;
    }
    if (caption_) caption_->setTextParams(current_, max_);
}

}  // namespace bw
