/// The guest who plays a campaign, shared by the files that hold its errands: skills, the bag, the workshop.
#pragma once

#include "playtest/campaign.h"
#include "playtest/guest.h"
#include "town/workshop/workshop.h"

#include <array>
#include <map>
#include <set>

namespace bw {
class BattleScene;
class ListRow;
}  // namespace bw

namespace bw::playtest {

/// Plays from the splash on, by touches alone, and measures each stage that it wins.
class CampaignGuest : Guest {
public:
    CampaignGuest(Driver& driver, const CampaignOptions& options, std::ostream& progress);

    CampaignReport play();

private:
    /// Times a price that the purse must hold to buy a bag page or a work slot.
    static constexpr double kRichForBag = 3;
    static constexpr int kSlotCount = 9;

    // ---- in campaign.cpp: the round of play, the keeper's lessons, scenes, battle, progress, dialogs, the
    // hall

    void playOn();

    // ---- the keeper's lessons

    /// Reads the keeper's words on and touches what the spotlight shows. True when it did either.
    bool followKeeper();
    /// While the tutorial runs, a screen may still be waiting for its next lesson to appear.
    bool keeperComing();

    // ---- scenes

    void noteScene();
    void actInScene();
    void onTitle();

    // ---- battle

    void inBattle();
    void startBattle(BattleScene& battle);
    /// Skills when the mana allows and a monster is near; a potion when the HP runs low.
    void fight(BattleScene& battle);
    bool hasPotion() const;
    /// The strongest healing in the bag.
    std::string bestPotion() const;

    // ---- progress

    void afterVictory();
    /// A stage is won once the best stage moves past it.
    void noteProgress();
    void lost();
    /// A piece put on that is worth more than the one it replaced, and a skill raised, however they came.
    void noteImprovements();
    int defeatsInARow(int stage) const;

    // ---- dialogs

    /// The day's gift and a level-up come over whatever else is shown, the keeper's words too.
    bool answerNotice();
    /// The topmost dialog, answered. True when there was one.
    bool answerPopup();
    /// A question of the game's own, such as the price of a work slot: it asked because the guest tapped.
    bool answerBox();
    /// The strongest potion for the item button; the chooser must be answered while the keeper asks.
    void chooseItem();

    // ---- the hall

    /// Each errand once a visit; then the fight.
    void inHall();
    /// A room of the hall: by the dock's button, or by the room's own when the hero stands in it.
    void visit(const std::string& room);
    bool once(const std::string& errand);
    bool questToClaim() const;
    void inQuests();

    // ---- skills (campaign_skills.cpp)

    int wantedPage() const;
    bool pageAffordable() const;
    /// A page bought is played once its own workshop has caught up with the blade's, which comes to about a
    /// weapon of its own as good as the sword: its skills strike with that weapon's attack, not the sword's.
    bool pageReady() const;
    /// Its own page once bought and ready, and the first until then: buying a page turns to it at once.
    int playedPage() const;
    double pagePrice(int page) const;
    /// The open slot of the page that is worth a point: skills on buttons first, then the lowest.
    std::optional<int> slotToRaise() const;
    /// An open active skill that no button holds, whose button holds nothing better.
    std::optional<int> slotToPlace() const;
    bool onAButton(int slot) const;
    /// Once on the page of its choice, the points spent on the first page come back, if gems allow.
    bool wantsReset() const;
    bool skillsToRaise() const;
    void inSkills();

    // ---- the bag (campaign_bag.cpp)

    /// What a piece is worth on the page that the hero plays.
    double worth(std::string_view itemId) const;
    std::vector<std::pair<int, BagSlot>> bagCells() const;
    std::optional<std::string> bagPiece() const;
    /// A scroll whose recipe the workbench has not learned and is skilled enough for.
    std::optional<std::string> scrollToLearn() const;
    bool learned(int craftId) const;
    bool bagCluttered() const;
    /// The first page of the bag that is still locked, and its price in coins.
    std::optional<std::pair<int, double>> lockedPage() const;
    bool bagPageAffordable() const;
    /// Gear that is no better than what the hero wears (a piece for a later level stays), food, a scroll
    /// already learned, and a second stack of a card, a potion or a scroll.
    std::vector<std::pair<int, int>> clutter() const;
    void inBag();
    /// Turns to the page that holds the item, opens it and presses the dialog's button; false if the page
    /// cannot be reached.
    bool openCell(const std::string& itemId, const std::string& button);
    /// Marks the clutter page by page, and sells it with one tap.
    void inSell();

    // ---- the workshop (campaign_workshop.cpp)

    /// The disciplines whose panels are open: the first page's and the workbench, and those of the pages
    /// bought.
    std::vector<const Discipline*> openDisciplines() const;
    /// The recipes that the discipline's list shows at a level: the workbench lists only those learned.
    std::vector<const CraftRow*> recipesAt(CraftType type, int level) const;
    /// The discipline of the page that the guest plays, or will play once its workshop has caught up.
    const Discipline& pageDiscipline() const;
    /// The discipline practised beside the workbench: the page's once it is bought, the first page's before.
    const Discipline& practisedDiscipline() const;
    /// The page's own, for the keeper's lessons and a first look.
    const Discipline& discipline() const;
    static std::string panelOf(CraftType type);
    bool slotFree() const;
    bool finishedTask() const;
    /// Whether the piece would be better than what is worn and in the bag and under way.
    bool wouldImprove(const std::string& itemId) const;
    /// The recipes of the open disciplines that would improve the hero, the most valuable first.
    std::vector<const CraftRow*> wantedRecipes() const;
    bool canStart(const CraftRow& recipe) const;
    const CraftRow* recipeToStart() const;
    /// With nothing better to make, the cheapest recipe at the craft level of the page's own discipline, or
    /// else of the workbench, for the experience: a discipline opened late makes nothing worth wearing at
    /// first, one whose level asks for more crafts than it has pieces to improve would stay where it is,
    /// and the workbench learns its finer scrolls only as its level grows. The workbench's are mostly
    /// potions, which the fights drink.
    const CraftRow* recipeToPractise() const;
    /// The recipes at the craft level of the page's own discipline and of the workbench, the discipline
    /// with fewer tasks under way first, so that both climb.
    std::vector<const CraftRow*> practiceRecipes() const;
    int tasksOf(CraftType type) const;
    /// A recipe worth hunting for: affordable, with a material that the bag lacks and that some stage drops.
    std::optional<std::pair<const CraftRow*, std::string>>
    recipeToHunt(std::optional<CraftType> type = {}) const;
    /// After a loss, or when the page's discipline or the workbench stands idle for want of a card: one
    /// whose recipes need the cards of a region left behind would never climb again.
    bool wantsHunt() const;
    bool craftSlotAffordable() const;
    /// In coins, as the workshop asks it; a slot that only gems buy is never bought.
    double slotPrice(int usable) const;
    /// A finished craft calls only with a free cell to take it, or the bag would never be cleared out first.
    bool workshopCalls() const;
    void inWorkshop();
    ListView* recipeList();
    /// The row of the list that makes the item; it may lie outside the list's window.
    ListRow* rowMaking(ListView& list, const std::string& itemId);
    void inRecipes();
    const CraftRow* firstRecipe() const;
    /// The discipline whose recipes the dialog lists, by its title.
    CraftType shownType();
    void turnRecipePages(int level);
    static int pageNumber(const std::string& text);

    CampaignOptions options_;
    CampaignReport report_;
    Millis placeSince_{}, battleSince_{}, nextDrink_{};
    std::map<int, Millis> nextCast_;
    std::string lastPlace_;
    std::set<std::string> handled_;
    std::set<std::pair<int, int>> placed_;  ///< Page and slot of each skill put on a button once.
    std::map<int, int> tries_, defeats_;
    std::optional<std::string> hunting_;
    std::array<std::string, kSlotCount> worn_;
    int skillLevels_ = 0, resetFor_ = 0, touchesAtBattle_ = 0, hunts_ = 0;
    int lastBest_ = 1, battleStage_ = 0, rounds_ = 0, dryRun_ = 0, gearDryRun_ = 0;
    bool battleSeen_ = false, onBestStage_ = false, stopped_ = false;
    bool improvedSince_ = false, gearSince_ = false;
};

}  // namespace bw::playtest
