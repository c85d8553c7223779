/*
 * Draws two key layouts, letters and symbols, on one panel and shows one of them at a time. A
 * tapped field becomes the current `input_`, its text is loaded into `buffer_`, and the panel
 * slides in. Keys that edit change `buffer_`, and the whole of it is then written to the input.
 * `y` and `alpha` carry the open or closed state: open is 0 and 1, closed is half a screen lower
 * and 0.
 */
#include "common/ui/class_keyboard.h"

#include "common/ui/backdrop.h"
#include "platform/base/utf8.h"
#include "platform/display/text.h"
#include "platform/platform.h"

#include <fmt/core.h>

#include <cctype>

namespace bw {
namespace {

constexpr double kPadding = 5;
constexpr Millis kSlideTime = 200ms;
constexpr Color kPanelGrey{0.4, 0.4, 0.4}, kKeyGrey{0.7, 0.7, 0.7}, kShiftGreen{0.4, 0.8, 0.4};

enum class Action { type, alphas, symbols, shift, backspace, enter };

std::string upperCase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

Rect panelArea(Size screen) {
    // On a screen 480 high the panel starts at 278 and takes the remaining 202.
    const double top = screen.height * 3 / 5 - 2 * kPadding;
    return {0, top, screen.width, screen.height - top};
}

}  // namespace

struct SimKeyboard::KeySpec {
    std::string label;
    double wp;  ///< Per cent of the row's width.
    Action action = Action::type;
    std::string input;  ///< What it types.
    double size = 15;
};

SimKeyboard::Rows SimKeyboard::rowsOf(bool symbols) {
    const auto plain = [](std::string_view characters, double wp, std::vector<KeySpec> row = {}) {
        for (const char c : characters) row.push_back({upperCase({c}), wp, Action::type, {c}});
        return row;
    };
    Rows rows = symbols ? Rows{plain("1234567890", 10), plain("-/:;()$&@\"", 10), plain("#.,?!'", 14)}
                        : Rows{plain("qwertyuiop", 10), plain("asdfghjkl", 10),
                               plain("zxcvbnm", 10, {{"↑", 15, Action::shift}})};
    // Has to be added before the bottom row is, as `back` is still the last row of characters
    // here. The widths fill that row: 15 + 7 * 10 + 15 for letters, 6 * 14 + 16 for symbols.
    rows.back().push_back({"←", symbols ? 16.0 : 15.0, Action::backspace});
    rows.push_back(
        {symbols ? KeySpec{"ABC", 24, Action::alphas, "", 12} : KeySpec{".?123", 24, Action::symbols, "", 12},
         {"space", 52, Action::type, " ", 12},
         {"enter", 24, Action::enter, "", 12}});
    return rows;
}

SimKeyboard& SimKeyboard::make(Platform& platform) {
    return platform.stage.overlays().add<SimKeyboard>(platform);
}

SimKeyboard::SimKeyboard(Platform& platform)
    : platform_(platform), panel_(add<Rectangle>(panelArea(platform.stage.size()), kPanelGrey)),
      alpha_(build(rowsOf(false))), symbol_(build(rowsOf(true))) {
    id = "keyboard";
    // Touches that land between the keys stop here instead of reaching the game.
    swallowTouches(panel_);
    symbol_.isVisible = false;
    y = platform.stage.size().height / 2;
    alpha = 0;
}

Group& SimKeyboard::build(const Rows& rows) {
    Group& layout = add<Group>();
    const Rect panel = panelArea(platform_.stage.size());
    const Size inner{panel.width - 2 * kPadding, panel.height - 2 * kPadding};
    const double keyHeight = inner.height / static_cast<double>(rows.size()) - 2 * kPadding;

    double top = panel.top + 2 * kPadding;
    for (const auto& row : rows) {
        double share = 0;
        for (const KeySpec& key : row) share += key.wp;
        // Centres a row that is not full. On a panel 320 wide, nine keys of 10 per cent take 279
        // of the inner 310, so the first key starts at 20.5 plus the padding.
        double left = (panel.width - inner.width * share / 100) / 2 + kPadding;
        for (const KeySpec& key : row) {
            const double pitch = inner.width * key.wp / 100;
            auto& shape = layout.add<Rectangle>(Rect{left, top, pitch - 2 * kPadding, keyHeight}, kKeyGrey);
            shape.id = "key_" + key.label;
            shape.cornerRadius = 3;
            // The key is copied, because the rows are temporaries of the constructor.
            shape.onTouch = [this, key, &shape](const TouchEvent& event) {
                if (event.phase == TouchPhase::ended) press(key, shape);
                return true;
            };
            auto& caption = layout.add<Text>(platform_.fonts, key.label, TextStyle{.size = key.size});
            caption.color = kBlack;
            caption.setPosition(shape.position());
            left += pitch;
        }
        top += keyHeight + kPadding;
    }
    return layout;
}

void SimKeyboard::press(const KeySpec& key, Rectangle& shape) {
    switch (key.action) {
    case Action::alphas:
    case Action::symbols:
        alpha_.isVisible = key.action == Action::alphas;
        symbol_.isVisible = !alpha_.isVisible;
        // Switching layouts and shift leave the buffer as it is, so they return without writing.
        return;
    case Action::shift:
        isShifted_ = !isShifted_;
        shape.fill = isShifted_ ? kShiftGreen : kKeyGrey;
        return;
    case Action::backspace:
        // Cut through `utf8::cut` rather than by one byte, since a text loaded from a field may
        // hold longer characters. The test for empty keeps `size() - 1` from wrapping.
        buffer_.resize(buffer_.empty() ? 0 : utf8::cut(buffer_, buffer_.size() - 1).size());
        break;
    // The text is still written once more below, after `onHide` has run.
    case Action::enter: hide(); break;
    case Action::type: buffer_ += isShifted_ ? upperCase(key.input) : key.input; break;
    }
    write();
}

void SimKeyboard::write() const {
    if (input_.setText) input_.setText(buffer_);
}

void SimKeyboard::registerInput(Node& target, Input input) {
    input_ = input;
    // The target may outlive the keyboard, so the handler holds a `Ref` and does nothing once that
    // is empty. `input.text` must be set, as it is called unchecked; `setText` may be empty.
    target.onTouch = [self = Ref(*this), input = std::move(input)](const TouchEvent& event) {
        if (!self || event.phase != TouchPhase::ended) return true;
        // While the keyboard is closed its buffer may be older than a text that the program has set.
        if (self->alpha > 0) self->write();
        // Only now may the input change: the write above has to reach the field that was being
        // edited.
        self->input_ = input;
        self->buffer_ = input.text();
        self->show();
        return true;
    };
}

void SimKeyboard::show() {
    slideTo(0, 1);
    if (onShow) onShow(*this);
}

void SimKeyboard::hide() {
    // Runs before the slide begins, whereas `onShow` runs after it has been started.
    if (onHide) onHide(*this);
    slideTo(platform_.stage.size().height / 2, 0);
}

void SimKeyboard::slideTo(double down, double opacity) {
    // Ends the slide under way, so that two do not pull `y` and `alpha` in different directions.
    sliding_.cancel();
    sliding_ = scope.keep(platform_.tweens.to(*this, {.time = kSlideTime, .y = down, .alpha = opacity}));
}

std::string SimKeyboard::toString() const {
    return fmt::format("Keyboard [isShifted={}]", isShifted_);
}

}  // namespace bw
