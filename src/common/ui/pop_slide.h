/// Pictures with a line under each, one page at a time: the finger drags them, the arrows and the dots turn
/// them.
#pragma once

#include "common/ui/popup.h"

namespace bw {

class Image;
class SlideView;

class SlidePopup final : public Popup {
public:
    static constexpr const char* kName = "common.pop_slide";

    struct Page {
        std::string image;  ///< A resource name; a page without one shows only its text.
        std::string text;
    };

    struct Params {
        std::string title;
        std::vector<Page> pages;
        int page = 1;                          ///< The first one shown, counted from 1.
        std::function<void(int page)> onPage;  ///< Each time another comes to rest.
    };

    SlidePopup(Toolkit& toolkit, Params params);

    int page() const;

private:
    void showPage(int page);

    Params params_;
    SlideView* view_ = nullptr;
    std::vector<Image*> dots_;
};

}  // namespace bw
