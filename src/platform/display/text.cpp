#include "platform/display/text.h"

#include "platform/display/draw_list.h"
#include "platform/sdl/fonts.h"

#include <algorithm>
#include <cmath>

namespace bw {
namespace {

/// In ems. Capitals and Chinese characters both have their middle this far above the baseline, which is
/// put on the middle of the line.
constexpr double kLineHeight = 1.25, kMiddle = 0.36;

/// How a text's glyphs get from the atlas to the screen.
struct Raster {
    double scale;  ///< Atlas pixels to a unit of the text.
    bool exact;    ///< Those are the screen's own pixels.
};

/// An upright text at a round zoom is drawn pixel for pixel. Any other is most likely in the middle of a
/// tween, and is shrunk from the next of a few sizes, so that the frames share their glyphs.
Raster chooseRaster(const Transform& t, double pixelScale, double size) {
    constexpr double kRoundZoom = 0.05, kSizesPerDoubling = 2, kNothing = 1e-6;
    const double zoom = std::max(std::hypot(t.a, t.b), std::hypot(t.c, t.d)) / pixelScale;
    const double largest = GlyphAtlas::kLargestEm / size;
    const bool upright = t.a > 0 && std::abs(t.a - t.d) + std::abs(t.b) + std::abs(t.c) < kNothing;
    if (upright && std::abs(std::remainder(zoom, kRoundZoom)) < kNothing && t.a <= largest)
        return {t.a, true};
    const double step = std::ceil(std::log2(zoom) * kSizesPerDoubling - kNothing);
    return {std::min(pixelScale * std::exp2(step / kSizesPerDoubling), largest), false};
}

/// An outline thinner than a pixel is still drawn.
int copyOffset(double pixels) {
    if (pixels == 0) return 0;
    const double distance = std::clamp<double>(std::round(std::abs(pixels)), 1, GlyphAtlas::kFarthestCopy);
    return static_cast<int>(std::copysign(distance, pixels));
}

/// The pen draws in atlas pixels from the start of the line's baseline.
void drawLine(DrawList& list, Pen pen, bool exact, GlyphAtlas& atlas, const GlyphAtlas::Look& look,
              const TextLine& line, double em) {
    if (exact) pen.transform = {.tx = snapToPixel(pen.transform.tx), .ty = snapToPixel(pen.transform.ty)};
    for (const auto& character : line.characters) {
        double x = character.x * em;
        int phase = 0;
        if (exact) {
            const double steps = std::round(x * GlyphAtlas::kPhases);
            x = std::floor(steps / GlyphAtlas::kPhases);
            phase = static_cast<int>(steps - x * GlyphAtlas::kPhases);
        }
        const auto& glyph = atlas.glyph(look, character.code, phase);
        const Rect area{x + glyph.offset.x, glyph.offset.y, glyph.source.width, glyph.source.height};
        list.image(pen, area, glyph.page, glyph.source);
    }
}

}  // namespace

Text::Text(Fonts& fonts, std::string text, const TextStyle& style)
    : fonts_(fonts), text_(std::move(text)), style_(style) {}

void Text::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    layout_.reset();
}

void Text::setStyle(const TextStyle& style) {
    style_ = style;
    layout_.reset();
}

const TextLayout& Text::layout() const {
    if (!layout_) layout_ = layOutText(fonts_, text_, style_.size > 0 ? style_.width / style_.size : 0);
    return *layout_;
}

std::vector<std::string> Text::lines() const {
    std::vector<std::string> texts;
    for (const TextLine& line : layout().lines)
        texts.push_back(text_.substr(line.begin, line.end - line.begin));
    return texts;
}

Size Text::textSize() const {
    return {layout().width * style_.size,
            static_cast<double>(layout().lines.size()) * kLineHeight * style_.size};
}

Rect Text::box() const {
    const double width = style_.width > 0 ? style_.width : textSize().width;
    const double height = style_.height > 0 ? style_.height : textSize().height;
    return {-anchorX * width, -anchorY * height, width, height};
}

Point Text::lineOrigin(std::size_t line) const {
    const Rect area = box();
    const double share = style_.align == Align::left ? 0 : style_.align == Align::center ? 0.5 : 1;
    return {area.left + (area.width - layout().lines[line].width * style_.size) * share,
            area.top + ((static_cast<double>(line) + 0.5) * kLineHeight + kMiddle) * style_.size};
}

std::vector<Rect> Text::lineBounds() const {
    std::vector<Rect> lines;
    if (text_.empty()) return lines;
    const Rect area = box();
    const double share = style_.align == Align::left ? 0 : style_.align == Align::center ? 0.5 : 1;
    for (std::size_t i = 0; i < layout().lines.size(); ++i) {
        const double width = layout().lines[i].width * style_.size;
        if (width <= 0) continue;
        const double top =
            area.top + (static_cast<double>(i) * kLineHeight + (kLineHeight - 1) / 2) * style_.size;
        lines.push_back({area.left + (area.width - width) * share, top, width, style_.size});
    }
    return lines;
}

Point Text::endOfText() const {
    const auto& all = layout().lines;
    return lineOrigin(all.size() - 1) + Point{all.back().width, -kMiddle} * style_.size;
}

void Text::paint(DrawList& list, const Pen& pen) const {
    if (text_.empty() || style_.size <= 0 || !pen.transform.inverse()) return;
    const Raster raster = chooseRaster(pen.transform, list.pixelScale(), style_.size);
    const double em = style_.size * raster.scale;
    if (!(em >= 1)) return;

    const auto drawLines = [&](const GlyphAtlas::Look& look, Color shade) {
        for (std::size_t i = 0; i < layout().lines.size(); ++i) {
            const Transform toLine = Transform::of(lineOrigin(i), 1 / raster.scale, 1 / raster.scale, 0);
            const Pen linePen{pen.transform * toLine, pen.tint * shade, pen.blend};
            drawLine(list, linePen, raster.exact, fonts_.atlas, look, layout().lines[i], em);
        }
    };
    const GlyphAtlas::Look plain{static_cast<int>(std::lround(em * 4))};
    if (!copyOffsets.empty()) {
        GlyphAtlas::Look copies = plain;
        for (const Point offset : copyOffsets) {
            copies.copies.emplace_back(copyOffset(offset.x * raster.scale),
                                       copyOffset(offset.y * raster.scale));
        }
        drawLines(copies, copyColor);
    }
    drawLines(plain, color);
}

}  // namespace bw
