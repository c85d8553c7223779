/*
 * Runs the hub scene, which shows one hall's backdrop at a time and leads to the popups, the
 * workshop and the battles. The constructor fills the scene; after that, button handlers open a
 * popup or change scene, and a popup that closes brings control to overlayEnded, which refreshes
 * panels, counts and the quest offer from the player's state. The hall shown follows the saved
 * current_hall, so a move writes that value first and then rebuilds the backdrop. Buttons that
 * come with a backdrop or an offer are told apart by id when released, since they do not last as
 * long as the scene.
 */
#include "state/cst.h"
#include "state/define_screen.h"
#include "state/params/battle_params.h"
#include "state/params/quest_params.h"
#include "state/params/shop_params.h"
#include "state/params/skill_params.h"
#include "town/hall/hall_room.h"
#include "town/screens.h"
#include "widgets/buff_rows.h"
#include "widgets/hero_panel.h"
#include "widgets/skill_bar.h"

namespace bw {
namespace {

// The constructor begins the timed event and exitScene ends it, so both must use this one name.
constexpr char kTimedEvent[] = "hall scene";
constexpr double kPortalScale = 1.25;
constexpr double kWind = 0.2;  ///< How far the leaves drift in a frame.
// The bonus marker grows from 1 by 0.01 a frame and snaps back to 1 once past 1.2, a pulse of
// about twenty frames.
constexpr double kBonusGrowth = 0.01, kBonusLargest = 1.2;

/// Each hall, and the button of the dock that leads to it.

static_assert(cst::QUEST_BUTTON_MAX_COUNT == 1, "the hall has room for one offer");

/// The hub between battles.
class HallScene final : public GameScene {
public:
    explicit HallScene(Context& ctx) : GameScene(ctx, "scn_hall.tui") {
        ctx.mgr_plugin.UmengBeginEvent(kTimedEvent);
        audio("hall");
        {
            const auto together = values().batch();
            values().set("last_suspend_time", 0);
            player().progress.setStageKilled(0);
            // Before refresh, which sets the badges on the backdrop's own buttons and puts the
            // quest offer into the layer that the rebuild empties.
            rebuildHall();
            refresh();
        }
        node("layerMenu").setVisible(false);
        // Hidden even when a bonus is due: onShown brings the marker out and opens the daily popup
        // with it.
        node("layerBonus").setVisible(false);
        button("btnBonus").setVisible(game().daily.isDailyBonus());
        node("layerFreeHint").setVisible(!player().buffs.isStoredBuff(cst::FREEGEM_COOLING_BUFF));
        openPortals();
        // Each row gets a function for the time left, not a fixed number. The end is copied into
        // it, so it does not depend on the list being walked here.
        for (const StoredBuff& stored : player().buffs.getStoredBuff())
            buffRows_.add(stored.buff, [this, end = stored.expired] { return end - game().getTimeStamp(); });
        leaves_ = startEmitter(ctx, node("layerTop"), "leaf", 1);
        every(1ms, [this] { enterFrame(); });

        wireHud();
        wireDock();
        // Hears every button, so the tour learns of a release before a backdrop or offer button
        // acts on it.
        onAnyRelease([this](const std::string& id) {
            tourPass(id);
            releaseInRoom(id);
        });
        tourTrigger();
    }

    void onShown() override {
        if (showBonusMarker()) open("pop_daily");
    }

private:
    void exitScene() override { ctx().mgr_plugin.UmengEndEvent(kTimedEvent); }

    void overlayEnded(const std::string& popupName, const std::any& /*params*/) override {
        refresh();
        // The popup may have changed what the hero wears, and the figure in the backdrop does not
        // follow by itself.
        room_->dressHero();
        if (popupName == "pop_bag") tourTrigger();
        showBonusMarker();
    }

    void onTUIEvent(const TuiEvent& event) override {
        if (event.phase != TouchPhase::began || event.node.id != "btnTap") return;
        // Made at the first tap and then reused: later taps move the one sprite and restart its
        // animation.
        if (!tapSprite_) {
            tapSprite_ = &add(ctx().asprite.newSprite(game().commonSpriteData));
            tapSprite_->setScale(2);
        }
        tapSprite_->setPosition(contentToLocal(event.at));
        tapSprite_->play("tap2", 0);
    }

    void wireHud() {
        onRelease("btnMenu", [this] { toggleMenu(); });
        onRelease("btnBonus", [this] { open("pop_daily"); });
        onRelease("btnSettings", [this] { fromMenu([this] { open("pop_settings"); }); });
        onRelease({"btnProperties", "btnHead"}, [this] { fromMenu([this] { open("pop_properties"); }); });
        onRelease("btnTrophy", [this] {
            fromMenu([this] { ctx().mgr_plugin.showGCLeaderboard(ctx().cfg.gamecenter_leadboard); });
        });
        onRelease("btnFight", [this] { fight(); });
        onRelease("btnEndless", [this] { enterEndless(); });
        onRelease("btnUSDShop", [this] {
            values().set("free_gem_hint", true);
            node("layerFreeHint").setVisible(false);
            raise("pop_shop", ShopParams::gemShop());
        });
    }

    void wireDock() {
        onRelease("btnBag", [this] { raise("pop_bag"); });
        onRelease({"btnSelectItem", "btnItem"},
                  [this] { showDialog("pop_select_baritem", Effect::fade, 200ms); });
        onRelease("btnSkillButton#", [this](int number) {
            showDialog("pop_skill_detail", Effect::fade, 300ms,
                       SkillDetailParams{skillOnButton(game(), number)});
        });
        onRelease("btnSkillMove", [this] {
            moveTo("skill");
            // The move has brought a new backdrop whose badge is not yet set. The quest offer,
            // cleared by the same move, returns when the popup closes and refresh runs.
            showCounts();
            open("pop_skill");
        });
        onRelease("btnCraftMove", [this] {
            // Only the value is written. The scene is being left, so there is no backdrop to
            // rebuild; the next hall scene reads it.
            values().set("current_hall", "craft");
            enterWorkshop();
        });
        onRelease("btnQuestMove", [this] {
            moveTo("quest");
            // Needed before openQuests: it tops up the pool that openQuests may take an offer
            // from, and puts back the button that the move cleared.
            offerQuest();
            openQuests();
        });
        onRelease("btnShopMove", [this] {
            moveTo("shop");
            raise("pop_shop", ShopParams::itemShop());
        });
    }

    /// The buttons that come and go with a backdrop or an offer.
    void releaseInRoom(const std::string& id) {
        if (id == "btnSkill") open("pop_skill");
        if (id == "btnCraft") enterWorkshop();
        if (id == "btnQuest") openQuests();
        if (id == "btnShop") raise("pop_shop", ShopParams::itemShop());
        if (id == "btnNewQuest") {
            audio("showquest");
            openOffer();
        }
    }

    void open(const std::string& popup) const { showDialog(popup, Effect::fromTop, 300ms); }

    void raise(const std::string& popup, std::any params = {}) const {
        showDialog(popup, Effect::fromBottom, 300ms, std::move(params));
    }

    void moveTo(const std::string& hall) {
        values().set("current_hall", hall);
        rebuildHall();
    }

    void rebuildHall() {
        node("layerQuestButton").removeChildren();
        const HallRow& hall = HallRoom::current(ctx());
        // The dock offers the way to the other halls only. The name compared is that of the hall
        // found, so an unknown saved name, which falls back to the skill hall, hides the skill
        // button.
        for (const auto& [name, moveButton] : kHallMoveButtons)
            button(moveButton).setVisible(name != hall.id);
        // The new layout is loaded before moveInto runs, so both backdrops are in layerHall until
        // the old one is removed there.
        HallRoom::moveInto(room_, ctx(), loadLayout(node("layerHall"), hall.scene), hall);
    }

    void refresh() {
        const auto together = values().batch();
        player().stats.refill();
        heroPanel_.refresh();
        showSkillButtons(game(), tui());
        showItemButton(game(), tui());
        node("sprFull").setVisible(player().bag.getBagEmptyCount() == 0);
        offerQuest();
        showCounts();
    }

    void offerQuest() {
        TuiNode& layer = node("layerQuestButton");
        // This runs at each refresh, so the old button goes first; otherwise offers would pile up
        // on one another.
        layer.removeChildren();
        player().quests.pickQuestToPool();
        const auto offers = std::ssize(player().quests.getQuestPool());
        if (offers > 0) {
            TuiNode& offer = loadLayout(layer, "obj_quest_btn_item.tui");
            offer.setPosition({});
            addLoop(offer.node("layerIcon"), "quest");
        }
        showCount("Quest", offers);
    }

    void showCounts() {
        showCount("Skill", player().skills.getSkillPoint());
        showCount("Craft", std::ssize(player().crafting.getTaskList()));
    }

    /// On the hall's own button, if this is that hall, and on the one that leads there. No badge for none.
    void showCount(const std::string& hall, double count) {
        const std::string counter = "/lbl" + hall + "Count";
        for (const std::string& owner : {"btn" + hall, "btn" + hall + "Move"}) {
            // For "Skill" the owners are btnSkill and btnSkillMove. The first exists only while a
            // backdrop that has it is loaded, so a missing badge is normal and is passed over.
            if (!has(owner + "/layerBadge")) continue;
            label(owner + counter).setText(count);
            node(owner + "/layerBadge").setVisible(count > 0);
        }
    }

    void openPortals() {
        for (const auto& [layer, whirl] :
             {std::pair{"layerPortal", "portal2"}, {"layerPortal2", "portal3"}}) {
            AnimatedSprite& portal = addLoop(node(layer), whirl);
            portal.setScale(kPortalScale);
            // Behind whatever else the layer holds.
            portal.toBack();
        }
        label("lblStage").setTextParams(player().progress.getBestStage());
        label("lblEndlessUnlock").setTextParams(cst::ENDLESS_UNLOCK_LEVEL);
        label("lblScore").setTextParams(values().getInt("endless_killed"));
        node("sprLocked").setVisible(isEndlessLocked());
        label("lblScore").setVisible(!isEndlessLocked());  // the lock's own plate tells the level
        node("lblReward").setVisible(values().getBool("endless_reward_need_claim"));
    }

    /// The gift and its marker are there only while a bonus is due.
    bool showBonusMarker() {
        const bool due = game().daily.isDailyBonus();
        button("btnBonus").setVisible(due);
        node("layerBonus").setVisible(due);
        return due;
    }

    void enterFrame() {
        // The emitter stays where it is on the screen, and the leaves that it has shed drift off.
        if (leaves_) leaves_->x += kWind;
        // After ten frames the layer stands 2 further left and the emitter 2 further right within
        // it, which cancel out for the emitter alone.
        top_.x -= kWind;
        buffRows_.update();
        if (!bonus_.isVisible) return;
        const double grown = bonus_.xScale + kBonusGrowth;
        bonus_.setScale(grown > kBonusLargest ? 1 : grown);
    }

    void toggleMenu() {
        audio("swing");
        TuiNode& menu = node("layerMenu");
        // The menu stays visible until its fade-out ends, so a press during the fold folds it
        // again from its present alpha and does not reopen it.
        if (menu.isVisible) {
            foldMenu();
        } else {
            menuFade_.cancel();
            menu.setVisible(true);
            menu.alpha = 0;
            menuFade_ = tween(menu, {.time = 300ms, .alpha = 1});
        }
    }

    void foldMenu() {
        TuiNode& menu = node("layerMenu");
        // A fade-in may still be running, and the two would pull the alpha in opposite directions.
        menuFade_.cancel();
        menuFade_ = animate(menu, {{.time = 300ms, .alpha = 0}}, [&menu] { menu.setVisible(false); });
    }

    /// A choice from the menu folds it, so that it is not still open when the player comes back.
    void fromMenu(const Action& choice) {
        // btnHead can be pressed with the menu closed, and then there is nothing to fold.
        if (node("layerMenu").isVisible) foldMenu();
        choice();
    }

    void openQuests() {
        // With a quest accepted, the list opens. With none, the offer opens in its place, and the
        // list again if the pool is empty too.
        if (!player().quests.getQuestAccepted().empty() || !openOffer()) open("pop_quest");
    }

    /// False when there is none.
    bool openOffer() {
        const auto pool = player().quests.getQuestPool();
        if (pool.empty()) return false;
        raise("pop_accept_quest", QuestParams{.questId = pool.front().questId, .poolId = 1});
        return true;
    }

    void enterWorkshop() const {
        ctx().platform.scenes.gotoScene("scn_craft", {SceneEffect::slideLeft, 300ms});
    }

    void fight() {
        ctx().mgr_plugin.UMengOnEvent("stageEntered");
        gotoScene("scn_game", 200ms, BattleParams{.stageId = player().progress.getBestStage()});
    }

    bool isEndlessLocked() const { return player().level.getLevel() < cst::ENDLESS_UNLOCK_LEVEL; }

    /// Once every reward has been won there is nothing to show first, and the run starts from here.
    void enterEndless() {
        if (isEndlessLocked()) return showtip("tip.low_level");
        // A saved value below 1 counts as 1. With a table of five rows, 0 to 5 open the popup and
        // 6 goes on to the run.
        if (std::max(1.0, values().getInt("endless_reward")) <= tables().endlessData.size())
            return open("pop_endless");
        if (player().buffs.isStoredBuff(cst::ENDLESS_COOLING_BUFF)) return showtip("tip.endless_cooling");

        ctx().mgr_plugin.UMengOnEvent("endlessEntered");
        // Converted to seconds, the unit added to the time stamp: a buff of two minutes gives 120.
        const std::chrono::duration<double> cooling =
            tables().buffData.at(cst::ENDLESS_COOLING_BUFF).duration;
        // Stored on entry, so the wait counts from the start of the run, however soon the run
        // ends.
        player().buffs.addStoredBuff(cst::ENDLESS_COOLING_BUFF, game().getTimeStamp() + cooling.count());
        gotoScene("scn_game", 200ms, BattleParams{.stageId = 1, .endless = true});
    }

    // These look up nodes as they are initialised. That works because the base class has already
    // loaded the layout, and it happens before the constructor's body runs.
    TuiNode& top_ = node("layerTop");
    TuiNode& bonus_ = node("layerBonus");
    HeroPanel heroPanel_{ctx(), node("layerLT")};
    BuffRows buffRows_{ctx(), node("layerBuff")};
    // Empty until the constructor's first rebuildHall; overlayEnded uses it unchecked and relies
    // on that.
    std::optional<HallRoom> room_;
    Ref<Node> leaves_;
    AnimatedSprite* tapSprite_ = nullptr;
    // Holds whichever fade of the menu was started last, so that the next one can cancel it.
    Ticket menuFade_;
};

}  // namespace

void define_scn_hall(Context& ctx) {
    defineScreen<HallScene>(ctx, "scn_hall");
}

}  // namespace bw
