/// A simple label, placed within bounds rather than by a layout.
#pragma once

#include "platform/display/text.h"

namespace bw {

struct Core;

struct BoundsLabelOptions {
    Rect bounds;
    std::string text;
    double size = 20;
    Color textColor;
    Align align = Align::center;
    bool multiline = false;  ///< Wrapped within the bounds, and aligned left.
    bool shadow = false;     ///< An outline of one unit.
    Color shadowColor;
};

/// The text hangs from the top of its bounds.
class BoundsLabel final : public Group {
public:
    BoundsLabel(Core& core, const BoundsLabelOptions& options);

    void setText(std::string text) { obj_.setText(std::move(text)); }
    const std::string& getText() const { return obj_.text(); }
    void setTextColor(Color color) { obj_.color = color; }
    void updateAlign();

private:
    Rect bounds_;
    Text& obj_;
};

}  // namespace bw
