#include "common/ui/pop_input.h"

#include "common/core/sptools.h"
#include "common/ui/toolkit.h"
#include "common/ui/ui_text.h"

namespace bw {
namespace {

constexpr Color kLightText = Color::fromBytes(251, 250, 240);

}  // namespace

InputPopup::InputPopup(Toolkit& toolkit, Params params)
    : Popup(toolkit, "pop_input.tui"), params_(std::move(params)) {
    label("lblTitle").setText(params_.title);
    label("lblMsg").setText(params_.msg);

    // Outside the view, as a phone's own field would be: the effects do not move it.
    const TuiNode& place = node("layerField");
    const Point foot = place.localToContent();
    const Rect bounds{foot.x, foot.y - place.tui_content_height, place.tui_content_width,
                      place.tui_content_height};
    // Dark on the simulator's grey frame; light in a phone's field, which is dark.
    const bool simulated = sptools::isSimulator(toolkit.platform.device);
    field_ = &add(newText(toolkit, {.bounds = bounds,
                                    .size = 16,
                                    .textColor = simulated ? Color::fromBytes(55, 35, 5) : kLightText,
                                    .align = Align::left,
                                    .focusKeyboard = true}));

    onRelease("btn_ok", [this] { answer(true); });
    onRelease("btn_cancel", [this] { answer(false); });
}

void InputPopup::answer(bool ok) {
    hide(Effect::fade, 10ms);
    if (!isLeaving()) return;  // another popup is closing; the field stays, for another try

    const auto accept = [this, text = field_->getText()] {
        params_.onOk ? params_.onOk(text) : toolkit().log.debug(text);
    };
    outcome_ = ok ? accept : params_.onCancle;
    field_->removeSelf();
}

void InputPopup::didExitScene() {
    if (outcome_) outcome_();
}

}  // namespace bw
