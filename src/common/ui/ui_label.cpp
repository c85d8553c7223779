/*
 * Shows text and fills placeholders in it. Both work through show, which each kind of label
 * supplies, while template_ keeps the unfilled text so that a label can be filled again and again.
 * The system-font label also draws its outline as offset copies of the text.
 */
#include "common/ui/ui_label.h"

#include "platform/platform.h"

namespace bw {
namespace {

/// In pixels of the screen: a ring, and below it a shadow.
constexpr Point kStroke[] = {{-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0},  {1, 1}, {0, 1},
                             {-1, 1}, {-1, 2},  {0, 2},  {1, 2},  {-1, 3}, {0, 3}, {1, 3}};

/// The air above the first line and below the last, in ems, which a box need not hold.
constexpr double kLeading = 0.25;

}  // namespace

void Label::setText(const Value& text, double wrapWidth) {
    // The width is set first, so that the new text is laid out with it.
    setWrapWidth(wrapWidth);
    setText(text);
}

bool Label::exceedsBox(Size taken) const {
    // The small tolerance keeps rounding errors from counting as overflow.
    const auto exceeds = [](double length, double limit) { return limit > 0 && length > limit + 1e-6; };
    return exceeds(taken.width, tui_content_width) || exceeds(taken.height, tui_content_height);
}

std::string Label::fill(const TextParams& params) {
    // Taken before the first filling, because show replaces the text and its placeholders with it.
    if (!template_) template_ = getText();
    show(fillPlaceholders(*template_, params));
    return getText();
}

OutlinedLabel::OutlinedLabel(Platform& platform, const LabelParams& params)
    : text_(add<Text>(platform.fonts, params.text.empty() ? " " : params.text,
                      TextStyle{.size = params.fontsize,
                                .width = params.boxsize.width,
                                .height = params.wrap ? params.boxsize.height : 0,
                                .align = params.halign})) {
    tui_type = TuiType::label;
    setSize(params.boxsize.width, params.boxsize.height);
    // The template keeps an empty text empty, although a space is shown for it.
    template_ = params.text;
    text_.color = params.color;
    if (!params.stroke) return;
    // The offsets are in pixels and the text in content units: at a scale of 0.5, the lowest copy
    // lies 1.5 units down.
    for (const Point offset : kStroke) text_.copyOffsets.push_back(offset * platform.screenScale());
}

bool OutlinedLabel::overflows() const {
    const Size taken = text_.textSize();
    // At size 20, 5 units come off the height, so text 44 high fits a box of 40.
    return exceedsBox({taken.width, taken.height - kLeading * text_.style().size});
}

void OutlinedLabel::localise(const std::string& text) {
    // Later fillings must start from the translated text, not from the layout's.
    template_ = text;
    show(text);
}

void OutlinedLabel::clear() {
    clearStroke();
    show("");
}

}  // namespace bw
