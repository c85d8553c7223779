/// The part of a `CustomList` that knows nothing of the rows' data: placing, scrolling, touches, the arrow.
#pragma once

#include "common/ui/tui_node.h"
#include "platform/display/scroll_view.h"

namespace bw {

struct Toolkit;

enum class ListStyle { vertical, horizontal };

struct ListGrid {
    int columnCount = 3;
    double columnWidth = 100;
    double rowHeight = 60;
};

struct ListOptions {
    Size size{100, 100};  ///< Of the view, which is centred on the list's position.
    ListStyle style = ListStyle::vertical;
    bool hideScrollBar = false;
    bool hideBackground = false;
    bool isBounceEnabled = true;
    Color color = kWhite;
    std::string arrowfile;  ///< Hops at the far edge while there is more to see.
    double spaceSize = 0;   ///< Between rows.
    std::optional<ListGrid> grid;
};

class ListRow final : public Group {
public:
    /// The length of its slot, at whose far end its origin then lies. Without one the row is measured, and
    /// its origin lies in the middle of the slot.
    std::optional<double> fixHeight, fixWidth;

    /// Of a row that was made from a layout.
    TuiNode& tui() const;

private:
    friend class ListView;

    TuiNode* tui_ = nullptr;
    double length_ = 0;  ///< As it was when the row was added.
};

class ListView : public Group {
public:
    /// How far a finger moves along the list before the press of a row becomes a scroll.
    static constexpr double kDragThreshold = 15;

    ListView(Toolkit& toolkit, ListOptions options);

    /// A button of a row was released.
    std::function<void(int index, const TuiEvent& event)> onItemEvent;

    /// Before `removeItem` takes the row away.
    std::function<void(ListRow& row, int index)> onItemRemove;

    /// For `onItemCreate`: an empty row, or one that a layout fills and whose buttons report to the list.
    ListRow& newRow();
    ListRow& newRow(std::string_view layoutFile);

    int count() const { return static_cast<int>(rows_.size()); }
    ListRow& row(int index) const { return *rows_.at(index - 1); }

    /// An index beyond either end means the row at that end.
    void removeItem(int index);

    /// The row stays in the view, hidden, so that its owner can hand it back later.
    void hideItem(int index);
    void clear();

    /// Frees every row, the hidden ones too. For an owner that hands none back.
    void discardRows();

    /// Empties the list for good.
    void uninit();

    void setLocked(bool locked) { scrollView_.setLocked(locked); }
    void scrollToHead();
    void scrollToTail();
    void scrollTo(int index);

    /// False when there is no arrow.
    bool resetArrow();

    /// Where a row's touches go. Rows made by `newRow` from a layout come here by themselves.
    void onTUIEvent(int index, const TuiEvent& event);

    ScrollView& scrollView() const { return scrollView_; }
    const Node* arrowSprite() const { return arrow_; }

protected:
    void insertRow(int index, ListRow& row);
    virtual void forget(int index) = 0;

private:
    bool isVertical() const { return options_.style == ListStyle::vertical; }
    double along(Point point) const { return isVertical() ? point.y : point.x; }
    double viewLength() const { return along({options_.size.width, options_.size.height}); }
    Point onAxis(double length) const { return isVertical() ? Point{0, length} : Point{length, 0}; }
    void addArrow();
    ListRow* takeRow(int index);
    void placeRows();

    Toolkit& toolkit_;
    ListOptions options_;
    ScrollView& scrollView_;
    Group& unplaced_;  ///< Hides the new rows until they are added.
    Node* arrow_ = nullptr;
    std::vector<ListRow*> rows_;
    double length_ = 0;
};

}  // namespace bw
