/*
 * Handles the look and the touches of a button built from images and an optional text. A touch
 * passes through safe_call to handle, which sets the look with showPressed and reports through
 * tell. A press normally takes the stage's focus; inside a drag parent only shared_.pressed
 * remembers it, which leaves the focus free.
 */
#include "common/ui/simple_button.h"

#include "common/core/core.h"
#include "common/core/sptools.h"
#include "platform/display/text.h"

namespace bw {

// addImage reads core_ and options_, so these must stay declared before the image pointers.
SimpleButton::SimpleButton(Core& core, SimpleButtons& shared, SimpleButtonOptions options)
    : core_(core), shared_(shared), options_(std::move(options)), normal_(addImage(options_.normal)),
      over_(addImage(options_.over)), disabled_(addImage(options_.disabled)) {
    if (!normal_) throw std::invalid_argument("a simple button needs an image");
    id = options_.id;
    setPosition(options_.at);
    if (options_.text) setText(*options_.text);
    isActive_ = options_.enabled;
    restoreDefault();
    onTouch = [this](const TouchEvent& event) {
        const auto handled =
            sptools::safe_call(core_.log, "ui.newButtonHandler", {}, [&] { return handle(event); });
        // In a drag parent the answer is always false, so that the touch goes on to what lies
        // around the button.
        return handled.value_or(false) && !inDragParent;
    };
}

Image* SimpleButton::addImage(const std::string& name) {
    if (name.empty()) return nullptr;
    auto& image = add<Image>(core_.mgr_res.requireTexture(name));
    if (options_.imageSize)
        image.width = options_.imageSize->width, image.height = options_.imageSize->height;
    return &image;
}

void SimpleButton::setText(std::string text) {
    if (text_) text_->removeSelf();
    text_ = &add<Text>(core_.platform.fonts, std::move(text),
                       TextStyle{options_.size, options_.textBox.width, options_.textBox.height});
    text_->color = textColor.value_or(options_.textColor);
    text_->y = options_.offset;
}

std::string SimpleButton::textContent() const {
    return text_ ? text_->text() : "";
}

void SimpleButton::setEnabled(bool enabled) {
    // So that a press under way keeps its look.
    if (enabled == isActive_) return;
    isActive_ = enabled;
    restoreDefault();
}

void SimpleButton::showPressed(bool pressed) {
    const Image* wanted = !isActive_ ? disabled_ : pressed ? over_ : normal_;
    for (Image* image : {normal_, over_, disabled_}) {
        // A state without an image falls back to the normal one, which the constructor insists on.
        if (image) image->isVisible = image == (wanted ? wanted : normal_);
    }
    // Where it has no image for its state, it fades or grows.
    alpha = !wanted && !isActive_ ? 0.5 : 1;
    setScale(!wanted && isActive_ ? 1.1 : 1);
}

bool SimpleButton::handle(const TouchEvent& event) {
    // A disabled button reports nothing, yet outside a drag parent its touch still counts as
    // handled.
    if (!isActive_) return true;
    Stage& stage = core_.platform.stage;
    if (event.phase == TouchPhase::began) {
        showPressed(true);
        const bool handled = tell(SimpleButtonEvent::Phase::press, options_.onPress, event);
        inDragParent ? shared_.btnPress.emit(*this) : stage.setFocus(*this);
        shared_.pressed = *this;
        return handled;
    }
    // Later phases count only for the button that took the press, so a touch that slides in from
    // elsewhere does nothing.
    if (inDragParent ? shared_.pressed.get() != this : !stage.hasFocus(*this)) return true;

    const bool within = contentBounds().contains(event.at);
    // Sliding off brings back the normal look, and sliding on again the pressed one. Any phase but
    // a move ends the pressed look.
    showPressed(within && event.phase == TouchPhase::moved);
    if (event.phase == TouchPhase::moved) return true;

    // Cleared before the listener runs, so that it no longer finds this button marked as pressed.
    shared_.pressed = {};
    if (!within || event.phase != TouchPhase::ended) return true;
    const bool handled = tell(SimpleButtonEvent::Phase::release, options_.onRelease, event);
    if (options_.onEvent) core_.mgr_audio.playSound("click");
    return handled;
}

bool SimpleButton::tell(SimpleButtonEvent::Phase phase, const TouchListener& plain, const TouchEvent& event) {
    // When onEvent is set, the plain listeners are not asked. With no listener at all the answer
    // is true.
    if (options_.onEvent) return options_.onEvent({id, isActive_, this, phase});
    return !plain || plain(event);
}

}  // namespace bw
