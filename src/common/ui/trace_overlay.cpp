/*
 * Writes debugging text into a label over the game, whose layout is loaded when the first text
 * arrives.
 */
#include "common/ui/trace_overlay.h"

#include "common/ui/toolkit.h"

namespace bw {
namespace {

constexpr int kTracedLines = 10;
constexpr std::size_t kFixedLines = 12;

}  // namespace

void TraceOverlay::trace(std::string_view text) {
    if (!toolkit_.DEBUG_SWITCH) return;
    Label& log = label();
    if (lines_ == kTracedLines) {
        log.setText("");
        lines_ = 0;
    }
    log.setText(log.getText() + "\n" + std::string(text));
    ++lines_;
}

void TraceOverlay::traceline(const TextParams& values) {
    if (!toolkit_.DEBUG_SWITCH) return;
    std::string text;
    // A missing or empty value still gives a blank line, so each value keeps its row from call to
    // call.
    for (std::size_t i = 0; i < kFixedLines; ++i)
        text += (i < values.size() && values[i] ? values[i]->text() : "") + "\n";
    label().setText(text);
}

Label& TraceOverlay::label() {
    if (!layout_) layout_ = toolkit_.platform.stage.overlays().add(toolkit_.mgr_tui.loadtui("frame_log.tui"));
    // Overlays added since the last call could otherwise cover the text.
    layout_->toFront();
    return layout_->label("lblLog");
}

}  // namespace bw
