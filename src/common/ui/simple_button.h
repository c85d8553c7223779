/// A push button made in code from up to three images, for views that have no layout.
#pragma once

#include "platform/base/signal.h"
#include "platform/display/shapes.h"

namespace bw {

class SimpleButton;
class Text;
struct Core;

struct SimpleButtonEvent {
    enum class Phase { press, release };

    std::string id;
    bool isActive;
    SimpleButton* target;
    Phase phase;
};

struct SimpleButtonOptions {
    std::string id;
    Point at;
    std::string normal, over, disabled;  ///< Resource names; only the first is needed.
    std::optional<Size> imageSize;
    std::optional<std::string> text;
    double size = 20;
    Color textColor;
    double offset = 0;  ///< Of the text, downward.
    Size textBox;       ///< To wrap the text in.
    bool enabled = true;

    // Each answers whether the touch is handled. `onEvent` takes the place of the other two.
    TouchListener onPress, onRelease;
    std::function<bool(const SimpleButtonEvent&)> onEvent;
};

/// What all simple buttons share.
struct SimpleButtons {
    Ref<SimpleButton> pressed;       ///< The one pressed last, until its release.
    Signal<SimpleButton&> btnPress;  ///< One inside a drag parent was pressed.
};

class SimpleButton final : public Group {
public:
    SimpleButton(Core& core, SimpleButtons& shared, SimpleButtonOptions options);

    /// It lies in something that is dragged, and that must get its touches as well.
    bool inDragParent = false;

    /// For later texts, in place of the options' colour.
    std::optional<Color> textColor;

    bool isActive() const { return isActive_; }
    void setEnabled(bool enabled);
    void restoreDefault() { showPressed(false); }

    void setText(std::string text);
    std::string textContent() const;

private:
    Image* addImage(const std::string& name);
    void showPressed(bool pressed);
    bool handle(const TouchEvent& event);
    bool tell(SimpleButtonEvent::Phase phase, const TouchListener& plain, const TouchEvent& event);

    Core& core_;
    SimpleButtons& shared_;
    SimpleButtonOptions options_;
    Image *normal_, *over_, *disabled_;
    Text* text_ = nullptr;
    bool isActive_ = true;
};

}  // namespace bw
