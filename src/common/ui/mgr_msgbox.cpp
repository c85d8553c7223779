/*
 * Shows message boxes as a stack of overlay nodes and forgets them once they have closed. show()
 * builds a box from a layout file and keeps a Ref to it; from then on the box runs itself, from
 * fade-in through the answer to fade-out, and takes itself off the display. It does not report
 * back, so closed boxes stay in the list until show() or closeTop() next drops them.
 */
#include "common/ui/mgr_msgbox.h"

#include "common/ui/backdrop.h"
#include "common/ui/toolkit.h"

#include <algorithm>

namespace bw {
namespace {

constexpr double kBackdropAlpha = 0.8;
constexpr Millis kFadeTime = 300ms;

bool cancels(std::string_view id) {
    return id == "btnCancel" || id == "btnClose" || id == "btnClose2";
}

}  // namespace

class MgrMsgbox::Msgbox final : public Group, public LayoutOwner {
public:
    Msgbox(Toolkit& toolkit, std::string_view layoutFile, MsgboxOptions options)
        : LayoutOwner(toolkit, *this), options_(std::move(options)) {
        addBackdrop(*this, toolkit.platform.stage.bounds(), kBackdropAlpha);
        loadLayout(*this, layoutFile);
        label("lblMsg").setText(options_.msg, options_.wrapWidth.value_or(0));

        const bool hasOk = options_.onOk != nullptr, hasCancel = options_.onCancel != nullptr;
        TuiButton& ok = bind(options_.btnOk, hasOk, options_.ok);
        TuiButton& cancel = bind(options_.btnCancel, hasCancel, options_.cancel);
        for (const char* closer : {"btnClose", "btnClose2"}) {
            if (has(closer)) bind(closer, hasCancel, std::nullopt);
        }
        if (!hasCancel) ok.moveTo({0, ok.y});
        // The timer is for a box with neither callback, whose OK and Cancel are both hidden.
        if (!hasOk && !hasCancel) after(options_.time, [this] { close(); });

        // The tap that opened the box must not answer it.
        const auto enable = [&ok, &cancel](bool enabled) {
            ok.setEnabled(enabled);
            cancel.setEnabled(enabled);
        };
        enable(false);
        tui().alpha = 0;
        tween(tui(), {.time = kFadeTime, .alpha = 1, .onComplete = [enable] { enable(true); }});
    }

    void close() {
        // A callback may already have closed this box through closeTop(); the close() that follows
        // in answer() must not start a second fade.
        if (isLeaving()) return;
        startLeaving();
        scope.clear();
        tween(*this, {.time = kFadeTime, .alpha = 0, .onComplete = [this] { removeSelf(); }});
    }

private:
    TuiButton& bind(const std::string& name, bool visible, const std::optional<std::string>& caption) {
        TuiButton& bound = button(name);
        bound.setVisible(visible);
        // The close buttons pass no caption, and a button without the label keeps its look.
        if (caption && bound.tui_all("lblCaption")) bound.label("lblCaption").setText(*caption);
        onRelease(name, [this, name] { answer(name); });
        return bound;
    }

    // Callbacks run while the box is still open, so count() includes it. When onOk returns true
    // the box stays, ready for another answer.
    void answer(std::string_view name) {
        if (name == "btnOk" || cancels(name)) toolkit().mgr_audio.playSound("click");
        if (name == "btnOk" && options_.onOk && options_.onOk()) return;
        if (cancels(name) && options_.onCancel) options_.onCancel();
        close();
    }

    MsgboxOptions options_;
};

void MgrMsgbox::show(std::string_view layoutFile, MsgboxOptions options) {
    if (layoutFile.empty()) return;
    dropClosed();
    boxes_.emplace_back(
        toolkit_.platform.stage.overlays().add<Msgbox>(toolkit_, layoutFile, std::move(options)));
    toolkit_.mgr_audio.playSound("msgbox");
}

bool MgrMsgbox::closeTop() {
    dropClosed();
    if (boxes_.empty()) return false;
    boxes_.back()->close();
    return true;
}

int MgrMsgbox::count() const {
    // Boxes that have closed are skipped here rather than dropped, since the method is const.
    return static_cast<int>(std::ranges::count_if(boxes_, isOpen));
}

// A box stops being open when its fade-out starts, 300 ms before it leaves the display.
bool MgrMsgbox::isOpen(const Ref<Msgbox>& box) {
    return box && !box->isLeaving();
}

void MgrMsgbox::dropClosed() {
    std::erase_if(boxes_, std::not_fn(isOpen));
}

}  // namespace bw
