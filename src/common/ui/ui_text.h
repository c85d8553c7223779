/// A field for typing text: the device's own on a phone, and in the simulator a label with a keyboard that
/// the game draws.
#pragma once

#include "platform/device/device.h"
#include "platform/device/text_field.h"

namespace bw {

class SimKeyboard;
struct Core;

struct InputFieldOptions {
    Rect bounds;
    std::optional<double> size;
    Color textColor;
    Align align = Align::center;
    bool focusKeyboard = false;

    // These count only on a phone.
    std::string text;
    std::function<void(const InputEvent&)> onInputEvent;
    bool isMultiLine = false;
    std::string inputType = "default";
    bool isSecure = false;
    std::optional<bool>
        hasBackground;  ///< Else Apple's systems after the fourth draw one, and others as they do.
};

class InputField : public Group {
public:
    virtual void setText(std::string text) = 0;
    virtual std::string getText() const = 0;
    virtual void setTextColor(Color color) = 0;

    /// On a phone every call takes the focus, whatever the flag.
    virtual void setFocus(bool focused) = 0;

    /// On a phone the centre of the field; in the simulator its offset from its bounds.
    virtual void setPos(Point to) { setPosition(to); }
    virtual Point getPos() const { return position(); }

    /// The simulator's keyboard that writes into it; none on a phone.
    virtual SimKeyboard* kb() { return nullptr; }
};

std::unique_ptr<InputField> newText(Core& core, const InputFieldOptions& options);

/// What a phone's own field is made with. `screenScale` is in content units to a pixel.
TextFieldOptions nativeFieldOptions(const Device& device, double screenScale,
                                    const InputFieldOptions& options);

}  // namespace bw
