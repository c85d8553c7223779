/*
 * Builds an item cell and turns touches on it into a tap, a drag or a scroll of the surrounding
 * list. The constructor looks the item up once and fills the layout from it. Touch events then
 * pass through one handler, where a drag, once begun, takes precedence over everything else.
 */
#include "widgets/obj_bag_item.h"

#include "common/ui/list_view.h"

#include <cmath>

namespace bw {
namespace {

constexpr double kDragDistance = 10;
constexpr double kTintAlpha = 0.75;
constexpr double kCountAboveLevel = 18;
constexpr Point kOffScreen{-1000, -1000};

}  // namespace

ItemSlot* ItemSlot::addTo(Context& ctx, Group& into, ItemDetailParams item, Actions actions) {
    return item.itemId.empty() ? nullptr : &into.add<ItemSlot>(ctx, std::move(item), std::move(actions));
}

ItemSlot::ItemSlot(Context& ctx, ItemDetailParams item, Actions actions)
    : GameWidget(ctx, "obj_bag_item.tui"), item_(std::move(item)),
      itemData_(items().getItemData(item_.itemId)), actions_(std::move(actions)) {
    // A count of zero, below zero or NaN is taken as one item.
    if (!(item_.count > 0)) item_.count = 1;
    tui().centreOn();
    showItem();
    hideEquipedFrame();
    setCheck(false);

    // A drag that something else cuts short ends on nothing.
    auto& onInterrupted = button("btnBagItem").pushButton().onInterrupted;
    // The capture copies the button's own handler before the assignment replaces it, so that the
    // button still rises. The drop then lands far outside any target, yet the maker hears that the
    // drag is over.
    onInterrupted = [this, rise = onInterrupted] {
        rise();
        if (hangup_) drop(kOffScreen);
    };
}

void ItemSlot::showItem() {
    const ItemData data = itemData_.value_or(ItemData{});
    addIcon(node("layerIcon"), data.icon);

    const bool isCard = data.item_type == ItemKind::card;
    node("pnlBG").setVisible(!isCard);
    TuiNode& quality = node("sprQuality");
    quality.setVisible(!isCard && data.quality != 1);
    quality.tint = cst::qualityColor(data.quality);
    quality.alpha = kTintAlpha;

    label("lblLevel").setText("Lv." + std::to_string(data.level));
    label("lblLevel").setVisible(data.type == ItemType::equipment);
    label("lblCount").setText(item_.count);
    label("lblCount").setVisible(item_.count > 1);
    // Equipment shows its level too, so the count moves up by 18. The shift is relative: running
    // this method twice on one slot would move the label twice.
    if (data.type == ItemType::equipment) label("lblCount").y -= kCountAboveLevel;
}

void ItemSlot::click() {
    if (actions_.onClick) actions_.onClick(*this);
}

void ItemSlot::ignoreTouches() {
    Button& face = button("btnBagItem").pushButton();
    face.onTouch = face.onTap = nullptr;
}

void ItemSlot::drop(Point at) {
    if (actions_.onDropped) actions_.onDropped(*this, at);
}

void ItemSlot::onTUIEvent(const TuiEvent& event) {
    if (event.phase == TouchPhase::began) return;
    if (event.phase == TouchPhase::moved) {
        // The larger of the two axis distances, not the diagonal: 8 across and 6 down count as 8,
        // which is not yet a drag.
        const double moved =
            std::max(std::abs(event.at.x - event.start.x), std::abs(event.at.y - event.start.y));
        // The flag stays set when the finger returns to its start, so the release there is a drop
        // and not a tap.
        if (actions_.onHangUp && moved > kDragDistance) hangup_ = true;
        if (hangup_) return actions_.onHangUp(*this, event.at);
        // In a list, a finger that sets off on the icon scrolls the list, as it would from the rest of the
        // row: the icons of a recipe cover most of it.
        if (moved > ListView::kDragThreshold) {
            for (Group* around = parent(); around; around = around->parent()) {
                // Hands the touch to the nearest enclosing list, found by walking up the parents;
                // without one the move is ignored.
                if (auto* list = dynamic_cast<ListView*>(around)) return list->scrollView().takeFocus(event);
            }
        }
    } else if (hangup_) {
        // Any ending of a drag counts here, not just a release, whereas the taps below need a real
        // release.
        drop(event.at);
    } else if (event.isRelease() && actions_.onClick) {
        click();
    } else if (event.isRelease() && itemData_) {
        showDialog("pop_bag_item", Effect::fromTop, 200ms, item_);
    }
}

}  // namespace bw
