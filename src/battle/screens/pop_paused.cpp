/*
 * Registers the pause popup, whose text blinks until the player continues; once it is closed, the
 * battle resumes if no other popup holds it.
 */
#include "battle/screens/screens.h"
#include "state/define_screen.h"

namespace bw {
namespace {

constexpr Millis kBlinkStep = 100ms, kBlinkHold = 500ms;
constexpr double kBlinkSwell = 1.1;

/// The battle stands still beneath it until it is closed.
class PausedDialog final : public DlgScene {
public:
    explicit PausedDialog(Context& ctx) : DlgScene(ctx, "pop_paused.tui") {
        TuiNode& blinking = node("lblText");
        blinking.alpha = 1;
        // One round takes 700 ms: 100 to vanish, 100 to return swollen, then 500 without change.
        animateForever(blinking,
                       {{.time = kBlinkStep, .xScale = 1, .yScale = 1, .alpha = 0},
                        {.time = kBlinkStep, .xScale = kBlinkSwell, .yScale = kBlinkSwell, .alpha = 1},
                        {.time = kBlinkHold}});
        onRelease("btnContinue", [this] { hide(Effect::fade, 300ms); });
    }
};

}  // namespace

void define_pop_paused(Context& ctx) {
    defineScreen<PausedDialog>(ctx, "pop_paused");
}

}  // namespace bw
