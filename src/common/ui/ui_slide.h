/// A scroll view in pages: a drag that ends between two glides to the nearer.
#pragma once

#include "platform/display/scroll_view.h"

namespace bw {

class Platform;

/// Column and row, counted from 1.
struct Page {
    int x = 1, y = 1;

    bool operator==(const Page&) const = default;
};

struct SlideOptions {
    ScrollOptions view;  ///< Its friction is ignored: pages do not coast.
    Size scrollSize;
    std::optional<Size> pagination;  ///< One page's step; else the view's size.
    std::function<void(const TouchEvent&)> listener;
    std::function<void(Page)> onUIEvent;  ///< A glide has arrived at that page.
    bool debug = false;                   ///< Draws the page boundaries.
};

class SlideView final : public ScrollView {
public:
    SlideView(Platform& platform, SlideOptions options);

    Page page() const { return page_; }
    Page pageCount() const;

    /// A page beyond either end means the one at that end.
    void scrollToPage(Page target, Millis time = kScrollTime);
    bool canScrollPageDelta(int dx, int dy) const;
    void scrollPageDelta(int dx, int dy, Millis time = kScrollTime) {
        scrollToPage({page_.x + dx, page_.y + dy}, time);
    }
    void updatePageContent() const;

private:
    void snap();
    void glideTo(Point position, Millis time);

    SlideOptions slide_;
    Size step_;
    Page page_;
};

}  // namespace bw
