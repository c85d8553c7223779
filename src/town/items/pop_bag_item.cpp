/*
 * Compares an item with the piece worn in its slot and offers the actions that suit the place it
 * was opened from. The constructor looks up the data, fills one or two panels, lets the position
 * choose the buttons, and then wires the handlers. Selling and learning look in the bag again when
 * they run, because it may have changed since the dialog opened. Actions that go through end in
 * close(), which refreshes the bag dialog before this one hides.
 */
#include "state/cst.h"
#include "state/define_screen.h"
#include "town/items/wearing.h"
#include "town/screens.h"
#include "widgets/obj_bag_item.h"

#include <stdexcept>

namespace bw {
namespace {

constexpr Color kFits{1, 1, 0, 1};
constexpr Color kDoesNotFit{1, 0, 0, 1};

/// One item beside what the hero wears in its place, and what may be done with it where it lies.
class ItemDialog final : public DlgScene {
public:
    using Params = ItemDetailParams;

    // The data is looked up in the initialiser list, so an unknown id throws before any panel is
    // touched. Both params_ and data_ are the dialog's own copies, and price, level and craft can
    // still be read after the stack has left the bag.
    ItemDialog(Context& ctx, const Params& params)
        : DlgScene(ctx, "pop_bag_item.tui"), params_(params), data_(dataOf(params.itemId)) {
        describe(node("layerMain"), params_.itemId, data_);
        label("layerMain/lblCount").setTextParams(params_.count);  // a single one too
        const std::string worn = wornInPlace();
        if (!worn.empty()) describe(node("layerEquiped"), worn, dataOf(worn));
        node("layerEquiped").setVisible(!worn.empty());
        // This must come before the two checks below, which read the visibility it sets. For a
        // worn item it hides layerMain, and only then does the worn panel need its own close
        // button. When nothing is worn in the slot, layerMain moves to y 0 instead.
        showButtons();
        if (!node("layerEquiped").isVisible) node("layerMain").y = 0;
        node("layerEquiped/btnClose")
            .setVisible(node("layerEquiped").isVisible && !node("layerMain").isVisible);

        onRelease("btnClose", [this] { close(); });
        onRelease("btnEquip", [this] { equip(); });
        onRelease("btnUnequip", [this] { unequip(); });
        onRelease("btnSell", [this] { askToSell(); });
        onRelease("btnSet", [this] {
            player().bag.setItemButton(params_.itemId);
            close();
        });
        onRelease("btnLearn", [this] { learn(); });
    }

private:
    // Hands back a copy by value, and throws for an id that has no data instead of returning an
    // empty item.
    ItemData dataOf(const std::string& itemId) const {
        std::optional<ItemData> data = items().getItemData(itemId);
        if (!data) throw std::invalid_argument("there is no item " + itemId);
        return *std::move(data);
    }

    bool isEquipment() const { return data_.type == ItemType::equipment && data_.equip_type; }

    /// For equipment: the item in its slot, which may be this very one.
    std::string wornInPlace() const {
        // The empty string covers both an item that goes in no slot and a slot with nothing in it.
        // The constructor treats the two alike and hides layerEquiped.
        return isEquipment() ? player().equipment.getEquip(*data_.equip_type) : "";
    }

    // Fills either panel, so both must have the same child nodes. The level and career colours
    // compare the item with the hero as he is now, and a level equal to the hero's still fits.
    void describe(TuiNode& panel, const std::string& itemId, const ItemData& data) {
        panel.label("lblName").setText(items().getItemName(itemId));
        panel.label("lblName").setColor(cst::qualityColor(data.quality));
        panel.label("lblType").setText(typeLine(data));
        Label& level = panel.label("lblLevel");
        level.setText(text("itemdesc.level", data.level));
        level.setColor(data.level > player().level.getLevel() ? kDoesNotFit : kFits);
        Label& career = panel.label("lblCareer");
        const CareerRow& hero = player().career.row();
        if (data.career == "all") {
            career.setText(text("itemdesc.career_all"));
        } else {
            career.setText(text("itemdesc.career") + text("career." + data.career + ".name"));
        }
        // The data may give the career as "all", as the career's word or as its number in text.
        // For a hero whose getCareer() is 2, an item marked "2" fits just as one marked with his
        // career's word does.
        const bool forHero = data.career == "all" || data.career == hero.career ||
                             data.career == std::to_string(player().career.getCareer());
        career.setColor(forHero ? kFits : kDoesNotFit);
        panel.label("lblDesc").setText(items().getItemDesc(itemId));
        addIcon(panel.node("layerIcon"), data.icon);
        TuiNode& quality = panel.node("sprQuality");
        // Items of quality 1 and cards go without the quality overlay, though the name above still
        // takes the quality's colour.
        quality.setVisible(data.quality != 1 && data.item_type != ItemKind::card);
        quality.tint = cst::qualityColor(data.quality);
        quality.alpha = 0.75;
    }

    // Equipment reads as type, slot and style in that order, and a two-handed piece has its style
    // set inside the twohand text. Anything else, including equipment without a slot, gets the
    // single word for its item_type.
    std::string typeLine(const ItemData& data) const {
        if (data.type != ItemType::equipment || !data.equip_type)
            return text("itemdesc." + std::string(nameOf(data.item_type)));
        const std::string style = text("itemdesc." + data.style);
        return text("itemdesc." + std::string(nameOf(data.type))) + " " +
               text("itemdesc." + std::string(nameOf(*data.equip_type))) + " " +
               (data.is_twohand ? text("itemdesc.twohand", style) : style);
    }

    void showButtons() {
        // Everything is hidden first, so each case below names only what it shows. No case shows
        // btnRemove or btnBuy, and an item opened from the craft position has no action button at
        // all.
        for (const char* id :
             {"btnSell", "btnLearn", "btnEquip", "btnSet", "btnUnequip", "btnRemove", "btnBuy"})
            button(id).setVisible(false);
        switch (params_.position) {
        case ItemPosition::bag: {
            // At most one of learn, equip and set is true, with scrolls tested first and equipment
            // second. A useable scroll therefore offers Learn and not Set.
            const bool learns = data_.type == ItemType::scroll;
            const bool equips = !learns && data_.type == ItemType::equipment;
            const bool sets = !learns && !equips && data_.useable;
            button("btnLearn").setVisible(learns);
            button("btnEquip").setVisible(equips);
            button("btnSet").setVisible(sets);
            button("btnSell").setVisible(true);
            // With no other action beside it, Sell moves to x 0 and keeps its height. It stays in
            // view for an item that cannot be discarded, and only its enabled state follows the
            // flag.
            if (!learns && !equips && !sets) button("btnSell").moveTo({0, button("btnSell").y});
            button("btnSell").setEnabledAni(data_.discardable);
            break;
        }
        case ItemPosition::equiped:
            button("btnUnequip").setVisible(true);
            node("layerMain").setVisible(false);
            node("layerEquiped").y = 0;
            break;
        case ItemPosition::craft: break;
        }
    }

    /// Every way out tells the bag under it, which shows what changed.
    void close() {
        // The cast gives null when no bag dialog is found or when what is found does not show a
        // bag, and the update is then skipped.
        if (auto* bag = dynamic_cast<ShowsBag*>(ctx().mgr_popup.find("pop_bag"))) bag->update();
        hide(Effect::fromTop, 200ms);
    }

    void equip() {
        const EquipResult result = wearFromBag(ctx(), params_.itemId, params_.place());
        // On these two refusals the dialog stays open under the tip that wearFromBag has already
        // shown. bagFull is not among them and closes the dialog as a success does.
        if (result == EquipResult::cannotEquip || result == EquipResult::handsFull) return;
        close();
    }

    void unequip() {
        // The dialog closes whether or not the piece came off; takeOffIntoBag gives the tip when
        // it did not.
        takeOffIntoBag(game(), data_.equip_type);
        close();
    }

    double price() const { return data_.price; }

    void askToSell() {
        const std::string name = items().getItemName(params_.itemId);
        // The sale happens only in this callback, after the player agrees. By then the item may be
        // gone, in which case takeOne() fails and the dialog closes without paying. The batch
        // needs a named variable so that it lasts to the end of the callback.
        confirm(text("msg.sell_item", name, price()), [this, name] {
            const auto together = values().batch();  // the coins come only with the item that pays them
            if (!takeOne()) return close();
            audio("gaincoin");
            player().purse.addCoins(price());
            showtip("tip.sold", name, price());
            close();
        });
    }

    /// The dialog's own cell when it still holds the item, else nothing: a stack of exactly this id will do.
    std::optional<BagPlace> ownCell() const {
        // The cell is remembered from the opening, and another item may lie there by now.
        // Comparing the ids keeps a sale from taking the wrong item.
        const auto place = params_.place();
        if (place && player().bag.getBagItem(place->page, place->slot).itemId == params_.itemId) return place;
        return std::nullopt;
    }

    bool holdsOne() const { return ownCell() || player().bag.hasExactItem(params_.itemId); }

    // Takes from the dialog's own cell first, so the stack the player tapped is the one that
    // shrinks. If that cell no longer matches, one is taken from a stack of the same id elsewhere,
    // and false means that none could be removed.
    bool takeOne() {
        Bag& bag = player().bag;
        if (const auto place = ownCell()) return bag.removeItemFromBag(place->page, place->slot, 1);
        return bag.removeExactItem(params_.itemId, 1);
    }

    void learn() {
        Crafting& crafting = player().crafting;
        // The order of the checks matters. Too low a level leaves the dialog open with a tip,
        // while an unknown craft or a missing scroll closes it silently. The scroll is taken only
        // after learnCraft succeeds, so a recipe already known costs nothing. The result of
        // takeOne() is not looked at, which is why holdsOne() comes first.
        if (crafting.getCraftLevel(CraftType::misc) < data_.level)
            return showtip("tip.craft_misc_level_low", data_.level);  // the level that the scroll asks for
        if (!tables().craftData.contains(data_.craft) || !holdsOne()) return close();
        const auto together = values().batch();  // the recipe is learned only with the scroll that teaches it
        if (!crafting.learnCraft(data_.craft)) return showtip("tip.learn_already");
        takeOne();
        showtip("tip.learn_craft", items().getItemName(tables().craftData.at(data_.craft).return_item));
        close();
    }

    Params params_;
    ItemData data_;
};

}  // namespace

void define_pop_bag_item(Context& ctx) {
    defineScreen<ItemDialog>(ctx, "pop_bag_item");
}

}  // namespace bw
