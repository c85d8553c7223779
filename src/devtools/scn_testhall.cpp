/*
 * Runs a hall scene for developers, with popups, moves between halls and a boss on call. The
 * constructor fills the screen and ties the fixed buttons to their actions, while the buttons of
 * the changing backdrop are matched by id in releaseInRoom. Each move stores the hall and goes
 * through rebuildHall, which renews the backdrop, room_ and the quest offer. When a popup ends,
 * overlayEnded brings the hero's panel, buttons and figure up to date.
 */
#include "devtools/screens.h"
#include "state/define_screen.h"
#include "state/params/battle_params.h"
#include "state/params/quest_params.h"
#include "state/params/shop_params.h"
#include "state/params/skill_params.h"
#include "town/hall/hall_room.h"
#include "widgets/hero_panel.h"
#include "widgets/skill_bar.h"
#include "widgets/spr_player.h"

namespace bw {
namespace {

// One half of a blink, either the fade in or the fade out, so a full blink takes a second.
constexpr Millis kBlink = 500ms;
constexpr double kPortalScale = 1.25;
constexpr int kBlinks = 3;

/// The hall as the developers want it: every button of the hall, a portal to any stage, and the boss of the
/// best stage on call. Screens that this build lacks are named in a toast rather than opened.
class TestHallScene final : public GameScene {
public:
    explicit TestHallScene(Context& context) : GameScene(context, "scn_testhall.tui") {
        node("layerMenu").setVisible(false);
        node("sprBossComing").setVisible(false);
        label("lblStage").setTextParams(player().progress.getBestStage());
        // Fills room_, which overlayEnded uses without a check, so it has to run before any popup
        // can end.
        rebuildHall();
        heroPanel_.refresh();
        showSkillButtons(game(), tui());
        showItemButton(game(), tui());
        node("sprFull").setVisible(player().bag.getBagEmptyCount() == 0);
        hideBadges();
        for (const auto& [layer, whirl] :
             {std::pair{"layerPortal", "portal2"}, {"layerPortal2", "portal3"}}) {
            AnimatedSprite& portal = addLoop(node(layer), whirl);
            portal.setScale(kPortalScale);
            portal.toBack();
        }

        onAnyRelease([this](const std::string& id) {
            tourPass(id);
            releaseInRoom(id);
        });
        onRelease("btnMenu", [this] { toggleMenu(); });
        onRelease("btnFight", [this] {
            gotoScene("scn_game", 200ms, BattleParams{.stageId = player().progress.getBestStage()});
        });
        onRelease("btnGo", [this] { open("pop_select_stage"); });
        onRelease("btnSettings", [this] { open("pop_settings"); });
        onRelease({"btnProperties", "btnHead"}, [this] { open("pop_properties"); });
        onRelease("btnTrophy",
                  [this] { ctx().mgr_plugin.showGCLeaderboard(ctx().cfg.gamecenter_leadboard); });
        onRelease("btnUSDShop", [this] { raise("pop_shop", ShopParams::gemShop()); });
        onRelease("btnBag", [this] { raise("pop_bag"); });
        onRelease("btnSelectItem", [this] { openWith("pop_select_baritem", Effect::fade, 200ms); });
        onRelease("btnSkillButton#", [this](int number) {
            openWith("pop_skill_detail", Effect::fade, 300ms,
                     SkillDetailParams{skillOnButton(game(), number)});
        });
        onRelease("btnBoss", [this] { summonBoss(); });
        onRelease("btnSkillMove", [this] {
            moveTo("skill");
            open("pop_skill");
        });
        onRelease("btnCraftMove", [this] {
            // The hall is stored before the scene changes, so current_hall already says "craft"
            // when the workshop opens.
            moveTo("craft");
            enterWorkshop();
        });
        onRelease("btnQuestMove", [this] {
            moveTo("quest");
            open("pop_quest");
        });
        onRelease("btnShopMove", [this] {
            moveTo("shop");
            raise("pop_shop", ShopParams::itemShop());
        });
    }

    bool isBossShown() const { return bossShown_; }

private:
    void exitScene() override { ctx().mgr_audio.stopAudio(); }

    // The popup's name is ignored: whichever one ends, the skills, the item and the hero's dress
    // are shown anew.
    void overlayEnded(const std::string& /*popupName*/, const std::any& /*params*/) override {
        heroPanel_.refresh();
        showSkillButtons(game(), tui());
        showItemButton(game(), tui());
        room_->dressHero();
    }

    void onTUIEvent(const TuiEvent& event) override {
        if (event.phase != TouchPhase::began) return;
        if (event.node.id == "btnBack") {
            ctx().platform.scenes.gotoScene("scn_hall", {SceneEffect::slideRight, 300ms});
        } else if (event.node.id == "btnTap") {
            // Made at the first tap and then reused, so later taps move and replay the one sprite
            // instead of adding more.
            if (!tapSprite_) {
                tapSprite_ = &add(ctx().asprite.newSprite(game().commonSpriteData));
                tapSprite_->setScale(2);
            }
            tapSprite_->setPosition(contentToLocal(event.at));
            tapSprite_->play("tap2", 0);
        }
    }

    /// The buttons that come and go with the hall's backdrop.
    void releaseInRoom(const std::string& id) {
        if (id == "btnSkill") open("pop_skill");
        if (id == "btnCraft") enterWorkshop();
        if (id == "btnQuest") open("pop_quest");
        if (id == "btnShop") raise("pop_shop", ShopParams::itemShop());
        if (id == "btnNewQuest") {
            const auto pool = player().quests.getQuestPool();
            // With an empty pool there is nothing to accept. The first quest is the one offered,
            // and poolId 1 goes with it.
            if (!pool.empty())
                raise("pop_accept_quest", QuestParams{.questId = pool.front().questId, .poolId = 1});
        }
    }

    void open(const std::string& popup) const { openWith(popup, Effect::fromTop, 300ms); }
    void raise(const std::string& popup, std::any params = {}) const {
        openWith(popup, Effect::fromBottom, 300ms, std::move(params));
    }

    void openWith(const std::string& popup, Effect effect, Millis time, std::any params = {}) const {
        showDialog(popup, effect, time, std::move(params));
    }

    void enterWorkshop() const {
        ctx().platform.scenes.gotoScene("scn_craft", {SceneEffect::slideLeft, 300ms});
    }

    void moveTo(const std::string& hall) {
        // Stored first, because rebuildHall asks HallRoom::current which hall to build.
        values().set("current_hall", hall);
        rebuildHall();
    }

    void rebuildHall() {
        // The old offer goes first; offerQuest adds a new button each time, and they would pile
        // up.
        node("layerQuestButton").removeChildren();
        const HallRow& hall = HallRoom::current(ctx());
        for (const auto& [name, moveButton] : kHallMoveButtons)
            button(moveButton).setVisible(name != hall.id);
        HallRoom::moveInto(room_, ctx(), loadLayout(node("layerHall"), hall.scene), hall);
        offerQuest();
        // Last, so that badges in the layouts just loaded are found too.
        hideBadges();
    }

    /// The offer's button, as the hall shows it.
    void offerQuest() {
        // Asks for a quest at each rebuild, so every move between halls does so too. If the pool
        // is still empty there is no button.
        player().quests.pickQuestToPool();
        if (player().quests.getQuestPool().empty()) return;
        TuiNode& offer = loadLayout(node("layerQuestButton"), "obj_quest_btn_item.tui");
        offer.setPosition({});
        addLoop(offer.node("layerIcon"), "quest");
    }

    /// The developers count for themselves.
    void hideBadges() {
        tui().tui_all_type(TuiType::group, [](TuiNode& group) {
            if (group.id == "layerBadge") group.setVisible(false);
        });
    }

    void toggleMenu() {
        TuiNode& menu = node("layerMenu");
        // A fade still running would work against the new one on the same alpha. The menu counts
        // as visible until its fade out has ended, so a tap in the middle of one starts a fade out
        // again.
        menuFade_.cancel();
        // The menu drops over the boss's button, which waits behind it.
        if (menu.isVisible) {
            menuFade_ = animate(menu, {{.time = 300ms, .alpha = 0}}, [this, &menu] {
                menu.setVisible(false);
                node("btnBoss").setVisible(true);
            });
        } else {
            node("btnBoss").setVisible(false);
            menu.setVisible(true);
            menu.alpha = 0;
            menuFade_ = tween(menu, {.time = 300ms, .alpha = 1});
        }
    }

    /// The boss of the best stage steps into the hall, facing the hero, and a banner blinks its coming.
    void summonBoss() {
        bossShown_ = true;
        // Nothing in the scene enables it again, so a scene gets one boss.
        button("btnBoss").setEnabledAni(false);
        const MonsterRow& boss =
            tables().monsterData.at(tables().stageData.at(player().progress.getBestStage()).boss);
        Group& spot = node("layerBoss");
        AnimatedSprite* figure = nullptr;
        // A boss without a sprite of its own is shown as a dressed SprPlayer. The others load
        // theirs by name, so a sprite called x comes from dat/x.jsn.
        if (boss.sprite.empty()) {
            SprPlayer& doll = spot.add<SprPlayer>(ctx());
            doll.dress(boss.body_model, boss.sexual);
            figure = &doll;
        } else {
            figure = &spot.add(
                ctx().asprite.newSprite(ctx().asprite.newSpriteData("dat/" + boss.sprite + ".jsn")));
        }
        figure->setScale(boss.scale);
        // A negative x scale mirrors the figure: a scale of 1.5 gives -1.5 across and 1.5 upwards.
        // It has to follow setScale, which would undo it.
        figure->xScale = -boss.scale;
        figure->play("stand" + boss.ani_suffix);

        TuiNode& banner = node("sprBossComing");
        label("lblBossComing").setTextParams(text(boss.id + ".name"));
        banner.setVisible(true);
        // Three rounds of two 500 ms steps make 3 seconds. The banner starts at alpha 0, so the
        // first step is a fade in, and it is hidden once the last has ended.
        Steps blinks;
        for (int blink = 0; blink < kBlinks; ++blink) {
            blinks.push_back({.time = kBlink, .alpha = 1});
            blinks.push_back({.time = kBlink, .alpha = 0});
        }
        banner.alpha = 0;
        animate(banner, std::move(blinks), [&banner] { banner.setVisible(false); });
    }

    // Built before the constructor's body but after GameScene, whose layout must already hold the
    // node it is given.
    HeroPanel heroPanel_{ctx(), node("layerLT")};
    std::optional<HallRoom> room_;
    AnimatedSprite* tapSprite_ = nullptr;
    Ticket menuFade_;
    bool bossShown_ = false;
};

}  // namespace

void define_scn_testhall(Context& ctx) {
    defineScreen<TestHallScene>(ctx, "scn_testhall");
}

}  // namespace bw
