/*
 * Routes the touches of loaded layouts to handlers registered by path, and ties timers, tweens and
 * callbacks to the life of the host node. loadLayout() hands each layout a callback into
 * receive(), which picks the handler by pattern at the time of the release. A layout has to be
 * loaded before onRelease() is called for its buttons, and startLeaving() cuts the handlers off
 * for good.
 */
#include "common/ui/layout_owner.h"

#include "common/ui/toolkit.h"

namespace bw {

TuiNode& LayoutOwner::tui() const {
    if (!tui_) throw std::logic_error("no layout has been loaded");
    return *tui_;
}

TuiNode& LayoutOwner::loadLayout(Group& into, std::string_view file) {
    // The callback holds a Ref to the host, so an event that comes after the host has gone ends
    // here.
    TuiNode& root = into.add(toolkit_.mgr_tui.loadtui(file, [this, host = Ref(host_)](const TuiEvent& event) {
        if (host) receive(event);
    }));
    if (!tui_) tui_ = &root;
    return root;
}

void LayoutOwner::startLeaving() {
    leaving_ = true;
    visitTree(host_, [](Node& any) {
        if (auto* found = dynamic_cast<TuiButton*>(&any)) found->setEnabled(false);
    });
}

void LayoutOwner::onRelease(std::string_view path, Action action) {
    onRelease(path, [action = std::move(action)](int) { action(); });
}

void LayoutOwner::onRelease(std::initializer_list<std::string_view> paths, const Action& action) {
    for (const std::string_view path : paths) onRelease(path, action);
}

void LayoutOwner::onRelease(std::string_view pattern, std::function<void(int)> action) {
    // Checked at registration, so a misspelt path fails at once rather than staying silent on a
    // release.
    if (!anyMatchesPath(host_, pattern)) throw LayoutError(tui().filename, pattern, "is missing");
    handlers_.push_back({std::string(pattern), std::move(action)});
}

void LayoutOwner::receive(const TuiEvent& event) {
    if (!leaving_) onTUIEvent(event);
    // onTUIEvent() may itself start the leaving or remove the host, so both are tested after it.
    if (leaving_ || !event.isRelease() || !host_.isAlive()) return;

    // Chosen, and copied, before anything runs that could change the tree or the handlers.
    Action chosen;
    // The loop runs on past a match, so a later handler overwrites an earlier one: with "btnPage#"
    // and then "btnPage2" registered, a release of btnPage2 runs the second.
    for (const Handler& handler : handlers_) {
        if (const auto number = matchPath(event.node, handler.pattern))
            chosen = [action = handler.action, number] { action(*number); };
    }
    if (first_) first_(event.node.id);
    if (chosen) chosen();
}

Ticket LayoutOwner::after(Millis delay, Action action, Origin origin) {
    return host_.scope.keep(toolkit_.platform.loop.after(delay, std::move(action), origin));
}

Ticket LayoutOwner::every(Millis period, Action action, Origin origin) {
    return host_.scope.keep(toolkit_.platform.loop.every(period, std::move(action), origin));
}

Ticket LayoutOwner::tween(Node& target, Tween values, Origin origin) {
    return host_.scope.keep(toolkit_.platform.tweens.to(target, std::move(values), origin));
}

Ticket LayoutOwner::animate(Node& target, Steps steps, Action onComplete, Origin origin) {
    return host_.scope.keep(
        toolkit_.transitionSP.to(target, std::move(steps), std::move(onComplete), false, origin));
}

Ticket LayoutOwner::animateForever(Node& target, Steps steps, Origin origin) {
    return host_.scope.keep(toolkit_.transitionSP.forever(target, std::move(steps), origin));
}

LayoutOwner::Action LayoutOwner::whileHere(Action action) const {
    // An empty action is accepted here and skipped on the call, which lets confirm() do without an
    // onCancel.
    return [host = Ref(host_), action = std::move(action)] {
        if (host && action) action();
    };
}

void LayoutOwner::confirm(std::string message, Action onOk, Action onCancel) {
    toolkit_.mgr_msgbox.show(MgrMsgbox::kLayout, {.msg = std::move(message),
                                                  .onOk = whileHere(std::move(onOk)),
                                                  .onCancel = whileHere(std::move(onCancel))});
}

}  // namespace bw
