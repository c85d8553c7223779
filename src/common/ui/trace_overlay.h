/// Lines of text over the game, for whoever develops it.
#pragma once

#include "common/ui/ui_label.h"

namespace bw {

struct Toolkit;

/// Both do nothing while `DEBUG_SWITCH` is off.
class TraceOverlay {
public:
    explicit TraceOverlay(Toolkit& toolkit) : toolkit_(toolkit) {}

    /// Adds a line. The eleventh starts the text afresh.
    void trace(std::string_view text);

    /// Replaces the text by twelve lines.
    void traceline(const TextParams& values);

private:
    Label& label();

    Toolkit& toolkit_;
    Ref<TuiNode> layout_;
    int lines_ = 0;
};

}  // namespace bw
