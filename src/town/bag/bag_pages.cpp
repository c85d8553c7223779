/*
 * Keeps the page number and redraws for it: paging and sorting change the page or the bag, then
 * call `update`, in which the derived dialog builds the page anew from `clearPage` and `addCell`.
 */
#include "town/bag/bag_pages.h"

namespace bw {

BagPagesDialog::BagPagesDialog(Context& ctx, std::string_view layoutFile) : DlgScene(ctx, layoutFile) {
    onRelease("btnPrev", [this] { turnTo(currentPage_ - 1); });
    onRelease("btnNext", [this] {
        if (!currentBagLocked()) turnTo(currentPage_ + 1);
    });
    onRelease("btnOrganize", [this] {
        // `onOrganized` comes before `update`, so that a derived dialog can drop what it remembers
        // by cell before it draws.
        player().bag.organizeBag();
        onOrganized();
        update();
    });
    onRelease("btnUnlock", [this] {
        showDialog("pop_unlock_morebag", Effect::fade, 300ms,
                   UnlockBagPageParams{currentPage_, whileHere([this] { update(); })});
    });
}

void BagPagesDialog::turnTo(int page) {
    currentPage_ = std::clamp(page, 1, cst::BAG_PAGECOUNT);
    update();
}

std::vector<BagSlot> BagPagesDialog::clearPage() {
    const std::optional<BagPage> page = player().bag.getBag(currentPage_);
    node("layerBag").removeChildren();
    node("layerLocked").setVisible(!page);
    label("lblPage").setTextParams(currentPage_, cst::BAG_PAGECOUNT);

    // At either end the buttons fade but are not disabled here; `turnTo` holds the page in range.
    constexpr double kAtTheEnd = 0.45;
    button("btnPrev").alpha = currentPage_ > 1 ? 1 : kAtTheEnd;
    button("btnNext").alpha = page && currentPage_ < cst::BAG_PAGECOUNT ? 1 : kAtTheEnd;

    std::vector<BagSlot> stacks;
    if (page) std::ranges::remove_copy_if(*page, std::back_inserter(stacks), &BagSlot::empty);
    return stacks;
}

ItemSlot& BagPagesDialog::addCell(const BagSlot& stack, ItemSlot::Actions actions) {
    const ItemDetailParams item{stack.itemId, stack.count, ItemPosition::bag, currentPage_, stack.id};
    ItemSlot& cell = node("layerBag").add<ItemSlot>(ctx(), item, std::move(actions));
    cell.id = "cell" + std::to_string(stack.id);
    // Cells keep their gaps: stack 7 lies in column 1, row 1, at (29, 29), even if cell 6 is
    // empty.
    cell.setPosition(bagCellOffset(stack.id));
    if (player().bag.getItemButton() == stack.itemId) cell.showEquipedFrame();
    return cell;
}

}  // namespace bw
