/*
 * Plays the campaign through the game's own buttons, one decision a round. Each round notes where
 * the guest is and what has improved, then answers whatever lies on top, and acts in the scene
 * only when nothing does. Most handlers do one thing and return, so that the next round looks at
 * the screen anew. Errands already done in this stay in the hall, tries and defeats per stage and
 * the marks of improvement are kept between rounds, and wins turn them into the report. Limits on
 * time, touches and tries end a run that no longer gets on.
 */
#include "playtest/campaign.h"

#include "battle/screens/battle_scene.h"
#include "battle/world/obj_monster.h"
#include "battle/world/obj_player.h"
#include "playtest/battle_report.h"
#include "playtest/campaign_guest.h"
#include "state/cst.h"
#include "widgets/obj_bag_item.h"
#include "widgets/skill_bar.h"

#include <fmt/core.h>

#include <ostream>

namespace bw::playtest {
namespace {

constexpr Millis kBattleTick = 250ms;
constexpr Millis kLongestBattle = 30min;
constexpr Millis kLongestInTown = 20min;
constexpr double kDrinkBelow = 0.4;  ///< Of the hero's HP.
constexpr double kCastReach = 260;   ///< A monster this near ahead is worth a skill.
/// Between two battles; more, and the guest is going round in circles.
constexpr int kMostTouchesInTown = 400;

}  // namespace

CampaignGuest::CampaignGuest(Driver& driver, const CampaignOptions& options, std::ostream& progress)
    : Guest(driver, progress, options.seed, options.verbose), options_(options) {}

CampaignReport CampaignGuest::play() {
    try {
        playOn();
    } catch (const Refused& refused) {
        report_.errors.emplace_back(refused.what());
    }
    report_.steps = steps();
    report_.level = hero().level.getLevel();
    report_.bestStage = hero().progress.getBestStage();
    report_.gameHours = minutes() / 60;
    return report_;
}

void CampaignGuest::playOn() {
    while (!report_.finished && !stopped_) {
        ++rounds_;
        noteScene();
        if (scene() == "scn_gameover") {
            report_.finished = true;
            break;
        }
        noteImprovements();
        // The order matters. A message box comes first, then notices that may lie over a lesson,
        // then the keeper, and only then other popups, which the keeper may be pointing into. The
        // first that acts ends the round.
        if (answerBox() || answerNotice() || followKeeper() || answerPopup()) continue;
        actInScene();
    }
}

// ---- the keeper's lessons

bool CampaignGuest::followKeeper() {
    if (!tourRuns()) return false;
    const Keeper seen = keeper();
    // Speech comes before the spotlight when both are there. With neither, false lets the rest of
    // the round go on although the lesson is running.
    if (seen.talks) {
        doing("reading the keeper");
        tap("btnContinue");
        wait(300ms);
        return true;
    }
    if (!seen.spotlight) return false;
    doing("following the spotlight");  // the hole lets a finger through to what it shows
    pressAt(seen.spotlight->centre());
    return true;
}

// Gives a running lesson up to 1.5 s to show itself, so that the caller does not press a button
// just before it. On true the caller returns, and the next round follows the keeper.
bool CampaignGuest::keeperComing() {
    if (!tourRuns()) return false;
    return until([this] { return keeper().talks || keeper().spotlight; }, 1500ms);
}

// ---- scenes

void CampaignGuest::noteScene() {
    // The popup is part of the place, so opening or closing one starts the time limit again.
    const std::string current = scene() + "|" + topPopup();
    if (current != lastPlace_) {
        lastPlace_ = current;
        placeSince_ = now();
        // Popups over the hall leave the scene as it is, so errands stay ticked off until the
        // guest has been elsewhere.
        if (scene() != "scn_hall") handled_.clear();
    } else if (scene() != "scn_game" && now() - placeSince_ > kLongestInTown) {
        fail("no way on from here");
    }
    if (scene() == "scn_game") {
        // Moved along all through a battle, so the count of touches starts when the battle is
        // left.
        touchesAtBattle_ = steps();
    } else {
        // Makes the next battle count as new, even one on the same stage.
        battleSeen_ = false;
        if (steps() - touchesAtBattle_ > kMostTouchesInTown) fail("going round in circles between battles");
    }
}

void CampaignGuest::actInScene() {
    const std::string here = scene();
    if (here == "scn_mainmenu") return onTitle();
    if (here == "scn_opening") {
        doing("skipping the opening");
        wait(1s);
        return void(pressIfThere("btnSkip"));
    }
    if (here == "scn_game") return inBattle();
    if (here == "scn_stage_finished") return afterVictory();
    if (here == "scn_defeat") {
        doing("leaving a lost battle");
        return press("btnContinue");
    }
    if (here == "scn_hall") return inHall();
    if (here == "scn_craft") return inWorkshop();
    if (here == "scn_suspend") return press("btnContinue");
    wait(100ms);  // the splash, the loading screens and the transitions
}

void CampaignGuest::onTitle() {
    doing("at the title");
    if (keeperComing()) return;
    if (canTap("btnPlay")) return press("btnPlay");
    wait(100ms);
}

// ---- battle

void CampaignGuest::inBattle() {
    BattleScene* battle = currentBattle(driver());
    // The scene is current before its battle has loaded; until then there is nothing to fight or
    // to count.
    if (!battle || !battle->isBattleLoaded()) return wait(100ms);
    if (!battleSeen_) startBattle(*battle);
    if (now() - battleSince_ > kLongestBattle) fail("a battle that never ends");
    doing(fmt::format("fighting stage {}", battle->stageId()));
    // Idle hands skip only the fighting. The ticks and the time limit run on, so the hero is left
    // to what he does unaided.
    if (!options_.idleHands && !tourRuns() && !battle->isGameOver() && !battle->isBossKilled())
        fight(*battle);
    wait(kBattleTick);
}

void CampaignGuest::startBattle(BattleScene& battle) {
    battleSeen_ = true;
    battleSince_ = now();
    battleStage_ = battle.stageId();
    // Only a fight at the edge of the hero's progress counts as a try. Reward runs, endless runs
    // and older stages do not, and their defeats are passed over later by the same flag.
    onBestStage_ =
        !battle.isRewardRun() && !battle.isEndless() && battleStage_ == hero().progress.getBestStage();
    if (onBestStage_) ++tries_[battleStage_];
    // Idle hands are not held to this limit, as lost() gives up for them after kIdleDefeats.
    if (tries_[battleStage_] > kMostTries && !options_.idleHands)
        fail(fmt::format("stage {} beat the hero {} times", battleStage_, kMostTries));
}

void CampaignGuest::fight(BattleScene& battle) {
    const Player* me = battle.world().player();
    if (!me || me->isDead()) return;
    const Stats& stats = hero().stats;
    bool near = false;
    for (const Monster* monster : battle.world().monsters()) {
        const double ahead = monster->x - me->x;
        // The window runs from 40 behind the hero to 260 ahead, so a monster that has just slipped
        // past still counts.
        near = near || (!monster->isDead() && ahead > -40 && ahead < kCastReach);
    }
    // Drinking comes before the look for monsters, so the hero also drinks between fights. With
    // 500 HP at most, 199 calls for a potion and 200 does not.
    if (stats.getHP() < kDrinkBelow * stats.getMaxHP() && now() >= nextDrink_ && hasPotion()) {
        if (canTap("btnItem")) {
            tap("btnItem");
            // Set only after a touch, so a button that was covered is tried again on the next
            // tick.
            nextDrink_ = now() + 1s;
        }
    }
    if (!near) return;
    // Buttons are tried in order, so a skill on a lower one goes first whenever its mana and its
    // pause allow.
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

bool CampaignGuest::hasPotion() const {
    // Any item on the button counts as long as the bag still holds one; only without it is the bag
    // searched for HP potions.
    const std::string onButton = game().values.getString("button_item");
    if (!onButton.empty() && hero().bag.getItemCountFromBag(onButton) > 0) return true;
    return !bestPotion().empty();
}

// The HP potion of the highest level, the first found among equals, or an empty string when there
// is none.
std::string CampaignGuest::bestPotion() const {
    std::string best;
    int bestLevel = -1;
    // The loop ends at the first page number for which the bag gives nothing.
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

// ---- progress

void CampaignGuest::afterVictory() {
    doing("after a victory");
    // This may stop the run at the last wanted stage, and then no button is pressed any more.
    noteProgress();
    if (stopped_) return;
    wait(2s);  // the loot flies into the bag, or leaving would ask first
    if (options_.idleHands && canTap("btnContinue")) return press("btnContinue");
    press("btnHall");
}

void CampaignGuest::noteProgress() {
    const int best = hero().progress.getBestStage();
    // The best stage is the one now open, so a rise from 7 to 8 is a win of stage 7. If several
    // opened at once, each gets an entry of its own.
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
        // Wins in a row without anything better. Two dry wins make 2, and the next win with an
        // improvement sets it back to 0.
        dryRun_ = won.improved ? 0 : dryRun_ + 1;
        gearDryRun_ = gearSince_ ? 0 : gearDryRun_ + 1;
        report_.longestWithoutImprovement = std::max(report_.longestWithoutImprovement, dryRun_);
        report_.longestWithoutGear = std::max(report_.longestWithoutGear, gearDryRun_);
        // Cleared for each win, so an improvement is credited to one stage only.
        improvedSince_ = gearSince_ = false;
        hunts_ = 0;
        report_.worstRetries = std::max(report_.worstRetries, won.tries);
        report_.won.push_back(won);
        progress()
            << fmt::format(
                   "stage {:2}  tries {}  level {:2}  gear {:3}  score {:6}  coins {:7}  {:6.1f} min\n",
                   won.stage, won.tries, won.level, won.gearLevel, won.score, won.coins, won.minutes)
            << std::flush;
        if (options_.lastStage > 0 && stage >= options_.lastStage) stopped_ = true;
    }
}

void CampaignGuest::lost() {
    if (!onBestStage_) return;
    // The defeat popup may be seen in more than one round; with the flag down, the same defeat is
    // counted once.
    onBestStage_ = false;
    ++defeats_[battleStage_];
    hunts_ = 0;
    if (options_.idleHands && defeats_[battleStage_] >= kIdleDefeats) {
        report_.gaveUp = true;
        stopped_ = true;
        progress() << fmt::format("stage {} beat idle hands {} times: given up\n", battleStage_,
                                  kIdleDefeats);
    }
}

void CampaignGuest::noteImprovements() {
    int skillLevels = 0;
    for (int page = 1; page <= Skills::kPages; ++page) {
        for (int slot = 1; slot <= Skills::kSlots; ++slot)
            skillLevels += hero().skills.getSkillLevelOn(page, slot);
    }
    // The sum over all pages is compared, so any rise in it counts as an improvement, whichever
    // skill it came from.
    if (skillLevels > skillLevels_) improvedSince_ = true;
    skillLevels_ = skillLevels;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const std::string piece = hero().equipment.getEquip(static_cast<EquipSlot>(slot));
        std::string& known = worn_[static_cast<std::size_t>(slot)];
        if (piece == known) continue;
        // The first round only learns what the hero already wears, which would otherwise pass for
        // new gear.
        if (worth(piece) > worth(known) && rounds_ > 1) {
            improvedSince_ = gearSince_ = true;
            if (!report_.firstPieceMinute) report_.firstPieceMinute = minutes();
        }
        // A weaker piece becomes the new mark too, so the next one is measured against what was
        // worn last, not the best ever.
        known = piece;
    }
}

int CampaignGuest::defeatsInARow(int stage) const {
    // Looked up with find, so that asking about a stage never lost adds no entry.
    const auto found = defeats_.find(stage);
    return found == defeats_.end() ? 0 : found->second;
}

// ---- dialogs

bool CampaignGuest::answerNotice() {
    const std::string popup = topPopup();
    if (popup != "pop_daily" && popup != "pop_levelup" && popup != "pop_craft_levelup") return false;
    return answerPopup();
}

bool CampaignGuest::answerPopup() {
    const std::string popup = topPopup();
    if (popup.empty()) return false;
    doing("answering " + popup);
    // The comma drops the result of the press and reports the popup as dealt with; the lines like
    // it below do the same.
    if (popup == "pop_login") return press("btnGuest"), true;
    if (popup == "pop_daily") {
        if (!pressIfThere("pop_daily/btnClaim")) close(popup);
        return true;
    }
    if (popup == "pop_levelup") return pressWhenShown("pop_levelup/btnOK"), true;
    if (popup == "pop_craft_levelup") return pressWhenShown("pop_craft_levelup/btnOK"), true;
    if (popup == "pop_craft_finish") return pressWhenShown("pop_craft_finish/btnClaim"), true;
    if (popup == "pop_defeat") {
        // Counted before the button is pressed, while the popup still shows the defeat. If this
        // ends the run, the popup is left open.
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
        // canTap is asked first, so the one try is not used up while the button cannot be pressed.
        // With three quests the errand is "claim 3", and after a successful claim "claim 2", which
        // is new again.
        const bool claimed =
            canTap("pop_accept_quest/btnClaim") && once(claim) && pressIfThere("pop_accept_quest/btnClaim");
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
    // A popup without a rule of its own is closed, so that an unknown one does not hold up the
    // run.
    close(popup);
    return true;
}

bool CampaignGuest::answerBox() {
    if (driver().app().mgr_msgbox.count() == 0) return false;
    doing("answering a question");
    if (!pressIfThere("btnOk")) fail("a message box that cannot be answered");
    return true;
}

void CampaignGuest::chooseItem() {
    wait(500ms);  // its cells come one a frame
    const std::string wanted = bestPotion();
    for (int cell = 1; cell <= cst::BAG_PAGESIZE * cst::BAG_PAGECOUNT; ++cell) {
        auto* slot = dynamic_cast<ItemSlot*>(driver().find("pop_select_baritem/cell" + std::to_string(cell)));
        if (!slot) break;
        // Cells are numbered from 1, and the search stops at the first number that has none.
        if (slot->itemId() == wanted) return press("pop_select_baritem/cell" + std::to_string(cell));
    }
    // Without the wanted potion the choice is closed, and if that cannot be pressed, the first
    // cell is taken to get out.
    if (!pressIfThere("pop_select_baritem/btnClose")) press("pop_select_baritem/cell1");
}

// ---- the hall

void CampaignGuest::inHall() {
    doing("in the hall");
    if (keeperComing()) return;
    if (!options_.idleHands && !tourRuns()) {
        // Each errand is ticked off before its check, so one that finds nothing is not looked at
        // again in this stay. That leads to the fight after a few rounds. The order of the lines
        // is the order of the errands.
        if (once("quest offer") && pressIfThere("btnNewQuest")) return;
        if (once("quests") && questToClaim()) return visit("Quest");
        if (once("skills") && skillsToRaise()) return visit("Skill");
        if (once("workshop") && workshopCalls()) return visit("Craft");
        if (once("bag") && (bagPiece() || scrollToLearn() || bagCluttered() || bagPageAffordable()))
            return press("btnBag");
    }
    doing("going to fight");
    hunting_.reset();
    press("btnFight");
}

void CampaignGuest::visit(const std::string& room) {
    // The button with Move in its name is tried first, and the plain one is the fallback.
    if (!pressIfThere("btn" + room + "Move")) press("btn" + room);
}

// True the first time an errand is named and false until the list is cleared, so asking is also
// ticking off.
bool CampaignGuest::once(const std::string& errand) {
    return handled_.insert(errand).second;
}

bool CampaignGuest::questToClaim() const {
    for (const AcceptedQuest& quest : hero().quests.getQuestAccepted())
        if (hero().quests.progressOf(quest).finished) return true;
    return false;
}

void CampaignGuest::inQuests() {
    const auto accepted = hero().quests.getQuestAccepted();
    // Rows are numbered from 1 but the list from 0, so layerQuest3 belongs to accepted[2].
    for (int position = 1; position <= std::ssize(accepted); ++position) {
        if (!hero().quests.progressOf(accepted[position - 1]).finished) continue;
        const std::string row = "pop_quest/layerQuest" + std::to_string(position) + "/btnQuest";
        // Ticked off by quest id, not by row, because the rows move up when a claimed quest leaves
        // the list.
        if (canTap(row) && once("quest " + std::to_string(accepted[position - 1].questId))) return press(row);
    }
    close("pop_quest");
}

CampaignReport playCampaign(Driver& driver, const CampaignOptions& options, std::ostream& progress) {
    return CampaignGuest(driver, options, progress).play();
}

}  // namespace bw::playtest
