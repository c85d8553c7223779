/// A keyboard that the game draws itself, for text fields in the simulator. It slides in over the lower part
/// of the screen, and writes all that has been typed into its input after every key.
#pragma once

#include "platform/display/shapes.h"

namespace bw {

class Platform;

class SimKeyboard final : public Group {
public:
    /// What it writes into.
    struct Input {
        std::function<std::string()> text;
        std::function<void(const std::string&)> setText;
    };

    /// Hidden, above all that is on the screen.
    static SimKeyboard& make(Platform& platform);
    explicit SimKeyboard(Platform& platform);

    std::function<void(SimKeyboard&)> onShow, onHide;

    /// Makes it the current input, and lets a tap on `target` open the keyboard for it.
    void registerInput(Node& target, Input input);
    void show();
    void hide();

    /// These leave the input alone.
    const std::string& getBuffer() const { return buffer_; }
    void setBuffer(std::string text) { buffer_ = std::move(text); }
    void clearBuffer() { buffer_.clear(); }

    std::string toString() const;

private:
    struct KeySpec;
    using Rows = std::vector<std::vector<KeySpec>>;

    static Rows rowsOf(bool symbols);
    Group& build(const Rows& rows);
    void press(const KeySpec& key, Rectangle& shape);
    void write() const;
    void slideTo(double down, double opacity);

    Platform& platform_;
    Rectangle& panel_;
    Group& alpha_;
    Group& symbol_;
    Input input_;
    std::string buffer_;
    bool isShifted_ = false;
    Ticket sliding_;
};

}  // namespace bw
