/*
 * Asks how the player wants to play and carries the answer out through the closing of the dialog:
 * whichever button is released, one method hides it and passes on the choice, or an empty value
 * for the close button.
 */
#include "common/core/sptools.h"
#include "state/define_screen.h"
#include "town/front/login_choice.h"
#include "town/front/screens.h"

namespace bw {
namespace {

/// Asks whether to play as a guest or with the saves of the game network.
class LoginDialog final : public DlgScene {
public:
    explicit LoginDialog(Context& ctx)
        : DlgScene(ctx, sptools::isAndroid(ctx.platform.device) ? "pop_login_android.tui" : "pop_login.tui") {
        onRelease("btnClose", [this] { choose("btnClose", {}); });
        onRelease("btnGuest", [this] { choose("btnGuest", LoginChoice::guest); });
        onRelease("btnGC", [this] {
            this->ctx().platform.alerts.setActivityIndicator(true);
            choose("btnGC", LoginChoice::gameNetwork);
        });
    }

private:
    void choose(std::string_view id, std::any choice) {
        // Disabled before the 300 ms slide, so a second release of the same button cannot hide the
        // dialog again.
        button(id).setEnabled(false);
        hide(Effect::fromTop, 300ms, std::move(choice));
    }
};

}  // namespace

void define_pop_login(Context& ctx) {
    defineScreen<LoginDialog>(ctx, "pop_login");
}

}  // namespace bw
