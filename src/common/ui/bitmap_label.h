/// A label drawn from a bitmap font, with the anchor point of its text on its position.
#pragma once

#include "common/ui/bitmap_font.h"
#include "common/ui/ui_label.h"

namespace bw {

class Log;

class BitmapLabel final : public Label {
public:
    /// The anchor's x is also the alignment: 0 left, 1 right, anything else the centre.
    BitmapLabel(Log& log, std::shared_ptr<const BitmapFont> font, std::string text, Point anchor);

    const std::string& getText() const override { return text_; }
    bool overflows() const override { return exceedsBox(size_); }
    void tui_updateReference() override;

    /// One image for each character that is drawn.
    const Group& glyphs() const { return glyphs_; }

private:
    void show(std::string text) override;
    void setWrapWidth(double width) override { wrapWidth_ = width; }

    Log& log_;
    std::shared_ptr<const BitmapFont> font_;
    Group& glyphs_ = add<Group>();
    std::string text_;
    double wrapWidth_ = 0;
    Size size_;
};

}  // namespace bw
