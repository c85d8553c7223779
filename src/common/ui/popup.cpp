/*
 * Loads a popup's layout into its view, and passes the closing on to the toolkit's popup manager.
 */
#include "common/ui/popup.h"

#include "common/ui/toolkit.h"

namespace bw {

Popup::Popup(Toolkit& toolkit, std::string_view layoutFile) : Popup(toolkit) {
    loadLayout(view, layoutFile);
}

void Popup::hide(Effect effect, Millis time, std::any params) {
    toolkit().mgr_popup.hide(*this, {.effect = effect, .time = time, .params = std::move(params)});
}

}  // namespace bw
