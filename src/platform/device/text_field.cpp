/*
 * Draws a text input and edits the end of its text. Typed characters are filtered, appended to
 * `text_` and put on the label, which is then moved so that the end and the caret stay in view;
 * after that the listener hears of the edit. `text_` holds the real text, while the label may show
 * bullets or blanks in its place. `beginEditing` and `endEditing` bracket the time in which the
 * caret blinks.
 */
#include "platform/device/text_field.h"

#include "platform/base/utf8.h"
#include "platform/platform.h"

#include <algorithm>

namespace bw {
namespace {

constexpr Color kWell = Color::fromHex(0x2c2342), kRim = Color::fromHex(0x5d5480);
constexpr Color kFocusedRim = Color::fromHex(0xdd9a33);
constexpr double kPadding = 3, kCaretWidth = 0.7;

/// The largest font for a field, as a share of its height.
constexpr double kLargestFont = 0.75;

// Children are placed around the group's origin, which is the centre of the field.
Rect centred(double width, double height) {
    return {-width / 2, -height / 2, width, height};
}

std::string bullets(std::size_t count) {
    std::string text;
    while (count-- > 0) text += "•";
    return text;
}

}  // namespace

// `inner_` reads the member `options_`, which is declared before it, as the parameter has been
// moved from by then. `window_` likewise has to exist before the label and the caret are added to
// it.
TextField::TextField(Platform& platform, const Rect& bounds, TextFieldOptions options)
    : loop_(platform.loop), options_(std::move(options)),
      inner_(centred(bounds.width - 2 * kPadding, bounds.height - (options_.isMultiLine ? 2 * kPadding : 0))),
      background_(add<Rectangle>(centred(bounds.width, bounds.height), kWell)), window_(add<Group>()),
      label_(window_.add<Text>(platform.fonts, "")), caret_(window_.add<Rectangle>(Rect{})) {
    setPosition(bounds.centre());
    background_.cornerRadius = 2;
    background_.strokeWidth = 1;
    background_.stroke = kRim;
    background_.isVisible = options_.hasBackground;
    background_.isHitTestable = true;
    // Wider than the text area by a caret on both sides, or the caret would be cut off at the edge
    // of a full line.
    window_.clip = {{inner_.left - kCaretWidth, inner_.top, inner_.width + 2 * kCaretWidth, inner_.height}};

    const double size = std::min(options_.size, bounds.height * kLargestFont);
    label_.setStyle(
        {.size = size, .width = options_.isMultiLine ? inner_.width : 0, .align = options_.align});
    caret_.width = kCaretWidth;
    caret_.height = size;
    caret_.isVisible = false;
    arrange();

    onTouch = [](const TouchEvent&) { return true; };
    // The keyboard is held by reference, so it must outlive the field.
    onTap = [this, &keyboard = platform.keyboard](const TouchEvent&) {
        if (options_.isEditable) keyboard.setFocus(this);
        return true;
    };
}

void TextField::setText(std::string text) {
    text_ = std::move(text);
    // One bullet for a character, not for a byte, so that "é" shows as one.
    std::string shown = options_.isSecure ? bullets(utf8::length(text_)) : text_;
    if (!options_.isMultiLine) std::ranges::replace(shown, '\n', ' ');
    label_.setText(std::move(shown));
    arrange();
}

void TextField::setTextColor(Color color) {
    label_.color = caret_.fill = color;
}

/// A text too large for the field is moved so that its end shows.
void TextField::arrange() {
    const Size size = label_.textSize();
    if (options_.isMultiLine) {
        // Text that fits starts at the top. In an area from -25 to 25, a text 80 high starts at
        // -55 instead, so that its last line ends at 25.
        label_.y = std::min(inner_.top, inner_.bottom() - size.height) + size.height / 2;
    } else {
        // Half the free width. In an area 100 wide, a text of 60 gives 20: left alignment moves
        // the label by -20, right by 20. A text of 140 gives -20, which puts its right end on the
        // edge whatever the alignment.
        const double spare = (inner_.width - size.width) / 2;
        label_.x = spare < 0 || options_.align == Align::right ? spare
                   : options_.align == Align::left             ? -spare
                                                               : 0;
    }
    caret_.setPosition(label_.position() + label_.endOfText());
}

void TextField::beginEditing() {
    background_.stroke = kFocusedRim;
    caret_.isVisible = true;
    // The caret is already visible, so the first blink hides it after half a second.
    blinking_ = scope.keep(loop_.every(500ms, [this] { caret_.isVisible = !caret_.isVisible; }));
    tell(InputPhase::began);
}

void TextField::endEditing() {
    background_.stroke = kRim;
    caret_.isVisible = false;
    // Otherwise the next blink would bring the hidden caret back.
    blinking_.cancel();
    tell(InputPhase::ended);
}

bool TextField::accepts(char32_t character) const {
    const auto among = [&](std::u32string_view keys) {
        return keys.find(character) != std::u32string_view::npos;
    };
    if (options_.inputType == "number") return among(U"0123456789");
    if (options_.inputType == "decimal") return among(U"0123456789.");
    if (options_.inputType == "phone") return among(U"0123456789+*#");
    // Refuses control characters, apart from the line break in a multi-line box.
    return character >= ' ' || (character == '\n' && options_.isMultiLine);
}

void TextField::insert(std::string_view characters) {
    std::string added;
    for (std::string_view rest = characters; !rest.empty();) {
        const std::string_view before = rest;
        // `pop` shortens `rest` by a character, so the difference in size is the number of bytes
        // to copy from `before`.
        if (accepts(utf8::pop(rest))) added += before.substr(0, before.size() - rest.size());
    }
    if (added.empty() || !options_.isEditable) return;
    // Counted before the text grows: typing "c" after "ab" keeps 2, and the event reports position
    // 3.
    const std::size_t kept = utf8::length(text_);
    setText(text_ + added);
    tell(InputPhase::editing, kept, std::move(added));
}

void TextField::eraseLast() {
    if (text_.empty() || !options_.isEditable) return;
    setText(std::string(utf8::cut(text_, text_.size() - 1)));
    // Erasing the "c" of "abc" keeps 2, so the event gives position 3, where the character was.
    tell(InputPhase::editing, utf8::length(text_));
}

void TextField::enter() {
    // The line break goes through `insert`, so a box reports an edit, and a one-line field alone
    // reports `submitted`.
    if (options_.isMultiLine) return insert("\n");
    tell(InputPhase::submitted);
}

void TextField::tell(InputPhase phase, std::size_t keptCharacters, std::string added) {
    const auto listener = onInput;  // a copy: the listener may replace itself
    if (listener) listener({phase, text_, static_cast<int>(keptCharacters) + 1, std::move(added)});
}

}  // namespace bw
