#include "state/toasts.h"

#include "common/core/text_format.h"
#include "common/ui/toolkit.h"

#include <algorithm>
#include <cmath>

namespace bw {
namespace {

constexpr Millis kSlide = 200ms;
constexpr Millis kHold = 2000ms;
constexpr double kRowHeight = 20;
constexpr std::size_t kRows = 4;
constexpr double kRise = 20;
constexpr Size kMargin{8, 3};

}  // namespace

TuiNode& Toasts::build(std::string_view layoutFile) {
    Stage& stage = toolkit_.platform.stage;
    TuiNode& toast = stage.overlays().add(toolkit_.mgr_tui.loadtui(layoutFile));
    toast.x = (stage.size().width - toast.tui_content_width) / 2;
    return toast;
}

void Toasts::write(TuiNode& toast, std::string_view textKey, const std::string& words) {
    auto& caption = toast.nodeAs<OutlinedLabel>("lblCaption", "label");
    caption.setText(words);

    // The plate hugs the text, in whole pixels of the art on either side of the middle.
    const Size text = caption.textObject().textSize();
    toast.node("pnlBG").setSize(2 * std::ceil(text.width / 2 + kMargin.width),
                                2 * std::ceil(text.height / 2 + kMargin.height));
    shown.emit(textKey);
}

void Toasts::keepClearOf(Node& node) {
    std::erase_if(clearOf_, [](const Ref<Node>& earlier) { return !earlier; });
    clearOf_.emplace_back(node);
}

double Toasts::firstRow() {
    // A dialog's title may reach up to the hero's bars, which lie dimmed beneath it: the toasts then come
    // down from the very top.
    if (toolkit_.mgr_popup.popupCount() > 0) return 0;
    double below = 0;
    for (const Ref<Node>& kept : clearOf_) {
        if (kept && kept->isShown()) below = std::max(below, kept->contentBounds().bottom());
    }
    return std::ceil(below);
}

std::string Toasts::wordsOf(std::string_view textKey, const TextParams& params) const {
    // A plate that hugs its words centres them: a unit that leads them brings no blank of its own.
    return sptools::trimBlanks(toolkit_.mgr_lang.getString(textKey, params));
}

void Toasts::showAtTop(std::string_view textKey, const TextParams& params) {
    std::string words = wordsOf(textKey, params);
    std::erase_if(atTop_, [](const AtTop& earlier) { return !earlier.toast; });
    // Two spoils that find the bag full, or a button tapped again, would stack the same plate twice: the
    // one that is there says it already.
    if (std::ranges::any_of(atTop_, [&](const AtTop& earlier) { return earlier.words == words; })) {
        shown.emit(textKey);
        return;
    }
    TuiNode& toast = build("obj_tip.tui");
    write(toast, textKey, words);
    atTop_.push_back({Ref<Node>(toast), std::move(words)});
    // Each takes the row after those still there, counted from below what is kept clear.
    const double top = firstRow();
    const double row = top + kRowHeight * static_cast<double>(atTop_.size() % kRows);
    toast.scope += toolkit_.transitionSP.to(toast,
                                            {{.time = 0ms, .y = top, .alpha = 0},
                                             {.time = kSlide, .y = row, .alpha = 1},
                                             {.time = kHold},
                                             {.time = kSlide, .y = top, .alpha = 0}},
                                            [&toast] { toast.removeSelf(); });
}

void Toasts::showCentred(std::string_view textKey, const TextParams& params) {
    if (!tip2Tui_) tip2Tui_ = build("obj_tip2.tui");
    TuiNode& toast = *tip2Tui_;
    write(toast, textKey, wordsOf(textKey, params));

    toast.y = (toolkit_.platform.stage.size().height - toast.tui_content_height) / 2.5;
    tip2Trans_ = toolkit_.transitionSP.to(toast,
                                          {{.time = 0ms, .alpha = 0},
                                           {.time = kSlide, .alpha = 1},
                                           {.time = kHold},
                                           {.time = kSlide, .y = toast.y - kRise, .alpha = 0}},
                                          [&toast] { toast.removeSelf(); });
}

}  // namespace bw
