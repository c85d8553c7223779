/// Shows a value out of a maximum on a layout node, which gives the look: "sprBar", an image centred on
/// x = 0 of its parent, and optionally "lblCaption", whose {1} and {2} are the two numbers.
#pragma once

#include "common/ui/ui_label.h"

namespace bw {

/// It must not outlive the node.
class ProgressBar {
public:
    explicit ProgressBar(TuiNode& node);

    void setProgress(double current, double max);

    double current() const { return current_; }  ///< Within 0 and `max`.
    double max() const { return max_; }
    TuiNode& node() const { return *node_; }

private:
    TuiNode* node_;
    TuiNode* bar_;
    Label* caption_;
    double current_ = 0, max_ = 0;
};

}  // namespace bw
