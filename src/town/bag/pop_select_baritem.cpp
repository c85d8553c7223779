#include "state/define_screen.h"
#include "town/bag/bag_pages.h"
#include "town/screens.h"

namespace bw {
namespace {

/// Every potion and food in the bag, once each, to put on the battle's item button.
class ItemChooser final : public DlgScene {
public:
    explicit ItemChooser(Context& ctx) : DlgScene(ctx, "pop_select_baritem.tui"), usable_(usableItems()) {
        onRelease("btnClose", [this] { hide(Effect::fade, 200ms); });
        // One cell a frame, so that a long list never holds a frame up.
        if (!usable_.empty()) filling_ = every(1ms, [this] { addNext(); });
        tourTrigger();
    }

private:
    /// In the order of the bag, each id where it first lies.
    std::vector<std::string> usableItems() const {
        std::vector<std::string> found;
        for (int page = 1; page <= cst::BAG_PAGECOUNT; ++page) {
            const std::optional<BagPage> cells = player().bag.getBag(page);
            if (!cells) continue;
            for (const BagSlot& cell : *cells) {
                const std::optional<ItemData> data = items().getItemData(cell.itemId);
                if (data && data->useable && data->type == ItemType::item &&
                    std::ranges::find(found, cell.itemId) == found.end())
                    found.push_back(cell.itemId);
            }
        }
        return found;
    }

    void addNext() {
        const int k = shown_++;
        const std::string& itemId = usable_.at(k);
        const ItemDetailParams item{itemId, player().bag.getItemCountFromBag(itemId), ItemPosition::bag};
        ItemSlot& cell =
            node("layerBag").add<ItemSlot>(ctx(), item, ItemSlot::Actions{.onClick = [this](ItemSlot& slot) {
                                               choose(slot.itemId());
                                           }});
        cell.id = "cell" + std::to_string(k + 1);
        cell.setPosition(bagCellOffset(k + 1));
        if (player().bag.getItemButton() == itemId) cell.showEquipedFrame();
        node("lblNoOne").setVisible(false);
        if (shown_ == std::ssize(usable_)) filling_.cancel();
    }

    void choose(const std::string& itemId) {
        player().bag.setItemButton(itemId);
        hide(Effect::fade, 200ms);
        tourPass("btnSelectItem");
    }

    std::vector<std::string> usable_;
    int shown_ = 0;
    Ticket filling_;
};

}  // namespace

void define_pop_select_baritem(Context& ctx) {
    defineScreen<ItemChooser>(ctx, "pop_select_baritem");
}

}  // namespace bw
