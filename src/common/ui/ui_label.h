/// Labels. A screen need not know whether one is set in the system font or in a bitmap font.
#pragma once

#include "common/core/mgr_lang.h"
#include "common/ui/tui_node.h"

namespace bw {

class Platform;

class Label : public TuiNode {
public:
    /// A text, or a number in its shortest form.
    void setText(const Value& text) { show(text.text()); }

    /// Only a bitmap-font label takes the width; the other kind breaks at its box.
    void setText(const Value& text, double wrapWidth);
    virtual const std::string& getText() const = 0;

    /// Shows the layout's own text with "{1}", "{2}"... filled in. `std::nullopt` leaves one as it is.
    template <class... Params>
    std::string setTextParams(const Params&... params) {
        return fill({std::optional<Value>(params)...});
    }

    /// A bitmap font keeps the colours of its image.
    virtual void setColor(Color /*color*/) {}

    /// Whether the text takes more room than the box that the layout gives it. A side of 0 sets no limit.
    virtual bool overflows() const = 0;

    /// Shows the language's text in place of the layout's.
    virtual void localise(const std::string& text) { show(text); }

protected:
    virtual void show(std::string text) = 0;
    virtual void setWrapWidth(double /*width*/) {}
    bool exceedsBox(Size taken) const;

    std::optional<std::string> template_;  ///< Without one, the text that shows at the first filling.

private:
    std::string fill(const TextParams& params);
};

/// System-font text, centred on its position.
class OutlinedLabel final : public Label {
public:
    OutlinedLabel(Platform& platform, const LabelParams& params);

    const std::string& getText() const override { return text_.text(); }
    void setColor(Color color) override { text_.color = color; }
    bool overflows() const override;
    void localise(const std::string& text) override;

    void clearStroke() { text_.copyOffsets.clear(); }

    /// Shows nothing, and keeps no outline.
    void clear();

    const Text& textObject() const { return text_; }

private:
    void show(std::string text) override { text_.setText(std::move(text)); }

    Text& text_;
};

}  // namespace bw
