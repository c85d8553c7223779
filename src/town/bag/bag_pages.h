/// A dialog that leafs through the bag, a page at a time. Its layout nests "frame_bag_page.tui" and has a
/// `btnOrganize`.
#pragma once

#include "widgets/obj_bag_item.h"

namespace bw {

/// Where a cell, counted from 1, lies in a grid of five columns.
constexpr Point bagCellOffset(int cell) {
    constexpr int kColumns = 5, kPitch = 29;
    const int column = (cell - 1) % kColumns, row = (cell - 1) / kColumns;
    return {static_cast<double>(column * kPitch), static_cast<double>(row * kPitch)};
}

class BagPagesDialog : public DlgScene {
protected:
    /// Wires paging, sorting and unlocking. The derived constructor calls the first `update`.
    BagPagesDialog(Context& ctx, std::string_view layoutFile);

    /// Redraws all from the record: `clearPage`, and `addCell` for what that answers.
    virtual void update() = 0;

    /// The stacks have moved to other cells; `update` follows.
    virtual void onOrganized() {}

    int currentPage() const { return currentPage_; }
    bool currentBagLocked() const { return !player().bag.getListUnlocked(Bag::listName(currentPage_)); }

    /// Shows the page's number and lock over empty cells, and answers the stacks that lie on it.
    std::vector<BagSlot> clearPage();

    /// The item of the battle's button is framed.
    ItemSlot& addCell(const BagSlot& stack, ItemSlot::Actions actions);

    /// In content units.
    Point cellCentre(int cell) const { return node("layerBag").localToContent(bagCellOffset(cell)); }

private:
    void turnTo(int page);

    int currentPage_ = 1;
};

}  // namespace bw
