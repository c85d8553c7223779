/*
 * Gives the same text-entry interface two forms, chosen once in newText by the kind of device. On
 * a device it forwards to a native field, with options adapted to the system and the screen. In
 * the simulator it draws a framed label, and a separate keyboard reads and writes its text through
 * two callbacks.
 */
#include "common/ui/ui_text.h"

#include "common/core/core.h"
#include "common/core/sptools.h"
#include "common/ui/bounds_label.h"
#include "common/ui/class_keyboard.h"

namespace bw {
namespace {

constexpr double kUsualSize = 20;
constexpr int kLastFlatSystem = 4;

// "7.1.2" gives 7, and a version without a dot is read whole. Text that is no number gives 0,
// which counts as an old system.
int majorVersion(std::string_view version) {
    const auto major = toNumber(version.substr(0, version.find('.')));
    return major ? floorToInt(*major) : 0;
}

// Position and text are kept in the native field, not in this group, so setPos and getPos must go
// to the field.
class DeviceField final : public InputField {
public:
    DeviceField(Platform& platform, const InputFieldOptions& options)
        : platform_(platform),
          field_(add<TextField>(platform, options.bounds,
                                nativeFieldOptions(platform.device, platform.screenScale(), options))) {
        field_.onInput = [&platform, listener = options.onInputEvent](const InputEvent& event) {
            // Focus is given up before the listener runs, so a listener that focuses another field
            // is not undone. The listener is captured by value, as the options are only borrowed
            // during construction.
            if (event.phase == InputPhase::submitted) platform.keyboard.setFocus(nullptr);
            if (listener) listener(event);
        };
        field_.setTextColor(options.textColor);
        field_.setText(options.text);
        if (options.focusKeyboard) platform.keyboard.setFocus(&field_);
    }

    void setText(std::string text) override { field_.setText(std::move(text)); }
    std::string getText() const override { return field_.text(); }
    void setTextColor(Color color) override { field_.setTextColor(color); }
    void setFocus(bool) override { platform_.keyboard.setFocus(&field_); }
    void setPos(Point to) override { field_.setPosition(to); }
    Point getPos() const override { return field_.position(); }

private:
    Platform& platform_;
    TextField& field_;
};

// The frame is added before the label so that it lies behind the text. Its touches go to the
// keyboard, which is not a child of this group and so has to be removed separately.
class SimulatorField final : public InputField {
public:
    SimulatorField(Core& core, const InputFieldOptions& options)
        : frame_(add<Rectangle>(grown(options.bounds), Color::fromBytes(180, 180, 180))),
          label_(
              add<BoundsLabel>(core, BoundsLabelOptions{options.bounds, "", options.size.value_or(kUsualSize),
                                                        options.textColor, options.align})),
          kb_(SimKeyboard::make(core.platform)) {
        frame_.cornerRadius = kFrameWidth;
        frame_.stroke = Color::fromBytes(140, 140, 140);
        frame_.strokeWidth = 1;
        // Grown twice, to leave room for the outline around the frame: bounds 100 wide give a
        // frame of 104 and a clip of 108.
        clip = {grown(grown(options.bounds))};
        // Both callbacks use this field, so the keyboard must not call them after the field is
        // gone.
        kb_->registerInput(
            frame_, {[this] { return getText(); }, [this](const std::string& text) { setText(text); }});
        if (options.focusKeyboard) kb_->show();
    }

    // Within a destructor the call reaches this class's own version, so the keyboard goes with the
    // field even if nothing silenced it first.
    ~SimulatorField() override { onSilenced(); }

    void setText(std::string text) override { label_.setText(std::move(text)); }
    std::string getText() const override { return label_.getText(); }
    void setTextColor(Color color) override { label_.setTextColor(color); }

    void setFocus(bool focused) override {
        if (kb_) focused ? kb_->show() : kb_->hide();
    }

    SimKeyboard* kb() override { return kb_.get(); }

private:
    static constexpr double kFrameWidth = 2;

    static Rect grown(const Rect& r) {
        return {r.left - kFrameWidth, r.top - kFrameWidth, r.width + 2 * kFrameWidth,
                r.height + 2 * kFrameWidth};
    }

    // The keyboard lies outside this group, and would otherwise stay.
    void onSilenced() override {
        if (kb_) kb_->removeSelf();
    }

    Rectangle& frame_;
    BoundsLabel& label_;
    Ref<SimKeyboard> kb_;
};

}  // namespace

TextFieldOptions nativeFieldOptions(const Device& device, double screenScale,
                                    const InputFieldOptions& options) {
    // Below 0.5 content units to a pixel, more than two pixels cover one unit.
    const bool dense = !sptools::isAndroid(device) && screenScale < 0.5;
    // A given size is halved and the default is not: 40 gives 20, as no size does, and a dense
    // screen other than Android's doubles either to 40.
    const double size = (options.size ? *options.size / 2 : kUsualSize) * (dense ? 2 : 1);
    TextFieldOptions native{options.isMultiLine, size, options.align, options.inputType, options.isSecure};
    // An explicit choice wins. Without one, systems other than Apple's keep the default of
    // TextFieldOptions.
    if (options.hasBackground) {
        native.hasBackground = *options.hasBackground;
    } else if (sptools::isApple(device)) {
        // The older systems draw their fields flat, with no box to show where to type.
        native.hasBackground = majorVersion(device.platformVersion) > kLastFlatSystem;
    }
    return native;
}

// The caller owns the field and has to add it to a group for it to show.
std::unique_ptr<InputField> newText(Core& core, const InputFieldOptions& options) {
    if (sptools::isSimulator(core.platform.device)) return std::make_unique<SimulatorField>(core, options);
    return std::make_unique<DeviceField>(core.platform, options);
}

}  // namespace bw
