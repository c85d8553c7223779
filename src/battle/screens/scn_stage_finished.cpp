/*
 * Shows what a won battle or a sweep brought: it rolls the loot, lays up to three items over the
 * opened chest and offers the ways onward. rollLoot() must run before openChest(), which reveals
 * only the slots that were filled. A tap, or the automatic click a second after the screen is
 * shown, leads to pick(), which puts the item in the bag and marks its slot; flyToBag() then moves
 * the marked cells. pickcount_ holds the items shown but not yet taken, and leave() asks first
 * while any remain.
 */
#include "battle/screens/screens.h"
#include "common/core/aparticle.h"
#include "state/define_screen.h"
#include "state/params/battle_params.h"
#include "state/params/get_item_params.h"
#include "state/params/stage_finished_params.h"
#include "widgets/obj_bag_item.h"

#include <array>
#include <cmath>

namespace bw {
namespace {

constexpr char kTimedEvent[] = "stage finish scene";
constexpr int kSlots = 3;
constexpr Millis kAutoPick = 1000ms;
constexpr double kFlight = 0.05;  ///< The share of its way to the bag that a picked item flies in a frame.
constexpr double kLanded = 2;     ///< So near the bag, it fades.
constexpr double kFadeStep = 0.05;
constexpr int kRatingFrom = 10, kRatingEvery = 5;
constexpr std::array<double, kSlots> kSpread{0, -40, 40};

/// After a won stage, a won reward run or a sweep: the hero is healed, the boss's loot rolled, and the
/// player chooses where to go next.
class StageFinishedScene final : public GameScene {
public:
    using Params = StageFinishedParams;

    StageFinishedScene(Context& ctx, const Params& params)
        : GameScene(ctx), params_(params), monster_(tables().monsterData.find(params.monsterId)) {
        ctx.mgr_plugin.UmengBeginEvent(kTimedEvent);
        loadLayout(*this, "scn_stage_finished.tui");
        celebrate();
        label("lblDesc").setTextParams(text(params_.monsterId + ".name"));
        // "Got ..." comes down over the chest it came from, below the title and the beaten foe.
        ctx.mgr_game.toasts.keepClearOf(node("lblDesc"));
        player().stats.refill();
        rollLoot();
        openChest();
        node("sprFull").setVisible(player().bag.getBagEmptyCount() == 0);
        showButtons();
        every(1ms, [this] { flyToBag(); });

        onRelease("btnContinue", [this] { leave([this] { gotoScene("scn_game", 300ms); }); });
        onRelease("btnRestart", [this] { restart(); });
        onRelease("btnHall", [this] { leave([this] { gotoScene("scn_hall", 300ms); }); });
        onRelease("btnBag", [this] { showDialog("pop_bag", Effect::fromBottom, 300ms); });
    }

    ~StageFinishedScene() override { ctx().mgr_plugin.UmengEndEvent(kTimedEvent); }

    void onShown() override {
        // Goes through the same click as a tap, so an item already taken is passed over by pick(),
        // and one that finds the bag full stays where it is.
        after(kAutoPick, [this] {
            for (const Slot& slot : slots_) {
                if (slot.item) slot.item->click();
            }
        });
    }

private:
    // The item stays null when the roll left this slot empty. Once picked is set, the slot cannot
    // be picked again.
    struct Slot {
        std::string itemId;
        ItemSlot* item = nullptr;
        bool picked = false;
    };

    void celebrate() {
        animateForever(node("sprCircle"), {{.time = 0ms, .rotation = 0}, {.time = 10000ms, .rotation = 359}});
        TuiNode& awesome = node("sprAwesome");
        awesome.setScale(5);
        // Stays at five times its size for 400 ms, then shrinks to normal in 150 ms; the stars
        // burst only when it has landed.
        animate(awesome, {{.time = 400ms}, {.time = 150ms, .xScale = 1, .yScale = 1}}, [this, &awesome] {
            const EmitterName stars = ctx().aparticle.newOneShotEmitter("star", 0, 0);
            Emitter& emitter = *ctx().aparticle.getEmitter(stars);
            node("layerBG").insert(emitter);
            // The two nodes have different parents, so the place is converted through the common
            // content coordinates.
            emitter.setPosition(node("layerBG").contentToLocal(awesome.localToContent()));
        });
    }

    void rollLoot() {
        std::vector<std::string> loot;
        if (params_.reward) {
            loot.push_back(*params_.reward);
        } else if (monster_) {
            for (const ItemListEntry& entry : monster_->items) {
                // The count serves here as a chance in percent, rolled for each entry on its own:
                // 30 drops on a roll of 1 to 30, and a missing count never drops. So a boss may
                // leave nothing, or more than the slots can show.
                if (ctx().platform.random.between(1, 100) <= entry.count.value_or(0))
                    loot.push_back(entry.itemId);
            }
        }
        for (int i = 0; i < kSlots; ++i) {
            // The cells in the layout are numbered from 1, the slots from 0.
            TuiNode& cell = node("item", i + 1);
            cell.setVisible(false);
            if (i >= std::ssize(loot)) continue;
            slots_[i].itemId = loot[i];
            slots_[i].item = ItemSlot::addTo(ctx(), cell, {loot[i], 1, ItemPosition::craft},
                                             {.onClick = [this, i](ItemSlot&) { pick(i); }});
        }
        // Whatever is shown must be picked or it is left behind; the rest of the roll is never offered.
        pickcount_ = std::min<int>(kSlots, std::ssize(loot));
    }

    void openChest() {
        audio("hit_2");
        AnimatedSprite& hit = node("layerChest").add(ctx().asprite.newSprite(game().bulletSpriteData));
        hit.setScale(2);
        hit.setPosition({static_cast<double>(ctx().platform.random.between(-10, 10)),
                         static_cast<double>(ctx().platform.random.between(-10, 10))});
        hit.play("hit5", 1);
        audio("awesome");
        for (int i = 0; i < kSlots; ++i) {
            if (!slots_[i].item) continue;
            TuiNode& cell = node("item", i + 1);
            cell.setVisible(true);
            cell.alpha = 0;
            cell.setScale(0.1);
            // All three grow out of the chest: the first stays at its place in the layout, the
            // second moves 40 to the left and the third 40 to the right.
            tween(cell, {.time = 200ms, .x = cell.x + kSpread[i], .xScale = 1, .yScale = 1, .alpha = 1});
        }
        node("sprChest").setVisible(false);
        node("sprChestOpen").setVisible(true);
    }

    void showButtons() {
        const bool restartable = params_.reward.has_value() || params_.issweep;
        button("btnRestart").setVisible(restartable);
        button("btnContinue").setVisible(!restartable);
        const int stage = params_.stageId.value_or(0);
        // True for stages 10, 15, 20 and so on. A missing stage counts as 0 and so never gets
        // here.
        if (!params_.issweep && stage >= kRatingFrom && stage % kRatingEvery == 0)
            ctx().mgr_plugin.iRateApp();
        // After the last stage there is nothing to continue to.
        if (params_.stageId && stage >= tables().stageData.size()) button("btnContinue").setVisible(false);
    }

    void pick(int i) {
        Slot& slot = slots_[i];
        if (slot.picked) return;
        // The bag is asked before the slot is marked, so an item refused by a full bag can be
        // tapped again once there is room.
        if (!player().bag.addItemToBag(slot.itemId, 1)) return showtip("tip.bag_full");
        slot.picked = true;
        --pickcount_;
        showtip("tip.item_got", items().getItemName(slot.itemId), 1);
    }

    void flyToBag() {
        const TuiNode& bag = node("layerBag");
        for (int i = 0; i < kSlots; ++i) {
            if (!slots_[i].picked) continue;
            TuiNode& cell = node("item", i + 1);
            // Each step covers a twentieth of what is left: from 100 away to 95, then 90.25. The
            // cell slows down and never quite arrives, which is why it counts as landed when less
            // than 3 away on both axes.
            cell.x += (bag.x - cell.x) * kFlight;
            cell.y += (bag.y - cell.y) * kFlight;
            if (std::floor(std::abs(bag.x - cell.x)) <= kLanded &&
                std::floor(std::abs(bag.y - cell.y)) <= kLanded)
                cell.alpha = std::max(0.0, cell.alpha - kFadeStep);
        }
    }

    /// Loot that is still lying there is lost on the way out, so the player is asked first.
    void leave(Action go) {
        if (pickcount_ > 0) return confirm(text("msg.abandon_item_finish_stage"), std::move(go));
        go();
    }

    void restart() {
        // A sweep has no battle to repeat, so its dialog opens again over this screen with the
        // same item, stage and craft level.
        if (params_.issweep) {
            tourPass("btnGetItem");
            return showDialog("pop_get_item", Effect::fromTop, 300ms,
                              GetItemParams{.itemId = params_.reward.value_or(""),
                                            .stageId = params_.stageId.value_or(1),
                                            .craftLevel = params_.craftLevel});
        }
        // Repeats the reward run with the same stage, item and craft level, once the player has
        // agreed to give up loot not yet taken.
        leave([this] {
            gotoScene("scn_game", 200ms,
                      BattleParams{.stageId = params_.stageId,
                                   .reward = params_.reward,
                                   .craftLevel = params_.craftLevel});
        });
    }

    Params params_;
    // Null when the table has no such monster; without a set reward there is then no loot.
    const MonsterRow* monster_;
    std::array<Slot, kSlots> slots_{};
    int pickcount_ = 0;
};

}  // namespace

void define_scn_stage_finished(Context& ctx) {
    defineScreen<StageFinishedScene>(ctx, "scn_stage_finished");
}

}  // namespace bw
