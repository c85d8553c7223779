#include "state/toasts.h"

#include "common/core/text_format.h"
#include "common/ui/toolkit.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace bw {
namespace {

constexpr Millis kSlide = 200ms;
constexpr Millis kHold = 2000ms;
constexpr double kRowHeight = 20;
constexpr std::size_t kRows = 4;
/// The rows in the order that toasts take them: the first three below the top one, then the top one.
constexpr std::array<std::size_t, kRows> kRowOrder{1, 2, 3, 0};
constexpr std::string_view kAtTopLayout = "obj_tip.tui", kCentredLayout = "obj_tip2.tui";
/// The centred toast's place: the screen's height less its own, over this.
constexpr double kCentredShare = 2.5;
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

void Toasts::keepCentreFreeWhile(Node& node) {
    std::erase_if(centreFreeWhile_, [](const Ref<Node>& earlier) { return !earlier; });
    centreFreeWhile_.emplace_back(node);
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

std::size_t Toasts::freeRow(std::size_t counted) const {
    // The row is the count of toasts at the top, this one included. Those that came earlier may have gone
    // while later ones stay, and then the count names a row that one of these still holds.
    const auto taken = [this](std::size_t row) {
        return std::ranges::any_of(atTop_, [row](const AtTop& earlier) { return earlier.row == row; });
    };
    if (!taken(counted)) return counted;
    const auto* free = std::ranges::find_if_not(kRowOrder, taken);
    return free == kRowOrder.end() ? counted : *free;
}

double Toasts::rowAt(TuiNode& toast, double first, std::size_t row) {
    const bool centreFree = std::ranges::any_of(
        centreFreeWhile_, [](const Ref<Node>& screen) { return screen && screen->isShown(); });
    if (!centreFree) return first + kRowHeight * static_cast<double>(row);

    // A row is as high as the rows are apart, around the middle of the plate. On a short screen the
    // centred toast lies close below the panels at the top: a row that would reach into its place goes
    // below it, and the rows after it follow on from there.
    const double middle = toast.node("pnlBG").contentBounds().centre().y - toast.y;
    const CentredShape& centred = centredShape();
    const double centredMiddle = centredY(centred.height) + centred.plateMiddle;
    const double keepFrom = centredMiddle - centred.height / 2, keepTo = centredMiddle + centred.height / 2;
    double y = first;
    for (std::size_t counted = 0;;) {
        const double top = y + middle - kRowHeight / 2;
        if (top < keepTo && top + kRowHeight > keepFrom) {
            y = std::ceil(keepTo - middle + kRowHeight / 2);
            continue;
        }
        if (counted == row) return y;
        ++counted;
        y += kRowHeight;
    }
}

double Toasts::centredY(double height) const {
    return (toolkit_.platform.stage.size().height - height) / kCentredShare;
}

const Toasts::CentredShape& Toasts::centredShape() {
    // Where it lies is known before it ever shows, so that the toasts at the top keep out of its way.
    if (!centredShape_) {
        const std::unique_ptr<TuiNode> shape = toolkit_.mgr_tui.loadtui(kCentredLayout);
        centredShape_ = {shape->tui_content_height,
                         shape->node("pnlBG").contentBounds().centre().y - shape->y};
    }
    return *centredShape_;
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
    TuiNode& toast = build(kAtTopLayout);
    write(toast, textKey, words);
    const std::size_t row = freeRow((atTop_.size() + 1) % kRows);
    atTop_.push_back({Ref<Node>(toast), std::move(words), row});
    // Each takes the row after those still there, counted from below what is kept clear.
    const double top = firstRow();
    const double rest = rowAt(toast, top, row);
    toast.scope += toolkit_.transitionSP.to(toast,
                                            {{.time = 0ms, .y = top, .alpha = 0},
                                             {.time = kSlide, .y = rest, .alpha = 1},
                                             {.time = kHold},
                                             {.time = kSlide, .y = top, .alpha = 0}},
                                            [&toast] { toast.removeSelf(); });
}

void Toasts::showCentred(std::string_view textKey, const TextParams& params) {
    if (!tip2Tui_) tip2Tui_ = build(kCentredLayout);
    TuiNode& toast = *tip2Tui_;
    write(toast, textKey, wordsOf(textKey, params));

    toast.y = centredY(toast.tui_content_height);
    tip2Trans_ = toolkit_.transitionSP.to(toast,
                                          {{.time = 0ms, .alpha = 0},
                                           {.time = kSlide, .alpha = 1},
                                           {.time = kHold},
                                           {.time = kSlide, .y = toast.y - kRise, .alpha = 0}},
                                          [&toast] { toast.removeSelf(); });
}

}  // namespace bw
