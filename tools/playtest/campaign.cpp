#include "playtest/campaign.h"

#include "battle/screens/battle_scene.h"
#include "battle/world/obj_monster.h"
#include "battle/world/obj_player.h"
#include "common/ui/list_view.h"
#include "common/ui/pop_talking.h"
#include "common/ui/ui_focusedframe.h"
#include "playtest/battle_report.h"
#include "state/cst.h"
#include "state/item_list.h"
#include "town/workshop/workshop.h"
#include "widgets/obj_bag_item.h"
#include "widgets/skill_bar.h"

#include <fmt/core.h>

#include <array>
#include <ostream>
#include <ranges>
#include <set>

namespace bw::playtest {
namespace {

constexpr Millis kBattleTick = 250ms;
constexpr Millis kTownPause = 350ms;  ///< After a tap in town, for what it opens to come and settle.
constexpr Millis kLongestBattle = 30min;
constexpr Millis kLongestInTown = 20min;
constexpr double kDrinkBelow = 0.4;  ///< Of the hero's HP.
constexpr double kCastReach = 260;   ///< A monster this near ahead is worth a skill.
constexpr int kFreeCellsWanted = 4;  ///< Fewer, and the bag is cleared out.
constexpr double kRichForBag = 3;    ///< Times a bag page's price that the purse must hold to buy it.
constexpr double kPractiseRich =
    2;  ///< Times a recipe's fee that the purse must hold to make it for practice.
constexpr double kCraftReserve = 400;  ///< Coins kept for the workshop when a skill page is bought.
/// Hunts for a missing card between two tries of the stage that beat the hero, or between two stages won;
/// a card that will not drop is then waited for on the way.
constexpr int kMostHunts = 3;
/// Between two battles; more, and the guest is going round in circles.
constexpr int kMostTouchesInTown = 400;
/// Of a list, or the pages of a dialog, before it gives up looking.
constexpr int kTurns = 12;

/// The weight of each stat in the hero's score, per point of it.
constexpr std::pair<ItemAttr, double> kWorth[] = {
    {ItemAttr::atk, 3},       {ItemAttr::long_atk, 3},   {ItemAttr::spell_atk, 3},  {ItemAttr::hp, 0.5},
    {ItemAttr::mp, 0.5},      {ItemAttr::hp_recover, 2}, {ItemAttr::mp_recover, 1}, {ItemAttr::hp_stolen, 2},
    {ItemAttr::mp_stolen, 1}, {ItemAttr::block, 150},    {ItemAttr::critical, 150}, {ItemAttr::dodge, 150},
    {ItemAttr::speed, 40},    {ItemAttr::jump, 5},
};

}  // namespace

ItemAttr pageAttack(int page) {
    switch (page) {
    case 2: return ItemAttr::long_atk;
    case 3: return ItemAttr::spell_atk;
    default: return ItemAttr::atk;
    }
}

double pieceWorth(const Items& items, std::string_view itemId, int page) {
    if (itemId.empty()) return 0;
    double worth = 0;
    for (const auto& [attribute, weight] : kWorth) {
        // The page's attack strikes twice: in the plain blows of its weapon, and in every skill of the page.
        const double counted = attribute == pageAttack(page) ? 2 * weight : weight;
        worth += counted * items.getItemAttr(itemId, attribute);
    }
    return worth;
}

std::optional<std::string> betterPiece(const MgrGame& game, const std::vector<std::string>& candidates) {
    const Equipment& equipment = game.playerRec.equipment;
    const int page = game.playerRec.skills.getSkillPage();
    std::optional<std::string> best;
    double bestGain = 0;
    for (const std::string& id : candidates) {
        const auto data = game.items.getItemData(id);
        if (!data || !data->equip_type || !equipment.canEquip(id)) continue;
        const double gain = pieceWorth(game.items, id, page) -
                            pieceWorth(game.items, equipment.getEquip(*data->equip_type), page);
        if (gain > bestGain) {
            bestGain = gain;
            best = id;
        }
    }
    return best;
}

namespace {

/// What the guest is, thinks and has seen. Every change that it makes to the game is a touch.
class Campaign {
public:
    Campaign(Driver& driver, const CampaignOptions& options, std::ostream& progress)
        : driver_(driver), options_(options), progress_(progress), seed_(options.seed) {}

    CampaignReport play() {
        startMs_ = now();
        try {
            playOn();
        } catch (const Refused& refused) {
            report_.errors.emplace_back(refused.what());
        }
        report_.level = hero().level.getLevel();
        report_.bestStage = hero().progress.getBestStage();
        report_.gameHours = minutes() / 60;
        return report_;
    }

private:
    void playOn() {
        while (!report_.finished && !stopped_) {
            ++rounds_;
            noteScene();
            if (scene() == "scn_gameover") {
                report_.finished = true;
                break;
            }
            noteImprovements();
            if (answerBox() || answerNotice() || followKeeper() || answerPopup()) continue;
            actInScene();
        }
    }

    // ---- what it sees

    const MgrGame& game() const { return driver_.game(); }
    const RecPlayer& hero() const { return game().playerRec; }
    const Tables& tables() const { return game().tables(); }
    Millis now() { return driver_.platform().loop.now(); }
    double minutes() { return std::chrono::duration<double>(now() - startMs_).count() / 60; }
    std::string scene() { return driver_.platform().scenes.currentName(); }
    std::vector<std::string> popups() { return driver_.app().mgr_popup.openNames(); }
    std::string topPopup() {
        const auto open = popups();
        return open.empty() ? "" : open.back();
    }
    bool canTap(std::string_view path) { return driver_.obstacleTo(path).empty(); }
    bool tourRuns() const { return !hero().tour.isFinished(); }

    /// The tutorial's overlays, as a player sees them.
    struct Keeper {
        bool talks = false;
        std::optional<Rect> spotlight;
    };
    Keeper keeper() {
        Keeper seen;
        for (const auto& overlay : driver_.platform().stage.overlays().children()) {
            if (!overlay->isShown()) continue;
            if (dynamic_cast<TalkingDialog*>(overlay.get())) seen.talks = true;
            if (const auto* frame = dynamic_cast<const FocusedFrame*>(overlay.get()))
                seen.spotlight = frame->hole();
        }
        return seen;
    }

    [[noreturn]] void fail(const std::string& why) {
        const std::string lesson =
            tourRuns() ? fmt::format(", the keeper's step {}", game().values.getInt("tour_step")) : "";
        throw Refused(fmt::format("seed {}, step {} ({}, on {}{}{}): {}", seed_, report_.steps, doing_,
                                  scene(), topPopup().empty() ? "" : " under " + topPopup(), lesson, why));
    }

    // ---- what it does: touches, and waiting

    /// The game changes its save in a touch or a frame, and never while the guest only looks and thinks:
    /// whatever changed between two of these was written by the guest itself.
    void byHand(const std::function<void()>& act) {
        if (lastSeen_ && *lastSeen_ != driver_.app().mgr_settings.all())
            fail("the guest changed the save by itself");
        act();
        lastSeen_ = driver_.app().mgr_settings.all();
    }

    void wait(Millis time) {
        byHand([&] { driver_.wait(time); });
    }

    bool until(const std::function<bool()>& condition, Millis limit = Driver::kPatience) {
        bool met = false;
        byHand([&] { met = driver_.until(condition, limit); });
        return met;
    }

    void drag(Point from, Point to) {
        byHand([&] { driver_.drag(from, to); });
    }

    void tap(std::string_view path) {
        ++report_.steps;
        if (options_.verbose) progress_ << fmt::format("  {:7.2f} min  {}: {}\n", minutes(), doing_, path);
        std::string refused;
        byHand([&] {
            try {
                driver_.tap(path);
            } catch (const Refused& refusal) {
                refused = refusal.what();
            }
        });
        if (!refused.empty()) fail(refused);
    }

    /// A tap, and the time that whatever it opens needs to come and rest.
    void press(std::string_view path) {
        tap(path);
        rest();
    }

    void pressAt(Point at) {
        ++report_.steps;
        byHand([&] { driver_.tap(at); });
        rest();
    }

    /// A node that the list or the dialog gives no path to of its own, reached by a finger all the same.
    void pressNode(Node& node) {
        ++report_.steps;
        if (!node.isShown()) fail(node.id + " is hidden");
        byHand([&] { driver_.tap(touchBounds(node).centre()); });
        rest();
    }

    /// For a button that comes after its dialog's animation.
    void pressWhenShown(std::string_view path) {
        until([&] { return canTap(path); }, 3s);
        press(path);
    }

    bool pressIfThere(std::string_view path) {
        if (!canTap(path)) return false;
        press(path);
        return true;
    }

    void rest() {
        wait(kTownPause);
        if (!until([this] {
                return !driver_.platform().scenes.isChanging() && !driver_.app().mgr_popup.isAnimating();
            })) {
            fail("the screen does not come to rest");
        }
    }

    void close(const std::string& popup) {
        if (!pressIfThere(popup + "/btnClose")) fail("no way out of " + popup);
    }

    // ---- the keeper's lessons

    /// Reads the keeper's words on and touches what the spotlight shows. True when it did either.
    bool followKeeper() {
        if (!tourRuns()) return false;
        const Keeper seen = keeper();
        if (seen.talks) {
            doing_ = "reading the keeper";
            tap("btnContinue");
            wait(300ms);
            return true;
        }
        if (!seen.spotlight) return false;
        doing_ = "following the spotlight";  // the hole lets a finger through to what it shows
        pressAt(seen.spotlight->centre());
        return true;
    }

    /// While the tutorial runs, a screen may still be waiting for its next lesson to appear.
    bool keeperComing() {
        if (!tourRuns()) return false;
        return until([this] { return keeper().talks || keeper().spotlight; }, 1500ms);
    }

    // ---- scenes

    void noteScene() {
        const std::string current = scene() + "|" + topPopup();
        if (current != lastPlace_) {
            lastPlace_ = current;
            placeSince_ = now();
            if (scene() != "scn_hall") handled_.clear();
        } else if (scene() != "scn_game" && now() - placeSince_ > kLongestInTown) {
            fail("no way on from here");
        }
        if (scene() == "scn_game") {
            touchesAtBattle_ = report_.steps;
        } else {
            battleSeen_ = false;
            if (report_.steps - touchesAtBattle_ > kMostTouchesInTown)
                fail("going round in circles between battles");
        }
    }

    void actInScene() {
        const std::string here = scene();
        if (here == "scn_mainmenu") return onTitle();
        if (here == "scn_opening") {
            doing_ = "skipping the opening";
            wait(1s);
            return void(pressIfThere("btnSkip"));
        }
        if (here == "scn_game") return inBattle();
        if (here == "scn_stage_finished") return afterVictory();
        if (here == "scn_defeat") {
            doing_ = "leaving a lost battle";
            return press("btnContinue");
        }
        if (here == "scn_hall") return inHall();
        if (here == "scn_craft") return inWorkshop();
        if (here == "scn_suspend") return press("btnContinue");
        wait(100ms);  // the splash, the loading screens and the transitions
    }

    void onTitle() {
        doing_ = "at the title";
        if (keeperComing()) return;
        if (canTap("btnPlay")) return press("btnPlay");
        wait(100ms);
    }

    // ---- battle

    void inBattle() {
        BattleScene* battle = currentBattle(driver_);
        if (!battle || !battle->isBattleLoaded()) return wait(100ms);
        if (!battleSeen_) startBattle(*battle);
        if (now() - battleSince_ > kLongestBattle) fail("a battle that never ends");
        doing_ = fmt::format("fighting stage {}", battle->stageId());
        if (!options_.idleHands && !tourRuns() && !battle->isGameOver() && !battle->isBossKilled())
            fight(*battle);
        wait(kBattleTick);
    }

    void startBattle(BattleScene& battle) {
        battleSeen_ = true;
        battleSince_ = now();
        battleStage_ = battle.stageId();
        onBestStage_ =
            !battle.isRewardRun() && !battle.isEndless() && battleStage_ == hero().progress.getBestStage();
        if (onBestStage_) ++tries_[battleStage_];
        if (tries_[battleStage_] > kMostTries && !options_.idleHands)
            fail(fmt::format("stage {} beat the hero {} times", battleStage_, kMostTries));
    }

    /// Skills when the mana allows and a monster is near; a potion when the HP runs low.
    void fight(BattleScene& battle) {
        const Player* me = battle.world().player();
        if (!me || me->isDead()) return;
        const Stats& stats = hero().stats;
        bool near = false;
        for (const Monster* monster : battle.world().monsters()) {
            const double ahead = monster->x - me->x;
            near = near || (!monster->isDead() && ahead > -40 && ahead < kCastReach);
        }
        if (stats.getHP() < kDrinkBelow * stats.getMaxHP() && now() >= nextDrink_ && hasPotion()) {
            if (canTap("btnItem")) {
                tap("btnItem");
                nextDrink_ = now() + 1s;
            }
        }
        if (!near) return;
        for (int button = 1; button <= cst::SKILL_BUTTONS_COUNT; ++button) {
            const std::string skill = skillOnButton(game(), button);
            if (skill.empty() || stats.getMP() < hero().skills.getSkillMana(skill)) continue;
            const std::string path = "btnSkillButton" + std::to_string(button);
            if (now() < nextCast_[button] || !canTap(path)) continue;
            tap(path);
            nextCast_[button] = now() + 1s;
            return;  // one a tick, and the mana is counted anew
        }
    }

    bool hasPotion() const {
        const std::string onButton = game().values.getString("button_item");
        if (!onButton.empty() && hero().bag.getItemCountFromBag(onButton) > 0) return true;
        return !bestPotion().empty();
    }

    /// The strongest healing in the bag.
    std::string bestPotion() const {
        std::string best;
        int bestLevel = -1;
        for (int page = 1; const auto cells = hero().bag.getBag(page); ++page) {
            for (const BagSlot& cell : *cells) {
                const ItemRow* row = cell.empty() ? nullptr : game().items.findRow(cell.itemId);
                if (row && row->item_type == ItemKind::hp_potion && row->level > bestLevel) {
                    best = cell.itemId;
                    bestLevel = row->level;
                }
            }
        }
        return best;
    }

    void afterVictory() {
        doing_ = "after a victory";
        noteProgress();
        if (stopped_) return;
        wait(2s);  // the loot flies into the bag, or leaving would ask first
        if (options_.idleHands && canTap("btnContinue")) return press("btnContinue");
        press("btnHall");
    }

    /// A stage is won once the best stage moves past it.
    void noteProgress() {
        const int best = hero().progress.getBestStage();
        while (lastBest_ < best) {
            const int stage = lastBest_++;
            if (stage < 1) continue;
            StageWon won{.stage = stage,
                         .tries = std::max(1, tries_[stage]),
                         .level = hero().level.getLevel(),
                         .gearLevel = hero().equipment.getEquipedLevel(),
                         .score = hero().stats.getScore(),
                         .coins = hero().purse.getCoins(),
                         .minutes = minutes(),
                         .improved = improvedSince_};
            dryRun_ = won.improved ? 0 : dryRun_ + 1;
            gearDryRun_ = gearSince_ ? 0 : gearDryRun_ + 1;
            report_.longestWithoutImprovement = std::max(report_.longestWithoutImprovement, dryRun_);
            report_.longestWithoutGear = std::max(report_.longestWithoutGear, gearDryRun_);
            improvedSince_ = gearSince_ = false;
            hunts_ = 0;
            report_.worstRetries = std::max(report_.worstRetries, won.tries);
            report_.won.push_back(won);
            progress_
                << fmt::format(
                       "stage {:2}  tries {}  level {:2}  gear {:3}  score {:6}  coins {:7}  {:6.1f} min\n",
                       won.stage, won.tries, won.level, won.gearLevel, won.score, won.coins, won.minutes)
                << std::flush;
            if (options_.lastStage > 0 && stage >= options_.lastStage) stopped_ = true;
        }
    }

    void lost() {
        if (!onBestStage_) return;
        onBestStage_ = false;
        ++defeats_[battleStage_];
        hunts_ = 0;
        if (options_.idleHands && defeats_[battleStage_] >= kIdleDefeats) {
            report_.gaveUp = true;
            stopped_ = true;
            progress_ << fmt::format("stage {} beat idle hands {} times: given up\n", battleStage_,
                                     kIdleDefeats);
        }
    }

    // ---- dialogs

    /// The day's gift and a level-up come over whatever else is shown, the keeper's words too.
    bool answerNotice() {
        const std::string popup = topPopup();
        if (popup != "pop_daily" && popup != "pop_levelup" && popup != "pop_craft_levelup") return false;
        return answerPopup();
    }

    /// The topmost dialog, answered. True when there was one.
    bool answerPopup() {
        const std::string popup = topPopup();
        if (popup.empty()) return false;
        doing_ = "answering " + popup;
        if (popup == "pop_login") return press("btnGuest"), true;
        if (popup == "pop_daily") {
            if (!pressIfThere("pop_daily/btnClaim")) close(popup);
            return true;
        }
        if (popup == "pop_levelup") return pressWhenShown("pop_levelup/btnOK"), true;
        if (popup == "pop_craft_levelup") return pressWhenShown("pop_craft_levelup/btnOK"), true;
        if (popup == "pop_craft_finish") return pressWhenShown("pop_craft_finish/btnClaim"), true;
        if (popup == "pop_defeat") {
            lost();
            if (stopped_) return true;
            return pressWhenShown("pop_defeat/btnContinue"), true;
        }
        if (popup == "pop_select_baritem") return chooseItem(), true;
        if (popup == "pop_paused") return pressWhenShown("pop_paused/btnContinue"), true;
        if (popup == "pop_get_item") {
            if (!pressIfThere("pop_get_item/btnFight")) close(popup);
            return true;
        }
        if (popup == "pop_accept_quest") {
            // A claim that the bag has no room for is refused with a tip: it is tried once, and the bag is
            // cleared out before the next visit. A claim that succeeds leaves one quest fewer.
            const std::string claim = "claim " + std::to_string(hero().quests.getQuestAccepted().size());
            const bool claimed = canTap("pop_accept_quest/btnClaim") && once(claim) &&
                                 pressIfThere("pop_accept_quest/btnClaim");
            if (!claimed && !pressIfThere("pop_accept_quest/btnAccept")) close(popup);
            return true;
        }
        if (popup == "pop_quest") return inQuests(), true;
        if (popup == "pop_skill") return inSkills(), true;
        if (popup == "pop_unlock_skillpage" || popup == "pop_unlock_morebag") {
            if (!pressIfThere(popup + "/btnCoin")) close(popup);
            return true;
        }
        if (popup == "pop_bag") return inBag(), true;
        if (popup == "pop_bag_item") {
            if (!pressIfThere("pop_bag_item/btnEquip")) close(popup);
            return true;
        }
        if (popup == "pop_sell") return inSell(), true;
        if (popup == "pop_craft") return inRecipes(), true;
        close(popup);
        return true;
    }

    /// The strongest potion for the item button; the chooser must be answered while the keeper asks.
    void chooseItem() {
        wait(500ms);  // its cells come one a frame
        const std::string wanted = bestPotion();
        for (int cell = 1; cell <= cst::BAG_PAGESIZE * cst::BAG_PAGECOUNT; ++cell) {
            auto* slot =
                dynamic_cast<ItemSlot*>(driver_.find("pop_select_baritem/cell" + std::to_string(cell)));
            if (!slot) break;
            if (slot->itemId() == wanted) return press("pop_select_baritem/cell" + std::to_string(cell));
        }
        if (!pressIfThere("pop_select_baritem/btnClose")) press("pop_select_baritem/cell1");
    }

    // ---- the hall

    /// Each errand once a visit; then the fight.
    void inHall() {
        doing_ = "in the hall";
        if (keeperComing()) return;
        if (!options_.idleHands && !tourRuns()) {
            if (once("quest offer") && pressIfThere("btnNewQuest")) return;
            if (once("quests") && questToClaim()) return visit("Quest");
            if (once("skills") && skillsToRaise()) return visit("Skill");
            if (once("workshop") && workshopCalls()) return visit("Craft");
            if (once("bag") && (bagPiece() || scrollToLearn() || bagCluttered() || bagPageAffordable()))
                return press("btnBag");
        }
        doing_ = "going to fight";
        hunting_.reset();
        press("btnFight");
    }

    /// A room of the hall: by the dock's button, or by the room's own when the hero stands in it.
    void visit(const std::string& room) {
        if (!pressIfThere("btn" + room + "Move")) press("btn" + room);
    }

    bool once(const std::string& errand) { return handled_.insert(errand).second; }

    bool questToClaim() const {
        for (const AcceptedQuest& quest : hero().quests.getQuestAccepted())
            if (hero().quests.progressOf(quest).finished) return true;
        return false;
    }

    void inQuests() {
        const auto accepted = hero().quests.getQuestAccepted();
        for (int position = 1; position <= std::ssize(accepted); ++position) {
            if (!hero().quests.progressOf(accepted[position - 1]).finished) continue;
            const std::string row = "pop_quest/layerQuest" + std::to_string(position) + "/btnQuest";
            if (canTap(row) && once("quest " + std::to_string(accepted[position - 1].questId)))
                return press(row);
        }
        close("pop_quest");
    }

    // ---- skills

    int wantedPage() const { return std::clamp(options_.page, 1, Skills::kPages); }

    bool pageAffordable() const {
        const int page = wantedPage();
        if (page == 1 || hero().skills.getSkillPageUnlocked(page) || hero().level.getLevel() < 10)
            return false;
        // Not while a stage keeps beating the hero, and with something left for the workshop.
        return defeatsInARow(hero().progress.getBestStage()) == 0 &&
               hero().purse.getCoins() >= pagePrice(page) + kCraftReserve;
    }

    /// A page bought is played once its own workshop has caught up with the blade's, which comes to about a
    /// weapon of its own as good as the sword: its skills strike with that weapon's attack, not the sword's.
    bool pageReady() const {
        const Discipline& own = pageDiscipline();
        return own.type == CraftType::swd ||
               hero().crafting.getCraftLevel(own.type) + 1 >= hero().crafting.getCraftLevel(CraftType::swd);
    }

    /// Its own page once bought and ready, and the first until then: buying a page turns to it at once.
    int playedPage() const {
        const int page = wantedPage();
        return hero().skills.getSkillPageUnlocked(page) && pageReady() ? page : 1;
    }

    double pagePrice(int page) const {
        const std::string price = game().values.getString(fmt::format("skill_page{}_unlocked_price", page));
        const auto coin = price.find("coin:");
        return coin == std::string::npos ? 0 : std::stod(price.substr(coin + 5));
    }

    /// The open slot of the page that is worth a point: skills on buttons first, then the lowest.
    std::optional<int> slotToRaise() const {
        const Skills& skills = hero().skills;
        if (skills.getSkillPoint() <= 0) return std::nullopt;
        std::optional<int> best;
        int bestKey = std::numeric_limits<int>::max();
        for (int slot = 1; slot <= Skills::kSlots; ++slot) {
            const SkillRow* skill = tables().skillData.find(skills.getSkillId(slot));
            if (!skill || hero().level.getLevel() < skill->level) continue;
            const int level = skills.getSkillLevel(slot);
            if (level >= skill->max_level) continue;
            const int key = level * 2 + (onAButton(slot) ? 0 : 1);
            if (key < bestKey) {
                bestKey = key;
                best = slot;
            }
        }
        return best;
    }

    /// An open active skill that no button holds, whose button holds nothing better.
    std::optional<int> slotToPlace() const {
        const Skills& skills = hero().skills;
        for (int slot = 1; slot <= Skills::kSlots; ++slot) {
            const SkillRow* skill = tables().skillData.find(skills.getSkillId(slot));
            if (!skill || skill->type == SkillType::passive || hero().level.getLevel() < skill->level)
                continue;
            if (!onAButton(slot) && !placed_.contains({skills.getSkillPage(), slot})) return slot;
        }
        return std::nullopt;
    }

    bool onAButton(int slot) const {
        for (int button = 1; button <= cst::SKILL_BUTTONS_COUNT; ++button)
            if (hero().skills.getSkillButton(button) == slot) return true;
        return false;
    }

    /// Once on the page of its choice, the points spent on the first page come back, if gems allow.
    bool wantsReset() const {
        const Skills& skills = hero().skills;
        if (wantedPage() == 1 || skills.getSkillPage() != wantedPage() || resetFor_ == wantedPage())
            return false;
        bool spentElsewhere = false;
        for (int slot = 1; slot <= Skills::kSlots; ++slot)
            spentElsewhere = spentElsewhere || skills.getSkillLevelOn(1, slot) > 1;
        return spentElsewhere && hero().purse.getGems() >= game().values.getInt("reset_skill_point_price");
    }

    bool skillsToRaise() const {
        return slotToRaise() || pageAffordable() || wantsReset() ||
               hero().skills.getSkillPage() != playedPage() || slotToPlace();
    }

    void inSkills() {
        doing_ = "raising skills";
        const Skills& skills = hero().skills;
        const int page = wantedPage();
        if (skills.getSkillPage() != page &&
            ((skills.getSkillPageUnlocked(page) && pageReady()) || pageAffordable()) && once("page")) {
            return press("pop_skill/btnPage" + std::to_string(page));
        }
        if (skills.getSkillPage() != playedPage() && once("first page"))
            return press("pop_skill/btnPage" + std::to_string(playedPage()));
        if (wantsReset() && once("reset")) {
            resetFor_ = page;
            return press("pop_skill/btnReset");  // the question that follows is answered with yes
        }
        if (const auto slot = slotToRaise()) {
            const std::string path = "pop_skill/layerSkill" + std::to_string(*slot) + "/btnUpgrade";
            if (canTap(path)) {
                press(path);
                improvedSince_ = true;
                return;
            }
        }
        if (const auto slot = slotToPlace()) {
            placed_.insert({hero().skills.getSkillPage(), *slot});
            const std::string path = "pop_skill/btnSkill" + std::to_string(*slot);
            if (canTap(path)) return press(path);
        }
        close("pop_skill");
    }

    // ---- the bag

    std::vector<std::pair<int, BagSlot>> bagCells() const {
        std::vector<std::pair<int, BagSlot>> cells;
        for (int page = 1; const auto stacks = hero().bag.getBag(page); ++page) {
            for (const BagSlot& cell : *stacks)
                if (!cell.empty()) cells.emplace_back(page, cell);
        }
        return cells;
    }

    std::optional<std::string> bagPiece() const {
        std::vector<std::string> ids;
        for (const auto& [page, cell] : bagCells()) ids.push_back(cell.itemId);
        return betterPiece(game(), ids);
    }

    /// A scroll whose recipe the workbench has not learned and is skilled enough for.
    std::optional<std::string> scrollToLearn() const {
        for (const auto& [page, cell] : bagCells()) {
            const ItemRow* row = game().items.findRow(cell.itemId);
            if (row && row->type == ItemType::scroll && !learned(row->craft) &&
                row->level <= hero().crafting.getCraftLevel(CraftType::misc))
                return cell.itemId;
        }
        return std::nullopt;
    }

    bool learned(int craftId) const {
        const auto recipes = hero().crafting.learnedRecipes();
        return std::ranges::find(recipes, craftId) != recipes.end();
    }

    bool bagCluttered() const {
        return hero().bag.getBagEmptyCount() < kFreeCellsWanted && !clutter().empty();
    }

    /// The first page of the bag that is still locked, and its price in coins.
    std::optional<std::pair<int, double>> lockedPage() const {
        for (int page = 2; page <= cst::BAG_PAGECOUNT; ++page) {
            if (hero().bag.getListUnlocked(Bag::listName(page))) continue;
            const std::string price = game().values.getString(fmt::format("bag{}_unlocked_price", page));
            const auto coin = price.find("coin:");
            return std::pair{page, coin == std::string::npos ? 0.0 : std::stod(price.substr(coin + 5))};
        }
        return std::nullopt;
    }

    bool bagPageAffordable() const {
        const auto locked = lockedPage();
        return locked && hero().purse.getCoins() >= kRichForBag * locked->second;
    }

    /// Gear that is no better than what the hero wears (a piece for a later level stays), food, a scroll
    /// already learned, and a second stack of a card, a potion or a scroll.
    std::vector<std::pair<int, int>> clutter() const {
        std::vector<std::pair<int, int>> cells;
        std::set<std::string> stacked;
        for (const auto& [page, cell] : bagCells()) {
            const auto data = game().items.getItemData(cell.itemId);
            if (!data || !data->discardable) continue;
            bool junk = false;
            if (data->equip_type) {
                const std::string worn = hero().equipment.getEquip(*data->equip_type);
                junk = data->level <= hero().level.getLevel() &&
                       (!hero().equipment.canEquip(cell.itemId) || worth(cell.itemId) <= worth(worn));
            } else if (data->item_type == ItemKind::food) {
                junk = true;
            } else if (data->type == ItemType::scroll && learned(data->craft)) {
                junk = true;
            } else {
                junk = !stacked.insert(cell.itemId).second;
            }
            if (junk) cells.emplace_back(page, cell.id);
        }
        return cells;
    }

    void inBag() {
        doing_ = "in the bag";
        if (const auto piece = bagPiece(); piece && once("equip " + *piece)) {
            if (openCell(*piece, "btnEquip")) return;
        }
        if (const auto scroll = scrollToLearn(); scroll && once("learn " + *scroll)) {
            if (openCell(*scroll, "btnLearn")) return;
        }
        if (bagCluttered() && once("sell")) return press("pop_bag/btnSell");
        if (bagPageAffordable() && once("bag page")) {
            const int page = lockedPage()->first;
            for (int turn = 0; turn < page - 1; ++turn) press("pop_bag/btnNext");
            return press("pop_bag/btnUnlock");
        }
        close("pop_bag");
    }

    /// Turns to the page that holds the item, opens it and presses the dialog's button; false if the page
    /// cannot be reached.
    bool openCell(const std::string& itemId, const std::string& button) {
        for (const auto& [page, cell] : bagCells()) {
            if (cell.itemId != itemId) continue;
            for (int turn = 0; turn < page - 1; ++turn) press("pop_bag/btnNext");
            const std::string path = "pop_bag/cell" + std::to_string(cell.id);
            if (!canTap(path)) return false;
            press(path);
            const std::string wanted = "pop_bag_item/" + button;
            if (topPopup() == "pop_bag_item") press(canTap(wanted) ? wanted : "pop_bag_item/btnClose");
            for (int turn = 0; turn < page - 1; ++turn) pressIfThere("pop_bag/btnPrev");
            return true;
        }
        return false;
    }

    /// A piece put on that is worth more than the one it replaced, and a skill raised, however they came.
    void noteImprovements() {
        int skillLevels = 0;
        for (int page = 1; page <= Skills::kPages; ++page) {
            for (int slot = 1; slot <= Skills::kSlots; ++slot)
                skillLevels += hero().skills.getSkillLevelOn(page, slot);
        }
        if (skillLevels > skillLevels_) improvedSince_ = true;
        skillLevels_ = skillLevels;
        for (int slot = 0; slot < kSlotCount; ++slot) {
            const std::string piece = hero().equipment.getEquip(static_cast<EquipSlot>(slot));
            std::string& known = worn_[static_cast<std::size_t>(slot)];
            if (piece == known) continue;
            if (worth(piece) > worth(known) && rounds_ > 1) {
                improvedSince_ = gearSince_ = true;
                if (!report_.firstPieceMinute) report_.firstPieceMinute = minutes();
            }
            known = piece;
        }
    }

    /// A question of the game's own, such as the price of a work slot: it asked because the guest tapped.
    bool answerBox() {
        if (driver_.app().mgr_msgbox.count() == 0) return false;
        doing_ = "answering a question";
        if (!pressIfThere("btnOk")) fail("a message box that cannot be answered");
        return true;
    }

    /// Marks the clutter page by page, and sells it with one tap.
    void inSell() {
        doing_ = "selling";
        const auto junk = clutter();
        int marked = 0, shown = 1;
        for (const auto& [page, cell] : junk) {
            for (; shown < page; ++shown) press("pop_sell/btnNext");
            const std::string path = "pop_sell/cell" + std::to_string(cell);
            if (canTap(path)) {
                press(path);
                ++marked;
            }
        }
        if (marked > 0 && canTap("pop_sell/btnSell")) press("pop_sell/btnSell");
        if (topPopup() == "pop_sell") close("pop_sell");
    }

    // ---- the workshop

    /// The disciplines whose panels are open: the first page's and the workbench, and those of the pages
    /// bought.
    std::vector<const Discipline*> openDisciplines() const {
        std::vector<const Discipline*> open;
        for (const Discipline& d : kDisciplines)
            if (hero().skills.getSkillPageUnlocked(d.skillPage)) open.push_back(&d);
        return open;
    }

    /// The recipes that the discipline's list shows at a level: the workbench lists only those learned.
    std::vector<const CraftRow*> recipesAt(CraftType type, int level) const {
        std::vector<const CraftRow*> recipes;
        const auto index = tables().craftIndexData.find(type);
        if (index == tables().craftIndexData.end()) return recipes;
        const auto ids = index->second.find(level);
        if (ids == index->second.end()) return recipes;
        for (const int id : ids->second)
            if (type != CraftType::misc || learned(id)) recipes.push_back(&tables().craftData.at(id));
        return recipes;
    }

    /// The discipline of the page that the guest plays, or will play once its workshop has caught up.
    const Discipline& pageDiscipline() const {
        for (const Discipline& d : kDisciplines)
            if (d.skillPage == wantedPage() && d.type != CraftType::misc) return d;
        return kDisciplines.front();
    }

    /// The discipline practised beside the workbench: the page's once it is bought, the first page's before.
    const Discipline& practisedDiscipline() const {
        return hero().skills.getSkillPageUnlocked(wantedPage()) ? pageDiscipline() : discipline();
    }

    /// The page's own, for the keeper's lessons and a first look.
    const Discipline& discipline() const {
        const int page = hero().skills.getSkillPage();
        for (const Discipline& d : kDisciplines)
            if (d.skillPage == page && d.type != CraftType::misc) return d;
        return kDisciplines[0];
    }

    static std::string panelOf(CraftType type) { return std::string(disciplineOf(type).layer); }

    bool slotFree() const {
        return std::ssize(hero().crafting.getTaskList()) < hero().crafting.getAvailabledTask();
    }

    bool finishedTask() const { return hero().crafting.getFinishedTaskCount() > 0; }

    /// What a piece is worth on the page that the hero plays.
    double worth(std::string_view itemId) const {
        return pieceWorth(game().items, itemId, hero().skills.getSkillPage());
    }

    /// Whether the piece would be better than what is worn and in the bag and under way.
    bool wouldImprove(const std::string& itemId) const {
        const auto data = game().items.getItemData(itemId);
        if (!data || !data->equip_type || !hero().equipment.canEquip(itemId)) return false;
        double best = worth(hero().equipment.getEquip(*data->equip_type));
        for (const auto& [page, cell] : bagCells()) {
            const auto other = game().items.getItemData(cell.itemId);
            if (other && other->equip_type == data->equip_type && hero().equipment.canEquip(cell.itemId))
                best = std::max(best, worth(cell.itemId));
        }
        for (const CraftTask& task : hero().crafting.getTaskList()) {
            const auto made = game().items.getItemData(tables().craftData.at(task.craftId).return_item);
            if (made && made->equip_type == data->equip_type) best = std::max(best, worth(made->id));
        }
        return worth(itemId) > best;
    }

    /// The recipes of the hero's discipline that would improve it, the most valuable first.
    /// The recipes of the open disciplines that would improve the hero, the most valuable first.
    std::vector<const CraftRow*> wantedRecipes() const {
        std::vector<const CraftRow*> wanted;
        for (const Discipline* d : openDisciplines()) {
            for (int level = 1; level <= hero().crafting.getCraftLevel(d->type); ++level) {
                for (const CraftRow* recipe : recipesAt(d->type, level))
                    if (wouldImprove(recipe->return_item)) wanted.push_back(recipe);
            }
        }
        std::ranges::stable_sort(wanted, [&](const CraftRow* a, const CraftRow* b) {
            return worth(a->return_item) > worth(b->return_item);
        });
        return wanted;
    }

    bool canStart(const CraftRow& recipe) const {
        return hero().purse.getCoins() >= recipe.price && hero().bag.holds(recipe.items);
    }

    const CraftRow* recipeToStart() const {
        if (!slotFree()) return nullptr;
        for (const CraftRow* recipe : wantedRecipes())
            if (canStart(*recipe)) return recipe;
        return nullptr;
    }

    /// With nothing better to make, the cheapest recipe at the craft level of the page's own discipline, or
    /// else of the workbench, for the experience: a discipline opened late makes nothing worth wearing at
    /// first, one whose level asks for more crafts than it has pieces to improve would stay where it is,
    /// and the workbench learns its finer scrolls only as its level grows. The workbench's are mostly
    /// potions, which the fights drink.
    const CraftRow* recipeToPractise() const {
        if (!slotFree()) return nullptr;
        const CraftRow* cheapest = nullptr;
        for (const CraftRow* recipe : practiceRecipes()) {
            if (cheapest && recipe->craft_type != cheapest->craft_type) break;
            // Coins stay for what would improve the hero.
            if (!canStart(*recipe) || hero().purse.getCoins() < kPractiseRich * recipe->price) continue;
            if (!cheapest || recipe->price < cheapest->price) cheapest = recipe;
        }
        return cheapest;
    }

    /// The recipes at the craft level of the page's own discipline and of the workbench, the discipline
    /// with fewer tasks under way first, so that both climb.
    std::vector<const CraftRow*> practiceRecipes() const {
        const Discipline& own = practisedDiscipline();
        std::array<const Discipline*, 2> order{&own, &disciplineOf(CraftType::misc)};
        if (tasksOf(order[1]->type) < tasksOf(order[0]->type)) std::swap(order[0], order[1]);
        std::vector<const CraftRow*> recipes;
        for (const Discipline* d : order) {
            if (!hero().skills.getSkillPageUnlocked(d->skillPage) ||
                hero().crafting.getCraftNextLevelExp(d->type) < 0)
                continue;
            std::vector<const CraftRow*> atLevel = recipesAt(d->type, hero().crafting.getCraftLevel(d->type));
            // One that can be started comes first.
            std::stable_partition(atLevel.begin(), atLevel.end(),
                                  [&](const CraftRow* recipe) { return canStart(*recipe); });
            recipes.insert(recipes.end(), atLevel.begin(), atLevel.end());
        }
        return recipes;
    }

    int tasksOf(CraftType type) const {
        return static_cast<int>(
            std::ranges::count(hero().crafting.getTaskList(), type, [&](const CraftTask& task) {
                return tables().craftData.at(task.craftId).craft_type;
            }));
    }

    /// A recipe worth hunting for: affordable, with a material that the bag lacks and that some stage drops.
    std::optional<std::pair<const CraftRow*, std::string>>
    recipeToHunt(std::optional<CraftType> type = {}) const {
        // What would improve the hero first, then what would raise a discipline that stands still.
        std::vector<const CraftRow*> recipes = wantedRecipes();
        std::ranges::copy(practiceRecipes(), std::back_inserter(recipes));
        for (const CraftRow* recipe : recipes) {
            if (type && recipe->craft_type != *type) continue;
            if (hero().purse.getCoins() < recipe->price) continue;
            for (const ItemListEntry& material : recipe->items) {
                if (hero().bag.getItemCountFromBag(material.itemId) >= material.count.value_or(0)) continue;
                if (hero().progress.getLowestStageByItem(material.itemId))
                    return std::pair{recipe, material.itemId};
            }
        }
        return std::nullopt;
    }

    /// After a loss, or when the page's discipline or the workbench stands idle for want of a card: one
    /// whose recipes need the cards of a region left behind would never climb again.
    bool wantsHunt() const {
        const int best = hero().progress.getBestStage();
        const bool idle = tasksOf(practisedDiscipline().type) == 0 || tasksOf(CraftType::misc) == 0;
        return (defeatsInARow(best) > 0 || idle) && hunts_ < kMostHunts && !recipeToStart() && !bagPiece() &&
               recipeToHunt();
    }

    int defeatsInARow(int stage) const {
        const auto found = defeats_.find(stage);
        return found == defeats_.end() ? 0 : found->second;
    }

    bool craftSlotAffordable() const {
        const int slots = hero().crafting.getAvailabledTask();
        return slots < Crafting::kTaskSlots && hero().purse.getCoins() >= kRichForBag * slotPrice(slots);
    }

    /// In coins, as the workshop asks it; a slot that only gems buy is never bought.
    double slotPrice(int usable) const {
        const ItemList prices = parseItemList(game().values.getString("craft_task_add_price"));
        const auto entry = std::ranges::find(prices, usable - 1, &ItemListEntry::id);
        if (entry == prices.end() || entry->itemId != "coin") return std::numeric_limits<double>::infinity();
        return entry->count.value_or(0);
    }

    /// A finished craft calls only with a free cell to take it, or the bag would never be cleared out first.
    bool workshopCalls() const {
        return (finishedTask() && hero().bag.getBagEmptyCount() > 0) || recipeToStart() || wantsHunt() ||
               recipeToPractise();
    }

    void inWorkshop() {
        doing_ = "in the workshop";
        if (keeperComing()) return;
        const auto tasks = hero().crafting.getTaskList();
        for (int slot = 1; slot <= std::ssize(tasks); ++slot) {
            const std::string path = "layerItem" + std::to_string(slot) + "/btnFinished";
            // What a task made needs a free cell; without one, the bag is cleared out first.
            if (hero().crafting.timeLeft(tasks[slot - 1]) <= 0 && canTap(path) &&
                hero().bag.getBagEmptyCount() > 0)
                return press(path);
        }
        if (tourRuns()) {
            if (once("build")) return press(std::string(discipline().layer) + "/btnBuild");
            return wait(500ms);
        }
        if (const CraftRow* recipe = recipeToStart(); recipe && once("build " + std::to_string(recipe->id)))
            return press(panelOf(recipe->craft_type) + "/btnBuild");
        if (const CraftRow* recipe = recipeToPractise();
            recipe && !recipeToStart() && once("practise " + std::to_string(recipe->id)))
            return press(panelOf(recipe->craft_type) + "/btnBuild");
        if (wantsHunt() && once("hunt")) {
            const auto [recipe, material] = *recipeToHunt();
            hunting_ = material;
            ++hunts_;
            return press(panelOf(recipe->craft_type) + "/btnBuild");
        }
        if (craftSlotAffordable() && once("slot")) {
            const std::string add =
                "layerItem" + std::to_string(hero().crafting.getAvailabledTask() + 1) + "/btnAdd";
            if (pressIfThere(add)) return;
        }
        press("btnBack");
    }

    ListView* recipeList() {
        ListView* list = nullptr;
        Node* popup = driver_.find("pop_craft");
        if (!popup) return nullptr;
        visitTree(*popup, [&](Node& node) {
            if (auto* found = dynamic_cast<ListView*>(&node)) list = found;
        });
        return list;
    }

    /// The row of the list that makes the item; it may lie outside the list's window.
    ListRow* rowMaking(ListView& list, const std::string& itemId) {
        for (int index = 1; index <= list.count(); ++index) {
            ItemSlot* made = nullptr;
            visitTree(list.row(index).tui().node("layerReturn"), [&](Node& node) {
                if (auto* slot = dynamic_cast<ItemSlot*>(&node)) made = slot;
            });
            if (made && made->itemId() == itemId) return &list.row(index);
        }
        return nullptr;
    }

    /// Drags the list until the node shows through its window, and taps it.
    void reachInList(ListView& list, Node& target) {
        const Rect window = list.contentBounds();
        for (int turn = 0; turn < kTurns; ++turn) {
            const Point at = touchBounds(target).centre();
            if (window.contains(at) && target.isShown()) {
                wait(300ms);  // a scroll comes to rest before it takes a tap
                return pressNode(target);
            }
            const double dy = at.y < window.centre().y ? 60 : -60;
            ++report_.steps;
            drag(window.centre(), {window.centre().x, window.centre().y + dy});
            wait(500ms);
        }
        fail("a row of the recipe list stays out of reach");
    }

    void inRecipes() {
        doing_ = "choosing a recipe";
        wait(200ms);
        ListView* list = recipeList();
        if (!list) fail("no recipe list");
        // The keeper's second lesson at the anvil is the hunt for a missing card.
        const bool keeperHunts = tourRuns() && !hero().crafting.getTaskList().empty();
        const CraftRow* recipe = keeperHunts ? nullptr : recipeToStart();
        if (!recipe && !keeperHunts && !hunting_) recipe = recipeToPractise();
        if (recipe && recipe->craft_type != shownType()) recipe = nullptr;
        std::optional<std::string> hunt = hunting_;
        const CraftRow* huntedRecipe = nullptr;
        if (!recipe && tourRuns()) {
            // Whatever the bag holds, the lesson is the source of a material.
            if (const auto tutorial = recipeToHunt(shownType())) {
                hunt = tutorial->second;
                huntedRecipe = tutorial->first;
            } else if (const CraftRow* first = firstRecipe(); first && !first->items.empty()) {
                hunt = first->items.front().itemId;
                huntedRecipe = first;
            }
        } else if (!recipe && hunt) {
            if (const auto planned = recipeToHunt(shownType())) huntedRecipe = planned->first;
        }
        const CraftRow* shown = recipe ? recipe : huntedRecipe;
        if (!shown) return close("pop_craft");
        turnRecipePages(shown->level);
        // The workbench's list fills one learned recipe a frame.
        ListRow* row = nullptr;
        until(
            [&] {
                list = recipeList();
                row = list ? rowMaking(*list, shown->return_item) : nullptr;
                return row != nullptr;
            },
            2s);
        if (!row) fail("the recipe for " + shown->return_item + " is not listed");
        if (recipe) {
            reachInList(*list, row->tui().node("btnGo"));
            return;
        }
        for (int cell = 1; cell <= std::ssize(huntedRecipe->items); ++cell) {
            if (huntedRecipe->items[cell - 1].itemId != *hunt) continue;
            TuiNode& place = row->tui().node("layerItem" + std::to_string(cell));
            Node* slot = nullptr;
            visitTree(place, [&](Node& node) {
                if (!slot && dynamic_cast<ItemSlot*>(&node)) slot = &node;
            });
            if (!slot) fail("no cell for " + *hunt);
            reachInList(*list, *slot);
            hunting_.reset();
            return;
        }
        close("pop_craft");
    }

    const CraftRow* firstRecipe() const {
        const auto index = tables().craftIndexData.find(discipline().type);
        if (index == tables().craftIndexData.end() || index->second.empty() ||
            index->second.begin()->second.empty())
            return nullptr;
        return &tables().craftData.at(index->second.begin()->second.front());
    }

    /// The discipline whose recipes the dialog lists, by its title.
    CraftType shownType() {
        const std::string title = driver_.text("pop_craft/lblTitle");
        for (const Discipline& d : kDisciplines)
            if (disciplineName(driver_.app(), d.type) == title) return d.type;
        return discipline().type;
    }

    void turnRecipePages(int level) {
        for (int turn = 0; turn < kTurns; ++turn) {
            const std::string page = driver_.text("pop_craft/lblLevel");
            const int shown = pageNumber(page);
            if (shown == level || shown == 0) return;
            press(shown > level ? "pop_craft/btnPrev" : "pop_craft/btnNext");
        }
    }

    static int pageNumber(const std::string& text) {
        const auto digit = text.find_first_of("0123456789");
        return digit == std::string::npos ? 0 : std::stoi(text.substr(digit));
    }

    Driver& driver_;
    CampaignOptions options_;
    std::ostream& progress_;
    std::uint64_t seed_;
    CampaignReport report_;
    std::string doing_ = "starting";
    Millis startMs_{}, placeSince_{}, battleSince_{}, nextDrink_{};
    std::map<int, Millis> nextCast_;
    std::string lastPlace_;
    std::set<std::string> handled_;
    std::set<std::pair<int, int>> placed_;  ///< Page and slot of each skill put on a button once.
    std::map<int, int> tries_, defeats_;
    std::optional<std::string> hunting_;
    std::optional<SaveTable> lastSeen_;
    static constexpr int kSlotCount = 9;
    std::array<std::string, kSlotCount> worn_;
    int skillLevels_ = 0, resetFor_ = 0, touchesAtBattle_ = 0, hunts_ = 0;
    int lastBest_ = 1, battleStage_ = 0, rounds_ = 0, dryRun_ = 0, gearDryRun_ = 0;
    bool battleSeen_ = false, onBestStage_ = false, stopped_ = false;
    bool improvedSince_ = false, gearSince_ = false;
};

}  // namespace

CampaignReport playCampaign(Driver& driver, const CampaignOptions& options, std::ostream& progress) {
    return Campaign(driver, options, progress).play();
}

}  // namespace bw::playtest
