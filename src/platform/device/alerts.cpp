/*
 * Keeps alerts in a queue whose first active entry is the one on screen. Answering and cancelling
 * both lead to an entry's onCancelled, which takes its view away and calls showNext for the one
 * behind it. Ended entries stay in the queue until the loop reports that it has settled; sweep
 * then removes them, so until that moment first has to skip them.
 */
#include "platform/device/alerts.h"

#include "platform/device/alert_views.h"

#include <algorithm>

namespace bw {

struct Alerts::Waiting : Pending {
    Waiting(Alerts& alerts, Alert what, Origin origin)
        : Pending(origin), owner(alerts), alert(std::move(what)) {}

    void onCancelled() override {
        if (view) view->removeSelf();
        owner.showNext();
    }

    Alerts& owner;
    Alert alert;
    Ref<Group> view;
};

Alerts::Alerts(EventLoop& loop, Stage& stage, Fonts& fonts)
    : loop_(loop), stage_(stage), fonts_(fonts), sweeping_(loop.settled.listen([this] { sweep(); })) {}

Alerts::~Alerts() {
    // What a callback captured may hold another alert's handle, and must find the queue empty.
    std::exchange(queue_, {}).clear();
}

Handle Alerts::show(Alert alert, Origin origin) {
    // From here on an alert has at least one button, on which dismiss relies.
    if (alert.buttons.empty()) alert.buttons = {"OK"};
    Handle handle(queue_.emplace_back(std::make_shared<Waiting>(*this, std::move(alert), origin)));
    showNext();
    return handle;
}

std::shared_ptr<Alerts::Waiting> Alerts::first() const {
    const auto found = std::ranges::find_if(queue_, [](const auto& waiting) { return waiting->active(); });
    return found == queue_.end() ? nullptr : *found;
}

void Alerts::showNext() {
    const auto next = first();
    // Called after each addition and each cancellation, so it does nothing when the first active
    // alert already has its view.
    if (!next || next->view) return;
    next->view = stage_.native().add<Group>();
    next->view->id = "alert";
    buildAlertView(*next->view, stage_, fonts_, next->alert, [this](int button) { answer(button); });
}

void Alerts::sweep() {
    if (queue_.empty()) return;
    const auto all = queue_;  // the callbacks die only once the queue is in order again
    std::erase_if(queue_, [](const auto& waiting) { return !waiting->active(); });
}

const Alert* Alerts::current() const {
    const auto shown = first();
    return shown ? &shown->alert : nullptr;
}

bool Alerts::answer(int button) {
    const auto shown = first();
    if (!shown || button < 1 || button > std::ssize(shown->alert.buttons)) return false;
    loop_.dispatch([&] {
        // Cancels first, so the next alert is up before the callback runs, and one shown by the
        // callback waits behind those already queued. The local pointer keeps the entry alive
        // meanwhile.
        shown->cancel();
        if (shown->alert.onAnswer) shown->alert.onAnswer(button);
    });
    return true;
}

bool Alerts::dismiss() {
    return current() && answer(static_cast<int>(current()->buttons.size()));
}

void Alerts::setActivityIndicator(bool on) {
    if (on == isActivityIndicatorOn()) return;
    if (!on) return indicator_->removeSelf();
    indicator_ = stage_.native().add<Group>();
    indicator_->id = "activityIndicator";
    indicator_->toBack();  // an alert can still be answered
    buildActivityView(*indicator_, stage_, loop_);
}

}  // namespace bw
