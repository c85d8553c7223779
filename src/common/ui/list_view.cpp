/*
 * Keeps rows along one axis, or in a grid, inside a scroll view. A new row waits hidden in
 * unplaced_ until insertRow() moves it into the content and measures it; placeRows() then
 * recomputes the positions and the total length, as it does after a removal. Scrolling and the
 * arrow work from that length. Row indices count from 1, and a row leaves rows_ before the list
 * removes its node.
 */
#include "common/ui/list_view.h"

#include "common/ui/toolkit.h"

#include <algorithm>
#include <cmath>

namespace bw {
namespace {

constexpr Millis kScrollTime = 300ms;
constexpr double kArrowHop = 5;

/// How near its end the content counts as there.
constexpr double kVerticalEndMargin = 1e-6, kHorizontalEndMargin = 80;

ScrollOptions scrollOptions(const ListOptions& options) {
    return {.size = options.size,
            .horizontal = options.style == ListStyle::horizontal,
            .vertical = options.style == ListStyle::vertical,
            .isBounceEnabled = options.isBounceEnabled,
            .hideBackground = options.hideBackground,
            .hideScrollBar = options.hideScrollBar,
            .backgroundColor = options.color};
}

Point gridPlace(const ListGrid& grid, int place, double space, double screenWidth) {
    const double pitch = grid.columnWidth + space;
    const double margin = (screenWidth - pitch * grid.columnCount) / 2;
    const int column = place % grid.columnCount, line = place / grid.columnCount;
    return {margin + pitch * column + grid.columnWidth / 2, (grid.rowHeight + space) * line};
}

}  // namespace

TuiNode& ListRow::tui() const {
    if (!tui_) throw std::logic_error("this row has no layout");
    return *tui_;
}

// scrollView_ is built from options_, not from the parameter, which has been moved from by then,
// so options_ must stay declared before it.
ListView::ListView(Toolkit& toolkit, ListOptions options)
    : toolkit_(toolkit), options_(std::move(options)),
      scrollView_(add<ScrollView>(toolkit.platform.loop, toolkit.platform.stage, toolkit.platform.tweens,
                                  scrollOptions(options_))),
      unplaced_(add<Group>()) {
    unplaced_.isVisible = false;
    scrollView_.onDrag = [this](const TouchEvent& event) {
        if (event.phase == TouchPhase::began || event.phase == TouchPhase::ended) resetArrow();
    };
    scrollView_.onLimit = [this](ScrollEdge) { resetArrow(); };
    if (!options_.arrowfile.empty()) addArrow();
}

void ListView::addArrow() {
    auto image = toolkit_.mgr_res.newImage(options_.arrowfile);
    if (!image) return;
    arrow_ = &add(std::move(image));
    const Point edge = onAxis(viewLength() / 2), inside = edge - onAxis(kArrowHop);
    arrow_->setPosition(edge);
    arrow_->isVisible = false;
    arrow_->scope += toolkit_.transitionSP.forever(
        *arrow_, {{.time = 300ms, .x = edge.x, .y = edge.y}, {.time = 100ms, .x = inside.x, .y = inside.y}});
}

ListRow& ListView::newRow() {
    return unplaced_.add<ListRow>();
}

ListRow& ListView::newRow(std::string_view layoutFile) {
    ListRow& made = newRow();
    TuiNode& layout = made.add(toolkit_.mgr_tui.loadtui(layoutFile, [this, &made](const TuiEvent& event) {
        // Looked up at each event, because insertions and removals shift the index. A row that is
        // waiting or hidden isn't found and reports nothing.
        const auto place = std::ranges::find(rows_, &made);
        if (place != rows_.end()) onTUIEvent(static_cast<int>(place - rows_.begin()) + 1, event);
    }));
    made.tui_ = &layout;
    const double length = along({layout.tui_content_width, layout.tui_content_height});
    (isVertical() ? made.fixHeight : made.fixWidth) = length;
    // The row's origin is the far end of its slot, so the layout is centred half a length before
    // it.
    layout.centreOn(onAxis(-length / 2));
    return made;
}

void ListView::insertRow(int index, ListRow& row) {
    scrollView_.content().insert(row);
    const Size drawn = row.drawnSize();
    row.length_ = isVertical() ? row.fixHeight.value_or(drawn.height) : row.fixWidth.value_or(drawn.width);
    rows_.insert(rows_.begin() + index - 1, &row);
    placeRows();
}

void ListView::placeRows() {
    const Point middle =
        isVertical() ? Point{options_.size.width / 2, 0} : Point{0, options_.size.height / 2};
    length_ = 0;
    for (int place = 0; ListRow * placed : rows_) {
        if (const auto& grid = options_.grid) {
            placed->setPosition(
                gridPlace(*grid, place++, options_.spaceSize, toolkit_.platform.stage.size().width));
            length_ = placed->y + grid->rowHeight;
            continue;
        }
        const bool fixed = (isVertical() ? placed->fixHeight : placed->fixWidth).has_value();
        // With rows 40 long and a space of 5, fixed ones go to 40 and 85, measured ones to 20 and
        // 65.
        placed->setPosition(middle + onAxis(length_ + placed->length_ * (fixed ? 1 : 0.5)));
        length_ += placed->length_ + options_.spaceSize;
    }
    isVertical() ? scrollView_.setScrollHeight(length_) : scrollView_.setScrollWidth(length_);
}

ListRow* ListView::takeRow(int index) {
    if (rows_.empty()) return nullptr;
    index = std::clamp(index, 1, count());
    ListRow* taken = &row(index);
    rows_.erase(rows_.begin() + index - 1);
    forget(index);
    placeRows();
    return taken;
}

void ListView::removeItem(int index) {
    if (rows_.empty()) return;
    index = std::clamp(index, 1, count());
    if (onItemRemove) onItemRemove(row(index), index);
    // takeRow() clamps again and may return null, since onItemRemove can have changed the list.
    if (ListRow* taken = takeRow(index)) taken->removeSelf();
}

void ListView::hideItem(int index) {
    if (ListRow* taken = takeRow(index)) taken->isVisible = false;
}

void ListView::clear() {
    while (!rows_.empty()) hideItem(count());
}

void ListView::discardRows() {
    clear();
    scrollView_.content().removeChildren();
    unplaced_.removeChildren();
}

void ListView::uninit() {
    discardRows();
    isVisible = false;
    silence();
}

void ListView::scrollToHead() {
    scrollView_.scrollToPosition({}, 10ms);
}

void ListView::scrollToTail() {
    if (viewLength() < length_) scrollView_.scrollToPosition(onAxis(viewLength() - length_), kScrollTime);
}

void ListView::scrollTo(int index) {
    double offset = 0;
    for (int before = 1; before < index && before <= count(); ++before) offset += row(before).length_;
    // Sideways the row is brought to the middle, going by the first row's fixWidth. In a view of
    // 300 with rows of 100 and no space, row 3 gives 200 - 100, so the content goes to -100.
    if (!isVertical()) offset -= (viewLength() - (rows_.empty() ? 0 : row(1).fixWidth.value_or(0))) / 2;
    scrollView_.scrollToPosition(onAxis(-offset), kScrollTime);
}

bool ListView::resetArrow() {
    if (!arrow_) return false;
    // What still lies past the far edge. The position falls below 0 as the list scrolls: 250 - 100
    // - 150 = 0 at the end, which hides the arrow.
    const double beyond = length_ - viewLength() + along(scrollView_.contentPosition());
    arrow_->isVisible =
        length_ >= viewLength() && beyond > (isVertical() ? kVerticalEndMargin : kHorizontalEndMargin);
    return true;
}

void ListView::onTUIEvent(int index, const TuiEvent& event) {
    if (event.phase == TouchPhase::moved && std::abs(along(event.at - event.start)) > kDragThreshold)
        scrollView_.takeFocus(event);
    // Called through a copy, so a handler may replace onItemEvent while it runs.
    if (const auto call = onItemEvent; call && event.isRelease()) call(index, event);
}

}  // namespace bw
