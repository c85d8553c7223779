/// Modal questions and notices above everything on the screen. They stack, and outlast a change of scene.
#pragma once

#include "platform/display/node.h"

#include <string_view>

namespace bw {

struct Toolkit;

/// A callback that may answer true to keep its box open, or answer nothing.
class OkAction : public std::function<bool()> {
public:
    OkAction() = default;

    template <std::invocable Callback>
    OkAction(Callback callback)
        : function([callback = std::move(callback)]() mutable {
              if constexpr (std::is_void_v<decltype(callback())>) {
                  callback();
                  return false;
              } else {
                  return callback();
              }
          }) {}
};

struct MsgboxOptions {
    std::string msg;
    OkAction onOk;                                         ///< OK shows only when this is given.
    std::function<void()> onCancel;                        ///< Likewise Cancel and the close buttons.
    std::optional<std::string> ok, cancel;                 ///< Captions in place of the layout's.
    std::string btnOk = "btnOk", btnCancel = "btnCancel";  ///< A button of another id only closes the box.
    std::optional<double> wrapWidth;
    Millis time = 2000ms;  ///< After which a box without OK and Cancel closes.
};

class MgrMsgbox {
public:
    static constexpr std::string_view kLayout = "pop_msgbox.tui";

    explicit MgrMsgbox(Toolkit& toolkit) : toolkit_(toolkit) {}

    /// The box may outlive whoever opened it. A screen asks through its own `confirm`, which allows for that.
    void show(std::string_view layoutFile, MsgboxOptions options);

    /// Calls no callback. False when no box is open.
    bool closeTop();

    /// The boxes that are open and not closing.
    int count() const;

private:
    class Msgbox;

    static bool isOpen(const Ref<Msgbox>& box);
    void dropClosed();

    Toolkit& toolkit_;
    std::vector<Ref<Msgbox>> boxes_;  ///< Bottom first.
};

}  // namespace bw
