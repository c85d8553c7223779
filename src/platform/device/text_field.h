/// The device's own text input: a one-line field or a multi-line box. A tap gives it the keyboard, and
/// what is typed goes to the end of its text.
#pragma once

#include "platform/display/shapes.h"
#include "platform/display/text.h"

namespace bw {

class EventLoop;
class Platform;

enum class InputPhase { began, editing, submitted, ended };

struct InputEvent {
    InputPhase phase = InputPhase::began;
    std::string text;           ///< The whole text, as it is now.
    int startPosition = 0;      ///< Of an edit, in characters counted from 1.
    std::string newCharacters;  ///< Empty for a deletion.
};

struct TextFieldOptions {
    bool isMultiLine = false;
    double size = 9;  ///< Of the font. A field shows no larger one than its height allows.
    Align align = Align::left;

    /// "number", "decimal" and "phone" take only what those keyboards have; any other takes everything.
    std::string inputType = "default";
    bool isSecure = false;
    bool hasBackground = true;
    bool isEditable = true;
};

class TextField : public Group {
public:
    /// Its position is the centre of `bounds`.
    TextField(Platform& platform, const Rect& bounds, TextFieldOptions options = {});

    std::function<void(const InputEvent&)> onInput;

    const TextFieldOptions& options() const { return options_; }
    const std::string& text() const { return text_; }

    /// Sends no event.
    void setText(std::string text);
    void setTextColor(Color color);

private:
    friend class Keyboard;

    void beginEditing();
    void endEditing();
    void insert(std::string_view characters);
    void eraseLast();
    void enter();

    bool accepts(char32_t character) const;
    void tell(InputPhase phase, std::size_t keptCharacters = 0, std::string added = {});
    void arrange();

    EventLoop& loop_;
    TextFieldOptions options_;
    std::string text_;
    Rect inner_;  ///< Where the text shows.
    Rectangle& background_;
    Group& window_;
    Text& label_;
    Rectangle& caret_;
    Ticket blinking_;
};

}  // namespace bw
