#include "common/core/sptools.h"
#include "common/core/tinyutils.h"
#include "common/ui/ui_customlist.h"
#include "state/define_screen.h"
#include "state/params/get_item_params.h"
#include "town/screens.h"
#include "town/workshop/workshop.h"
#include "widgets/obj_bag_item.h"

#include <map>

namespace bw {
namespace {

constexpr int kMaterialCells = 3;
constexpr double kListHeight = 240;
constexpr Millis kFillPeriod = 10ms;
constexpr double kShortAlpha = 0.45;     ///< Of the craft button of a recipe whose materials are short.
constexpr Millis kLeaveForHunt = 100ms;  ///< After the item source has said that it leaves.
constexpr Millis kRetry = 20ms;          ///< While another dialog is still closing.

/// The recipes of one discipline, a craft level at a time. A tap on a recipe starts it; a tap on a
/// material sends the player to fetch it.
class RecipeList final : public DlgScene {
public:
    using Params = CraftTypeParams;

    RecipeList(Context& ctx, const Params& params)
        : DlgScene(ctx, "pop_craft.tui"), type_(params.craftType),
          craftLevel_(player().crafting.getCraftLevel(type_)), shown_(craftLevel_) {
        addIcon(node("layerIcon"), disciplineOf(type_).icon);
        label("lblTitle").setText(disciplineName(ctx, type_));

        TuiNode& holder = node("layerList");
        const Size size{holder.boxSize().width, kListHeight};
        list_ = &holder.add<CustomList<int>>(ctx, ListOptions{.size = size,
                                                              .hideScrollBar = true,
                                                              .hideBackground = true,
                                                              .isBounceEnabled = true,
                                                              .arrowfile = "images/list_arrow.png"});
        list_->setPosition({size.width / 2, -size.height / 2});  // the box's middle; y runs down
        list_->onItemCreate = [this](int position, int craftId) { return rowFor(position, craftId); };
        list_->onItemEvent = [this](int position, const TuiEvent&) { start(list_->item(position)); };
        fill();

        passReleasesToTour();
        onRelease("btnClose", [this] { hide(Effect::fromTop, 300ms); });
        onRelease("btnPrev", [this] { turnTo(std::max(1, shown_ - 1)); });
        onRelease("btnNext", [this] { turnTo(std::min(craftLevel_, shown_ + 1)); });
        tourTrigger();
    }

private:
    void turnTo(int level) {
        shown_ = level;
        fill();
    }

    void fill() {
        filling_.cancel();
        list_->clear();
        if (type_ == CraftType::misc) {
            // Every learned recipe has to be looked at, so they come one a period and the dialog opens at
            // once.
            learned_ = player().crafting.learnedRecipes();
            next_ = 0;
            filling_ = every(kFillPeriod, [this] {
                if (next_ >= learned_.size()) return filling_.cancel();
                const int craftId = learned_[next_++];
                if (tables().craftData.at(craftId).level == shown_) list_->add(craftId);
            });
        } else if (const auto levels = tables().craftIndexData.find(type_);
                   levels != tables().craftIndexData.end()) {
            if (const auto recipes = levels->second.find(shown_); recipes != levels->second.end()) {
                for (const int craftId : recipes->second) list_->add(craftId);
            }
        }
        list_->scrollToHead();
        label("lblPage").setTextParams(shown_, craftLevel_);
        label("lblLevel").setTextParams(shown_);
    }

    /// A row is built once for each level and place while the dialog is open.
    ListRow* rowFor(int position, int craftId) {
        const int key = shown_ * 100 + position;
        if (const auto cached = rows_.find(key); cached != rows_.end()) {
            cached->second->isVisible = true;
            return cached->second;
        }
        const CraftRow& recipe = tables().craftData.at(craftId);
        ListRow& row = list_->newRow("obj_craft_item.tui");
        TuiNode& layout = row.tui();
        ItemSlot::addTo(ctx(), layout.node("layerReturn"), {recipe.return_item});
        layout.label("lblPrice").setText(sptools::FormatNumber(recipe.price));
        layout.label("lblTime").setText(tinyutils::getTimeStringBySec(recipe.spendtime));
        layout.node("sprEqual").setVisible(!recipe.items.empty());
        bool ready = true;
        for (int cell = 1; cell <= kMaterialCells; ++cell) {
            TuiNode& place = layout.node("layerItem", cell);
            const bool used = cell <= std::ssize(recipe.items);
            place.setVisible(used);
            if (used) ready = showMaterial(place, recipe.items[cell - 1]) && ready;
        }
        // Still pressed for its toast, but it looks out of reach.
        layout.node("btnGo").alpha = ready ? 1 : kShortAlpha;
        rows_[key] = &row;
        return &row;
    }

    /// False when the bag holds too few.
    bool showMaterial(TuiNode& place, const ItemListEntry& material) {
        // Found before the slot comes, which has a count and a check of its own.
        Label& progress = place.label("lblPG");
        Label& count = place.label("lblCount");
        TuiNode& check = place.node("sprCheck");
        const double have = player().bag.getItemCountFromBag(material.itemId);
        const double need = material.count.value_or(0);
        progress.setTextParams(have, need);
        count.setText("x" + sptools::FormatNumber(need));
        count.setVisible(need > 1);
        ItemSlot* slot = ItemSlot::addTo(ctx(), place, {material.itemId},
                                         {.onClick = [this, id = material.itemId](ItemSlot&) { hunt(id); }});
        if (slot) slot->toBack();
        check.setVisible(have >= need);
        progress.setVisible(have < need);
        return have >= need;
    }

    /// Counted anew at the tap: the bag may have changed since the row was built.
    void start(int craftId) {
        if (started_) return;
        const CraftRow& recipe = tables().craftData.at(craftId);
        {
            const auto together = values().batch();
            if (player().purse.getCoins() < recipe.price) return showtip("tip.not_enough_coins");
            if (!player().bag.holds(recipe.items)) return showtip("tip.not_enough_material");
            if (!player().crafting.newTask(craftId)) return showtip("tip.task_full");
            started_ = true;
            tourPass("btnBuild");
            (void)player().purse.spendCoins(recipe.price);
            player().bag.exchange(recipe.items, {});
        }
        audio("anvil");
        hide(Effect::fromTop, 300ms);
    }

    void hunt(const std::string& itemId) {
        const auto stage = player().progress.getLowestStageByItem(itemId);
        if (!stage) return showtip("tip.cannot_get_item_fromcraft");
        tourPass("btnGetItem");
        showDialog("pop_get_item", Effect::fromTop, 300ms,
                   GetItemParams{.itemId = itemId,
                                 .stageId = *stage,
                                 .craftLevel = craftLevel_,
                                 .onGoFight = whileHere(
                                     [this] { leaving_ = after(kLeaveForHunt, [this] { leave(); }); })});
    }

    /// Goes as soon as no other dialog is closing, so that none of the town stays over the battle.
    void leave() {
        if (isLeaving()) return;
        if (ctx().mgr_popup.operateStatus() != PopupStatus::idle) {
            leaving_ = after(kRetry, [this] { leave(); });
            return;
        }
        hide(Effect::fromTop, 300ms);
    }

    void destroyScene() override {
        filling_.cancel();
        list_->uninit();
    }

    CraftType type_;
    int craftLevel_;
    int shown_;
    CustomList<int>* list_ = nullptr;
    std::map<int, ListRow*> rows_;
    std::vector<int> learned_;
    std::size_t next_ = 0;
    Ticket filling_, leaving_;
    bool started_ = false;
};

}  // namespace

void define_pop_craft(Context& ctx) {
    defineScreen<RecipeList>(ctx, "pop_craft");
}

}  // namespace bw
