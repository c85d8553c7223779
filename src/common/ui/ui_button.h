/// A layout's button. It sinks under the finger, clicks on release, and ignores a second tap that comes too
/// soon after the first.
#pragma once

#include "common/ui/tui_node.h"
#include "platform/display/button.h"

namespace bw {

struct Core;

class TuiButton final : public TuiNode {
public:
    static constexpr Millis kGuard = 200ms;
    static constexpr double kSink = 2;

    TuiButton(Core& core, const std::string& defaultFile, const std::string& overFile, TuiListener listener);

    /// Does not change the look.
    void setEnabled(bool enabled);
    bool getEnabled() const { return enabled_; }
    void setEnabledBack() { setEnabled(lastEnabled_); }

    /// For a button that comes and goes with the game's state: its image dims, and pops back in.
    void setEnabledAni(bool enabled);

    /// Whether a press would count, whichever of the two ways switched it last.
    bool acceptsTouches() const { return button_.isEnabled(); }

    /// From then on the button reports every event as it comes: no guard, click or sinking.
    void changeButtonImage(const std::string& defaultFile, const std::string& overFile = {});

    Button& pushButton() { return button_; }

private:
    void showImages(const std::string& defaultFile, const std::string& overFile);
    bool passesGuard(const TouchEvent& event);
    void sink(bool down);

    Core& core_;
    Button& button_;
    bool enabled_ = true, lastEnabled_ = true;
    bool guarded_ = true;
    bool sunk_ = false;
    std::optional<Millis> lastTapTime_;
    Ticket pop_;
};

}  // namespace bw
