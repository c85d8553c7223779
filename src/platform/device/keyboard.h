/// Where keys go: to the open alert, else to the text field that has the focus, else to the game.
#pragma once

#include "platform/device/system.h"
#include "platform/display/node.h"

namespace bw {

class Alerts;
class TextField;

class Keyboard {
public:
    Keyboard(EventLoop& loop, System& system, Alerts& alerts)
        : loop_(loop), system_(system), alerts_(alerts) {}

    TextField* focus() const { return focus_.get(); }

    /// Ends the editing of the field that had it and begins that of the new one, if any.
    void setFocus(TextField* field);

    /// Back declines an alert or leaves a field; only otherwise does the game hear of it.
    void send(Key key, KeyPhase phase);

    void type(std::string_view characters);
    void backspace();

    /// Gives an alert its first answer, submits a field, or starts a new line in a box.
    void enter();

private:
    bool takeBack();
    void edit(const std::function<void(TextField&)>& change);

    EventLoop& loop_;
    System& system_;
    Alerts& alerts_;
    Ref<TextField> focus_;
    bool backTaken_ = false;  ///< The release goes where the press went.
};

}  // namespace bw
