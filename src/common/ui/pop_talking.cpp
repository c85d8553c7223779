/*
 * Turns a string of text keys into pages and types the current one out with a repeating task.
 * startPage resets the counters and starts the task, whose ticks call type, while Continue calls
 * next, which completes the page or moves on. These three share page_, nextByte_ and
 * pageFinished_.
 */
#include "common/ui/pop_talking.h"

#include "common/core/sptools.h"
#include "common/ui/backdrop.h"
#include "common/ui/toolkit.h"
#include "platform/base/utf8.h"

namespace bw {
namespace {

constexpr double kBackdropAlpha = 0.5;
constexpr Millis kTick = 20ms;  ///< For each byte.

}  // namespace

TalkingDialog& TalkingDialog::show(Toolkit& toolkit, TalkingParams params) {
    return toolkit.platform.stage.overlays().add<TalkingDialog>(toolkit, std::move(params));
}

TalkingDialog::TalkingDialog(Toolkit& toolkit, TalkingParams params)
    : LayoutOwner(toolkit, *this), params_(std::move(params)) {
    addBackdrop(*this, toolkit.platform.stage.bounds(), kBackdropAlpha);
    loadLayout(*this, "pop_talking.tui");
    if (auto sprite = toolkit.asprite.newSprite(params_.spriteData))
        node("layerButton").add(std::move(sprite)).play("button");
    onRelease("btnContinue", [this] { next(); });

    for (const std::string& key : sptools::splitString(params_.dialog, "|"))
        pages_.push_back(toolkit.mgr_lang.getString(key));
    startPage(0);
}

bool TalkingDialog::startPage(std::size_t page) {
    if (page >= pages_.size()) return false;
    page_ = page;
    nextByte_ = 1;
    pageFinished_ = false;
    label("lblText").setText("");
    // One run for each byte: a page of 30 bytes takes 30 runs of 20 ms, 600 ms in all.
    typing_ = toolkit().te.addTask(scope, {.name = "typewriter",
                                           .spendTime = kTick,
                                           .loop = static_cast<int>(pages_[page].size()),
                                           .onEnded = [this] { type(); }});
    return true;
}

void TalkingDialog::type() {
    if (nextByte_ % 2 == 0 && params_.playBlip) params_.playBlip();
    label("lblText").setText(utf8::cut(pages_[page_], nextByte_));
    pageFinished_ = ++nextByte_ >= pages_[page_].size();
}

void TalkingDialog::next() {
    // The task has to stop first, or a later tick would cut the completed text back to nextByte_
    // bytes.
    typing_->end();
    // A press during the typing only shows the whole page; the exchange marks it finished, so the
    // next press turns it.
    if (!std::exchange(pageFinished_, true)) return label("lblText").setText(pages_[page_]);
    if (startPage(page_ + 1)) return;
    removeSelf();
    if (params_.onFinished) params_.onFinished();
}

}  // namespace bw
