/// The push button: two images, and a press that ends in a release only if it ends on the button.
#pragma once

#include "platform/display/shapes.h"
#include "platform/display/stage.h"

namespace bw {

/// It uses `onTouch` and `onTap` itself. Enabled or not, it lets no touch through to what lies behind.
class Button : public Shape {
public:
    Button(Stage& stage, TexturePtr normal, TexturePtr pressed = {});

    /// A press: began, any moves, and then ended, or cancelled when the finger lifts elsewhere.
    std::function<void(const TouchEvent&)> onEvent;

    /// The press is over without a last event: another node took the touch, or the button was disabled,
    /// hidden or covered under the finger. This is where an owner undoes its own pressed look.
    std::function<void()> onInterrupted;

    /// Takes the size of the normal image, which also stands in for a missing pressed one.
    void setImages(TexturePtr normal, TexturePtr pressed = {});

    /// Does not change the look.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

    /// Whether a finger is holding it down and is still on it.
    bool isPressed() const { return held_ && inside_; }

protected:
    void paint(DrawList& list, const Pen& pen) const override;
    void onFocusLost() override { interrupt(); }
    void onSilenced() override { held_ = false; }

private:
    void press(const TouchEvent& event);
    void follow(TouchEvent event);
    void interrupt();
    void tell(const TouchEvent& event) const;
    const Node* frontmost() const;

    Stage& stage_;
    TexturePtr normal_, pressed_;
    bool enabled_ = true;
    bool held_ = false;
    bool inside_ = false;
    const Node* frontAtPress_ = nullptr;  ///< Only ever compared.
};

}  // namespace bw
