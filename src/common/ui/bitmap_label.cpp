/*
 * Turns the pieces that the font lays out into images, and shifts their group so that the anchor
 * point falls on the label's position.
 */
#include "common/ui/bitmap_label.h"

#include "common/core/log.h"
#include "platform/display/shapes.h"

#include <fmt/core.h>

namespace bw {

BitmapLabel::BitmapLabel(Log& log, std::shared_ptr<const BitmapFont> font, std::string text, Point anchor)
    : log_(log), font_(std::move(font)) {
    tui_type = TuiType::labelbmf;
    // Must precede `show`, which takes the alignment and the shift from it.
    tui_anchor = anchor;
    show(std::move(text));
}

void BitmapLabel::tui_updateReference() {
    // The block is centred on the origin, so at a width of 100 an anchor x of 0 shifts it by 50,
    // and 1 by -50.
    glyphs_.setPosition({(0.5 - tui_anchor.x) * size_.width, (tui_anchor.y - 0.5) * size_.height});
}

void BitmapLabel::show(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    const Align align = tui_anchor.x == 0 ? Align::left : tui_anchor.x == 1 ? Align::right : Align::center;
    const BitmapFont::Block block = font_->layOut(text_, wrapWidth_, align);

    glyphs_.removeChildren();
    for (const auto& [source, area] : block.pieces)
        glyphs_.add<Image>(font_->page(), source).setPosition(area.centre());
    size_ = block.size;
    tui_updateReference();

    // A placeholder is about to be filled, so its braces are no fault.
    for (const char code : block.missing) {
        if (code != '{' && code != '}')
            log_.print(fmt::format("no character '{}' in the font {}", code, font_->name()));
    }
}

}  // namespace bw
