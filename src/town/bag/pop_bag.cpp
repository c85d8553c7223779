#include "common/core/sptools.h"
#include "state/define_screen.h"
#include "town/bag/bag_pages.h"
#include "town/items/wearing.h"
#include "town/screens.h"
#include "widgets/spr_player.h"

#include <cmath>
#include <variant>

namespace bw {
namespace {

constexpr double kHeroScale = 2;
constexpr double kDragged = 0.5;
constexpr double kMarkPitch = 11, kMarkWidth = 10, kLockFaded = 0.6;
constexpr double kMarksAfter = 8;                   ///< From the page's number to its first mark.
constexpr double kSlotReach = 40, kCellReach = 30;  ///< The sides of the squares that take a drop.

/// Each slot and the node that shows it. The drop test tries them in this order.
constexpr std::pair<EquipSlot, std::string_view> kSlots[] = {
    {EquipSlot::head, "layerHead"}, {EquipSlot::body, "layerBody"},       {EquipSlot::pants, "layerPants"},
    {EquipSlot::cape, "layerCape"}, {EquipSlot::offhand, "layerOffhand"}, {EquipSlot::hand, "layerHand"},
    {EquipSlot::ring, "layerRing"}, {EquipSlot::shoes, "layerShoes"},     {EquipSlot::neck, "layerNeck"},
};

struct OnSlot {
    EquipSlot slot;
};
struct OnCell {
    int cell;
};
struct Nowhere {};
using DropTarget = std::variant<OnSlot, OnCell, Nowhere>;

Rect square(Point centre, double side) {
    return {centre.x - side / 2, centre.y - side / 2, side, side};
}

/// The hero in his gear, the nine slots around him, and the bag a page at a time. Items move by dragging.
class BagScreen final : public BagPagesDialog, public ShowsBag {
public:
    explicit BagScreen(Context& ctx) : BagPagesDialog(ctx, "pop_bag.tui") {
        hero_.setScale(kHeroScale);
        hero_.play("stand");
        node("sprCursor").setVisible(false);
        label("lblPlayerLevel").setTextParams(player().level.getLevel());

        onRelease("btnClose", [this] { hide(Effect::fromBottom, 300ms); });
        onRelease("btnSell", [this] {
            hide();
            showDialog("pop_sell", Effect::fromTop, 200ms);
        });
        update();
    }

    void update() override {
        player().equipment.updatePlayer(hero_);
        showWorn();
        for (const BagSlot& stack : clearPage()) addCell(stack, dragging());
        label("lblCoins").setText(sptools::FormatNumber(player().purse.getCoins()));
        label("lblGems").setText(sptools::FormatNumber(player().purse.getGems()));
        label("lblScore").setTextParams(sptools::FormatNumber(player().stats.getScore()));
        showPageMarks();
    }

private:
    ItemSlot::Actions dragging() {
        return {.onHangUp = [this](ItemSlot& slot, Point at) { hang(slot, at); },
                .onDropped = [this](ItemSlot& slot, Point at) { drop(slot, at); }};
    }

    void showWorn() {
        for (ItemSlot* slot : worn_) slot->removeSelf();
        worn_.clear();
        for (const auto& [slot, place] : kSlots) {
            const ItemDetailParams item{player().equipment.getEquip(slot), 1, ItemPosition::equiped};
            if (ItemSlot* shown = ItemSlot::addTo(ctx(), node(place), item, dragging()))
                worn_.push_back(shown);
        }
    }

    /// After the page's number, a dot for each page that is open and a lock for the first that is not; the
    /// words and the marks are centred as one.
    void showPageMarks() {
        const Bag& bag = player().bag;
        int shown = 1;
        while (shown < cst::BAG_PAGECOUNT && bag.getListUnlocked(Bag::listName(shown))) ++shown;
        auto& words = dynamic_cast<OutlinedLabel&>(label("lblPage"));
        const double wordsWidth = std::ceil(words.textObject().textSize().width);
        const double marksWidth = (shown - 1) * kMarkPitch + kMarkWidth;
        const double left = -std::round((wordsWidth + kMarksAfter + marksWidth) / 2);
        words.setPosition({words.orgX + left + wordsWidth / 2, words.y});
        const double firstMark = left + wordsWidth + kMarksAfter + kMarkWidth / 2;
        for (int page = 1; page <= cst::BAG_PAGECOUNT; ++page) {
            TuiNode& mark = node("sprMark", page);
            const bool open = bag.getListUnlocked(Bag::listName(page)), current = page == currentPage();
            mark.setVisible(page <= shown);
            mark.x = firstMark + (page - 1) * kMarkPitch;
            mark.node("sprOn").setVisible(open && current);
            mark.node("sprOff").setVisible(open && !current);
            mark.node("sprLock").setVisible(!open);
            mark.node("sprLock").alpha = current ? 1 : kLockFaded;
        }
    }

    void hang(ItemSlot& slot, Point at) {
        slot.alpha = kDragged;
        if (!floating_) {
            floating_ = &view.add<ItemSlot>(ctx(), slot.item(), ItemSlot::Actions{});
            floating_->ignoreTouches();
            floating_->id = "floating";  // what the finger carries lies over the rest, as it should
        }
        floating_->setPosition(view.contentToLocal(at));
        showTarget(targetAt(at));
    }

    /// Frames the slot or the cell that would take the item if it were let go now.
    void showTarget(const DropTarget& target) {
        TuiNode& cursor = node("sprCursor");
        std::optional<Point> at;
        if (const auto* onSlot = std::get_if<OnSlot>(&target)) {
            for (const auto& [slot, place] : kSlots) {
                if (slot == onSlot->slot) at = node(place).localToContent();
            }
        } else if (const auto* onCell = std::get_if<OnCell>(&target)) {
            at = cellCentre(onCell->cell);
        }
        cursor.setVisible(at.has_value());
        if (at) cursor.setPosition(cursor.parent()->contentToLocal(*at));
    }

    void drop(ItemSlot& slot, Point at) {
        if (floating_) floating_->removeSelf();
        floating_ = nullptr;
        node("sprCursor").setVisible(false);
        slot.alpha = 1;
        const DropTarget target = targetAt(at);
        if (const auto* onSlot = std::get_if<OnSlot>(&target)) {
            if (!wear(slot, onSlot->slot)) return;  // beside a two-handed weapon it stays as it was
        } else if (const auto* onCell = std::get_if<OnCell>(&target)) {
            putInBag(slot, onCell->cell);
        }
        update();
    }

    DropTarget targetAt(Point at) const {
        for (const auto& [slot, place] : kSlots) {
            if (square(node(place).localToContent(), kSlotReach).contains(at)) return OnSlot{slot};
        }
        for (int cell = 1; cell <= cst::BAG_PAGESIZE; ++cell) {
            if (square(cellCentre(cell), kCellReach).contains(at)) return OnCell{cell};
        }
        return Nowhere{};
    }

    /// False only when nothing is to be redrawn.
    bool wear(const ItemSlot& slot, EquipSlot target) {
        if (refuseToWear(ctx(), slot.itemId())) return true;
        if (slot.itemData()->equip_type != target) {
            showtip("tip.cannot_equip_thisposition");
            return true;
        }
        // From exactly the stack that was dragged, and a worn item is put on again in place of itself.
        return wearFromBag(ctx(), slot.itemId(), slot.item().place()) != EquipResult::handsFull;
    }

    /// A worn item goes wherever the bag has room for it; a stack of this page changes places.
    void putInBag(const ItemSlot& slot, int cell) {
        const ItemDetailParams& item = slot.item();
        if (item.position == ItemPosition::equiped) {
            const std::optional<ItemData>& data = slot.itemData();
            takeOffIntoBag(game(), data ? data->equip_type : std::nullopt);
        } else if (item.bagPage == currentPage() && item.bagId && item.bagId != cell) {
            player().bag.switchBagItem(currentPage(), *item.bagId, currentPage(), cell);
        }
    }

    SprPlayer& hero_ = node("layerPlayer").add<SprPlayer>(ctx());
    std::vector<ItemSlot*> worn_;
    ItemSlot* floating_ = nullptr;
};

}  // namespace

void define_pop_bag(Context& ctx) {
    defineScreen<BagScreen>(ctx, "pop_bag");
}

}  // namespace bw
