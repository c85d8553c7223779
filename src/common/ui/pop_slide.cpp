/*
 * Shows a row of pages side by side in a horizontal slide view, with a dot for each page and
 * buttons to step through them. The constructor builds the pages and dots, then scrolls to the
 * first page wanted. Page events from the view reach showPage(), which brings dots and buttons
 * into line and then tells the owner. Pages are numbered from 1, while the vectors count from 0.
 */
#include "common/ui/pop_slide.h"

#include "common/ui/toolkit.h"
#include "common/ui/tui_node.h"
#include "common/ui/ui_button.h"
#include "common/ui/ui_label.h"
#include "common/ui/ui_slide.h"

#include <cmath>

namespace bw {
namespace {

constexpr double kDotPitch = 10;
constexpr Millis kTurnTime = 300ms;

/// Pixel art grows only by whole steps, and shrinks as little as it must.
double fitting(Size picture, Size room) {
    const double scale = std::min(room.width / picture.width, room.height / picture.height);
    // A picture of 40 by 30 in a room of 100 by 100 could grow 2.5 times and grows 2 times. One of
    // 200 by 100 shrinks to exactly 0.5.
    return scale >= 1 ? std::floor(scale) : scale;
}

class PageView final : public Widget {
public:
    PageView(Toolkit& toolkit, const SlidePopup::Page& page) : Widget(toolkit, "obj_slide_page.tui") {
        Label& text = label("lblText");
        text.setText(page.text);
        // A page without an image name and one whose image is not found are treated alike, as text
        // alone.
        auto image = page.image.empty() ? nullptr : toolkit.mgr_res.newImage(page.image);
        // Words alone stand in the middle of the page.
        if (!image) {
            text.moveTo({text.x, -tui().tui_content_height / 2});
            return;
        }
        TuiNode& room = node("layerPicture");
        const double scale = fitting({image->width, image->height}, room.boxSize());
        image->width *= scale;
        image->height *= scale;
        // Vertical positions in a layout node run downward as negative numbers, so a room of 100
        // by 80 has its middle at (50, -40).
        image->setPosition({room.tui_content_width / 2, -room.tui_content_height / 2});
        room.add(std::move(image));
    }
};

}  // namespace

SlidePopup::SlidePopup(Toolkit& toolkit, Params params)
    : Popup(toolkit, "pop_slide.tui"), params_(std::move(params)) {
    label("lblTitle").setText(params_.title);

    TuiNode& room = node("layerPages");
    const Size size = room.boxSize();
    // At least one page's width is kept, so an empty list still gives the view a scroll area of
    // its own size.
    const double count = static_cast<double>(std::max<std::size_t>(params_.pages.size(), 1));
    view_ = &room.add<SlideView>(
        toolkit.platform,
        SlideOptions{.view = {.size = size, .vertical = false, .hideBackground = true, .hideScrollBar = true},
                     .scrollSize = {size.width * count, size.height},
                     .onUIEvent = [this](bw::Page page) { showPage(page.x); }});
    view_->id = "slides";
    view_->setPosition({size.width / 2, -size.height / 2});
    for (std::size_t i = 0; i < params_.pages.size(); ++i) {
        auto& page = view_->content().add<PageView>(toolkit, params_.pages[i]);
        page.id = "page" + std::to_string(i + 1);
        // With pages 300 wide, the first is centred at 150 and the second at 450.
        page.setPosition({size.width * (static_cast<double>(i) + 0.5), size.height / 2});
        page.tui().centreOn();
    }

    TuiNode& dots = node("layerDots");
    for (std::size_t i = 0; i < params_.pages.size(); ++i) {
        auto dot = toolkit.mgr_res.newImage("images/ui/page_off.png");
        // Centres the row on 0: three dots stand at -10, 0 and 10, two at -5 and 5. The sum is
        // done in doubles, as whole numbers would lose the half step.
        dot->x = (static_cast<double>(i) - (static_cast<double>(params_.pages.size()) - 1) / 2) * kDotPitch;
        dots_.push_back(&dots.add(std::move(dot)));
    }

    onRelease("btnPrev", [this] { view_->scrollPageDelta(-1, 0, kTurnTime); });
    onRelease("btnNext", [this] { view_->scrollPageDelta(1, 0, kTurnTime); });
    onRelease("btnClose", [this] { hide(Effect::fade, 200ms); });

    // Comes last because showPage() works on the dots and on view_. A time of 0 jumps there
    // without a slide.
    view_->scrollToPage({params_.page, 1}, 0ms);
}

int SlidePopup::page() const {
    return view_->page().x;
}

void SlidePopup::showPage(int page) {
    const TexturePtr on = toolkit().mgr_res.requireTexture("images/ui/page_on.png");
    const TexturePtr off = toolkit().mgr_res.requireTexture("images/ui/page_off.png");
    for (std::size_t i = 0; i < dots_.size(); ++i) {
        const TexturePtr& shown = static_cast<int>(i) + 1 == page ? on : off;
        dots_[i]->show(shown, shown->area());
    }
    // Hiding the buttons at the two ends keeps them from asking for a page before the first or
    // after the last.
    button("btnPrev").setVisible(page > 1);
    button("btnNext").setVisible(page < view_->pageCount().x);
    // The owner is told last, when dots and buttons already match the page.
    if (params_.onPage) params_.onPage(page);
}

}  // namespace bw
