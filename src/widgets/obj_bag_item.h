/// One item in a cell: its icon, quality, level and count. A tap opens the item dialog, unless its maker has
/// another use for it.
#pragma once

#include "state/params/bag_params.h"
#include "state/screen.h"

namespace bw {

/// The bag screen is one, so that the item dialog over it can have it show what the dialog changed.
class ShowsBag {
public:
    virtual void update() = 0;

protected:
    ~ShowsBag() = default;
};

/// 28 x 28, centred on its position. `removeSelf` is all the clean-up that it needs.
class ItemSlot final : public GameWidget {
public:
    /// Told where the finger is, in content units.
    using DragAction = std::function<void(ItemSlot& slot, Point at)>;

    struct Actions {
        std::function<void(ItemSlot& slot)> onClick;
        DragAction onHangUp;  ///< At every move of a drag. Without it the slot cannot be dragged.
        DragAction onDropped;
    };

    /// Adds a slot at the group's origin: `ItemSlot::addTo(ctx(), node("layerItem"), {itemId, count})`. Null,
    /// and nothing is added, for an empty id.
    static ItemSlot* addTo(Context& ctx, Group& into, ItemDetailParams item, Actions actions = {});

    /// An item that the table lacks shows as a bare cell, and has no dialog.
    ItemSlot(Context& ctx, ItemDetailParams item, Actions actions);

    const ItemDetailParams& item() const { return item_; }
    const std::string& itemId() const { return item_.itemId; }
    const std::optional<ItemData>& itemData() const { return itemData_; }

    void setCheck(bool checked) { node("sprCheck").setVisible(checked); }
    bool checked() const { return node("sprCheck").isVisible; }

    void showEquipedFrame() { node("layerEquiped").setVisible(true); }
    void hideEquipedFrame() { node("layerEquiped").setVisible(false); }

    /// Runs the maker's tap action, if there is one.
    void click();

    /// Makes it a mere picture: touches reach what lies behind it.
    void ignoreTouches();

private:
    void showItem();
    void onTUIEvent(const TuiEvent& event) override;
    void drop(Point at);

    ItemDetailParams item_;
    std::optional<ItemData> itemData_;
    Actions actions_;
    bool hangup_ = false;  ///< Once it has been dragged, every release is a drop.
};

}  // namespace bw
