/// Short messages that come and go by themselves. They lie above the screens and outlast a change of scene.
#pragma once

#include "common/core/mgr_lang.h"
#include "platform/display/node.h"

namespace bw {

class TuiNode;
struct Toolkit;

class Toasts {
public:
    explicit Toasts(Toolkit& toolkit) : toolkit_(toolkit) {}

    /// Slides in from the top, below those that are still there, into a row that none of them holds while
    /// one is free. Words that one of those already says are not shown twice.
    void showAtTop(std::string_view textKey, const TextParams& params);

    /// The toasts at the top come down below this node while it shows and no dialog is open, clear of what
    /// the player watches: the hero's bars, a battle's progress, a purse.
    void keepClearOf(Node& node);

    /// While this node shows, the toasts at the top keep out of the place of the centred toast, which the
    /// screen that it belongs to shows; a row that would reach into it goes below it.
    void keepCentreFreeWhile(Node& node);

    /// There is only one: a second call takes it over.
    void showCentred(std::string_view textKey, const TextParams& params);

    /// The key of each toast as it appears.
    Signal<std::string_view> shown;

private:
    /// Of the centred toast's layout: the height of its box, and how far below its origin its plate's
    /// middle lies.
    struct CentredShape {
        double height;
        double plateMiddle;
    };

    TuiNode& build(std::string_view layoutFile);
    std::string wordsOf(std::string_view textKey, const TextParams& params) const;
    double firstRow();
    std::size_t freeRow(std::size_t counted) const;
    double rowAt(TuiNode& toast, double first, std::size_t row);
    double centredY(double height) const;
    const CentredShape& centredShape();
    void write(TuiNode& toast, std::string_view textKey, const std::string& words);

    struct AtTop {
        Ref<Node> toast;
        std::string words;
        std::size_t row;
    };

    Toolkit& toolkit_;
    std::vector<AtTop> atTop_;
    std::optional<CentredShape> centredShape_;
    std::vector<Ref<Node>> clearOf_;
    std::vector<Ref<Node>> centreFreeWhile_;
    Ref<TuiNode> tip2Tui_;
    Handle tip2Trans_;
};

}  // namespace bw
