/*
 * Throws short texts from a small pool for each colour, so that a flurry of hits does not build
 * new layouts. `throwLabel` takes the next label of the colour, sets its text and starts its
 * flight anew; `clear` empties the pools together with the children.
 */
#include "battle/world/floating_labels.h"

#include "common/ui/toolkit.h"

namespace bw {
namespace {

// Indexed by `LabelColor`, so the order must match the enum.
constexpr std::array kLayouts{"ui_label.tui", "ui_label_yellow.tui", "ui_label_blue.tui",
                              "ui_label_green.tui", "ui_label_red.tui"};

constexpr double kLeap = 50;

}  // namespace

FloatingLabels::Pooled& FloatingLabels::take(LabelColor color) {
    const auto index = static_cast<std::size_t>(color);
    Pool& pool = pools_[index];
    for (Pooled& label : pool.labels) {
        if (label.caption) continue;
        label.layout = &add(toolkit_.mgr_tui.loadtui(kLayouts[index]));
        label.layout->alpha = 0;
        label.caption = &label.layout->label("lblCaption");
    }
    // Hands out 0, 1, 2 and then 0 again: a fourth throw takes over the first label even if it is
    // still in flight.
    return pool.labels[std::exchange(pool.current, (pool.current + 1) % pool.labels.size())];
}

void FloatingLabels::throwLabel(LabelColor color, const std::string& text, Point from, int dir) {
    Pooled& label = take(color);
    label.caption->setText(text);
    label.layout->toFront();
    const double drift = toolkit_.platform.random.between(20, 30) * dir;
    label.flight = toolkit_.transitionSP.to(
        *label.layout, {{.time = 0ms, .x = from.x, .y = from.y, .xScale = 1, .yScale = 1, .alpha = 1},
                        {.time = 100ms},
                        {.time = 50ms, .xScale = 2, .yScale = 6},
                        {.time = 150ms, .x = from.x + drift, .y = from.y - kLeap, .xScale = 2, .yScale = 2},
                        {.time = 600ms, .y = from.y, .xScale = 1, .yScale = 1, .alpha = 0}});
}

void FloatingLabels::clear() {
    // The pools hold bare pointers to the children. Emptied, they make `take` load fresh layouts
    // instead of using removed ones.
    pools_ = {};
    removeChildren();
}

}  // namespace bw
