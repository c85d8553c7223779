/// System-font text. It is measured in content units, the same on every screen, and drawn sharp at the
/// screen's own resolution.
#pragma once

#include "platform/display/node.h"
#include "platform/display/text_layout.h"

#include <string>
#include <vector>

namespace bw {

enum class Align { left, center, right };

struct TextStyle {
    double size = 8;    ///< The em, in content units.
    double width = 0;   ///< Lines break at this width; at 0 only where the text says so.
    double height = 0;  ///< Lines start at the top of a box this high; at 0 the box follows the text.
    Align align = Align::center;
};

class Text : public Node {
public:
    Text(Fonts& fonts, std::string text, const TextStyle& style = {});

    Color color;
    double anchorX = 0.5, anchorY = 0.5;  ///< The point of the box that lies on the node's position.

    /// The same rendered text drawn again underneath at each offset: an outline, a shadow.
    std::vector<Point> copyOffsets;
    Color copyColor = kBlack;

    const std::string& text() const { return text_; }
    void setText(std::string text);
    const TextStyle& style() const { return style_; }
    void setStyle(const TextStyle& style);

    /// The text as it is broken.
    std::vector<std::string> lines() const;

    /// What the lines take up, which may be less or more than the box.
    Size textSize() const;

    /// Where each line's letters lie, an em high, in the node's coordinates.
    std::vector<Rect> lineBounds() const;

    /// The middle of the place where one more character would go, in the node's coordinates.
    Point endOfText() const;

    std::optional<Rect> localBounds() const override { return box(); }

protected:
    void paint(DrawList& list, const Pen& pen) const override;

private:
    const TextLayout& layout() const;
    Rect box() const;

    /// The left end of a line's baseline.
    Point lineOrigin(std::size_t line) const;

    Fonts& fonts_;
    std::string text_;
    TextStyle style_;
    mutable std::optional<TextLayout> layout_;  ///< Made when first needed.
};

}  // namespace bw
