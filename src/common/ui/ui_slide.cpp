/*
 * Turns a free scroll view into one that rests on pages. The end of a drag and a call to
 * scrollToPage both lead to glideTo, whose completion callback works out page_ from the content's
 * position and reports it. Until then page_ holds the earlier page, and scrollPageDelta counts
 * from that one.
 */
#include "common/ui/ui_slide.h"

#include "common/core/value.h"
#include "platform/platform.h"

#include <algorithm>

namespace bw {
namespace {

ScrollOptions withoutCoasting(ScrollOptions options) {
    options.friction = 0;
    return options;
}

}  // namespace

// The base reads options.view before slide_ takes over the options, and step_ needs slide_, so
// slide_ must stay declared before step_.
SlideView::SlideView(Platform& platform, SlideOptions options)
    : ScrollView(platform.loop, platform.stage, platform.tweens, withoutCoasting(options.view)),
      slide_(std::move(options)), step_(slide_.pagination.value_or(size())) {
    // Positions are divided by the step, so it must not be 0.
    if (step_.width <= 0 || step_.height <= 0)
        throw std::invalid_argument("a slide view's pages need a size");
    setScrollWidth(slide_.scrollSize.width);
    setScrollHeight(slide_.scrollSize.height);
    onDrag = [this](const TouchEvent& event) {
        // The glide is started before the listener hears of the release.
        if (event.phase == TouchPhase::ended) snap();
        if (slide_.listener) slide_.listener(event);
    };
    for (double at = 1; slide_.debug && at <= slide_.scrollSize.width; at += step_.width) {
        content().add<Line>(std::vector<Point>{{at, 0}, {at, slide_.scrollSize.height - 5}}, Color{1, 0, 0});
    }
}

Page SlideView::pageCount() const {
    // A part page does not count: 500 units in a view 200 wide make 2 pages.
    return {floorToInt(scrollSize().width / size().width), floorToInt(scrollSize().height / size().height)};
}

void SlideView::scrollToPage(Page target, Millis time) {
    // The lower limit is applied last, so a count of 0 still gives the first page.
    const auto before = [](int page, int count) { return std::max(1, std::min(page, count)) - 1; };
    // Content moves left and up to show later pages: with a step of 200, page 3 lies at -400.
    glideTo({-before(target.x, pageCount().x) * step_.width, -before(target.y, pageCount().y) * step_.height},
            time);
}

bool SlideView::canScrollPageDelta(int dx, int dy) const {
    const Page to{page_.x + dx, page_.y + dy};
    return to.x >= 1 && to.x <= pageCount().x && to.y >= 1 && to.y <= pageCount().y;
}

void SlideView::snap() {
    const Point at = contentPosition();
    // With a step of 200, a drag that ends at -290 goes to -200, and one at -310 to -400.
    const Point nearest{roundHalfUp(at.x / step_.width) * step_.width,
                        roundHalfUp(at.y / step_.height) * step_.height};
    // Content already on a page does not glide, so no page event follows.
    if (nearest != at) glideTo(nearest, kScrollTime);
}

void SlideView::glideTo(Point position, Millis time) {
    scrollToPosition(position, time, [this] {
        const Point at = contentPosition();
        // The reverse of scrollToPage: -400 with a step of 200 gives page 3.
        page_ = {1 - floorToInt(at.x / step_.width), 1 - floorToInt(at.y / step_.height)};
        updatePageContent();
    });
}

void SlideView::updatePageContent() const {
    if (slide_.onUIEvent) slide_.onUIEvent(page_);
}

}  // namespace bw
