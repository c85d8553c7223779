/*
 * Wraps a push button so that its events take one path: while guarded_ holds, passesGuard filters
 * them, moves the node and plays the click, and what passes goes to the listener together with
 * this button. An interrupted press raises the node without a click. setEnabled and setEnabledAni
 * both switch the inner button, but only setEnabled records the state that getEnabled and
 * setEnabledBack use.
 */
#include "common/ui/ui_button.h"

#include "common/core/core.h"

namespace bw {

TuiButton::TuiButton(Core& core, const std::string& defaultFile, const std::string& overFile,
                     TuiListener listener)
    : core_(core), button_(add<Button>(core.platform.stage, nullptr)) {
    showImages(defaultFile, overFile);
    button_.onInterrupted = [this] { sink(false); };
    button_.onEvent = [this, listener = std::move(listener)](const TouchEvent& event) {
        if ((!guarded_ || passesGuard(event)) && listener) listener({event, *this});
    };
}

void TuiButton::setEnabled(bool enabled) {
    // One earlier state is kept, so after true, false, false, setEnabledBack gives false.
    lastEnabled_ = std::exchange(enabled_, enabled);
    button_.setEnabled(enabled);
}

void TuiButton::setEnabledAni(bool enabled) {
    button_.setEnabled(enabled);
    if (!enabled) {
        // A pop still running would go on changing the scale and alpha of the dimmed image.
        pop_.cancel();
        button_.setScale(1);
        button_.alpha = 0.5;
    } else if (button_.alpha != 1 && !pop_.active()) {
        pop_ = scope.keep(
            core_.transitionSP.to(button_, {{.time = 100ms, .xScale = 0.8, .yScale = 0.8},
                                            {.time = 200ms, .xScale = 1.2, .yScale = 1.2, .alpha = 1},
                                            {.time = 100ms, .xScale = 1, .yScale = 1}}));
    }
}

void TuiButton::changeButtonImage(const std::string& defaultFile, const std::string& overFile) {
    showImages(defaultFile, overFile);
    // Raise the node while the guard is still on: once it is off, events no longer reach sink.
    sink(false);
    guarded_ = false;
}

void TuiButton::showImages(const std::string& defaultFile, const std::string& overFile) {
    const MgrRes& res = core_.mgr_res;
    const bool hasOver = !overFile.empty() && res.exists(overFile);
    button_.setImages(res.requireTexture(defaultFile), hasOver ? res.requireTexture(overFile) : nullptr);
}

bool TuiButton::passesGuard(const TouchEvent& event) {
    if (event.phase == TouchPhase::moved) return true;
    // After a release at 1000 ms, presses and releases are dropped until 1200 ms, before they can
    // sink the node or click.
    if (lastTapTime_ && !reached(event.time, *lastTapTime_ + kGuard)) return false;
    sink(event.phase == TouchPhase::began);
    if (!sunk_) {
        core_.mgr_audio.playSound("click");
        lastTapTime_ = event.time;
    }
    return true;
}

void TuiButton::sink(bool down) {
    // The position is worked out from orgY, not from the present y, so repeated presses cannot
    // make the button drift.
    if (std::exchange(sunk_, down) != down) y = orgY + (down ? kSink : 0);
}

}  // namespace bw
