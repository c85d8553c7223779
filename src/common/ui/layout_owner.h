/// What every scene, popup and widget with a layout shares: look-ups, button handlers, and timers and tweens
/// that end with it.
#pragma once

#include "common/core/transition_sp.h"
#include "common/ui/ui_button.h"
#include "common/ui/ui_label.h"

namespace bw {

struct Toolkit;

class LayoutOwner {
public:
    using Action = std::function<void()>;

    LayoutOwner(const LayoutOwner&) = delete;
    LayoutOwner& operator=(const LayoutOwner&) = delete;

    /// The root of the layout. Throws `std::logic_error` before one is loaded.
    TuiNode& tui() const;

    /// By path, as `TuiNode` tells it. They throw a `LayoutError` for a node that is not there.
    TuiNode& node(std::string_view path) const { return tui().node(path); }
    TuiNode& node(std::string_view prefix, int number) const { return tui().node(prefix, number); }
    TuiButton& button(std::string_view path) const { return tui().button(path); }
    TuiButton& button(std::string_view prefix, int number) const { return tui().button(prefix, number); }
    Label& label(std::string_view path) const { return tui().label(path); }
    Label& label(std::string_view prefix, int number) const { return tui().label(prefix, number); }

    /// For the nodes that a layout may leave out.
    bool has(std::string_view path) const { return tui().tui_all(path) != nullptr; }

    /// Switches every button off, and runs no release handler from now on.
    void startLeaving();
    bool isLeaving() const { return leaving_; }

protected:
    /// `host` is the node that the owner is.
    LayoutOwner(Toolkit& toolkit, Group& host) : toolkit_(toolkit), host_(host) {}
    virtual ~LayoutOwner() = default;

    Toolkit& toolkit() const { return toolkit_; }

    /// Loads a layout whose buttons report to this owner. The first one becomes `tui()`.
    TuiNode& loadLayout(Group& into, std::string_view file);

    /// For every button with that id; "layerMain/btnClose" is only those within that group. Throws a
    /// `LayoutError` when the layout has none. Of several handlers that fit a button, the latest runs.
    void onRelease(std::string_view path, Action action);
    void onRelease(std::initializer_list<std::string_view> paths, const Action& action);

    /// For a numbered family, with "#" in the number's place: "btnPage#", "layerItem#/btnFinished".
    void onRelease(std::string_view pattern, std::function<void(int number)> action);

    /// Sees every release before its handler does. The handler runs even if this leaves the screen.
    void onAnyRelease(std::function<void(const std::string& id)> first) { first_ = std::move(first); }

    /// Every phase of every event of the layout, before the handlers above; for what is dragged.
    virtual void onTUIEvent(const TuiEvent& /*event*/) {}

    Ticket after(Millis delay, Action action, Origin origin = Origin::here());
    Ticket every(Millis period, Action action, Origin origin = Origin::here());

    /// These end with the owner, or with `target` if that goes first.
    Ticket tween(Node& target, Tween values, Origin origin = Origin::here());
    Ticket animate(Node& target, Steps steps, Action onComplete = {}, Origin origin = Origin::here());
    Ticket animateForever(Node& target, Steps steps, Origin origin = Origin::here());

    /// For a callback that is handed to another screen: it does nothing once this one has gone.
    Action whileHere(Action action) const;

    /// Asks in a message box with OK and Cancel. The answer is dropped if the owner has gone meanwhile.
    void confirm(std::string message, Action onOk, Action onCancel = {});

private:
    struct Handler {
        std::string pattern;
        std::function<void(int)> action;
    };

    void receive(const TuiEvent& event);

    Toolkit& toolkit_;
    Group& host_;
    TuiNode* tui_ = nullptr;
    std::vector<Handler> handlers_;
    std::function<void(const std::string&)> first_;
    bool leaving_ = false;
};

/// A piece of a screen with a layout of its own: an item slot, a skill bar.
class Widget : public Group, public LayoutOwner {
public:
    /// The layout lies as its file places it; `tui().centreOn()` centres it on the widget's position.
    Widget(Toolkit& toolkit, std::string_view layoutFile) : LayoutOwner(toolkit, *this) {
        loadLayout(*this, layoutFile);
    }
};

}  // namespace bw
