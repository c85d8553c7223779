/*
 * Decides which skill page the guest plays, where its points go and which skills get a button, and
 * works the skill dialog accordingly. skillsToRaise() tells whether there is a reason to open it.
 * inSkills() then makes at most one choice per call, in the order page, reset, point, button, and
 * closes the dialog when nothing is left. It alone writes the shared state here: resetFor_ and
 * placed_ keep a choice from being repeated for ever, and improvedSince_ notes a raised skill.
 */
#include "playtest/campaign_guest.h"

#include "state/cst.h"

#include <fmt/core.h>

namespace bw::playtest {
namespace {

constexpr double kCraftReserve = 400;  ///< Coins kept for the workshop when a skill page is bought.

}  // namespace

int CampaignGuest::wantedPage() const {
    return std::clamp(options_.page, 1, Skills::kPages);
}

// False for a page already bought, so it only ever speaks for a purchase. A page priced at 1000
// needs 1400 coins.
bool CampaignGuest::pageAffordable() const {
    const int page = wantedPage();
    if (page == 1 || hero().skills.getSkillPageUnlocked(page) || hero().level.getLevel() < 10) return false;
    // Not while a stage keeps beating the hero, and with something left for the workshop.
    return defeatsInARow(hero().progress.getBestStage()) == 0 &&
           hero().purse.getCoins() >= pagePrice(page) + kCraftReserve;
}

// One level behind is close enough: with the swd craft at 5, the page's own is ready at 4 but not
// at 3.
bool CampaignGuest::pageReady() const {
    const Discipline& own = pageDiscipline();
    return own.type == CraftType::swd ||
           hero().crafting.getCraftLevel(own.type) + 1 >= hero().crafting.getCraftLevel(CraftType::swd);
}

int CampaignGuest::playedPage() const {
    const int page = wantedPage();
    return hero().skills.getSkillPageUnlocked(page) && pageReady() ? page : 1;
}

// The + 5 skips "coin:", and stod stops after the number, so "coin:800" gives 800.
double CampaignGuest::pagePrice(int page) const {
    const std::string price = game().values.getString(fmt::format("skill_page{}_unlocked_price", page));
    const auto coin = price.find("coin:");
    return coin == std::string::npos ? 0 : std::stod(price.substr(coin + 5));
}

std::optional<int> CampaignGuest::slotToRaise() const {
    const Skills& skills = hero().skills;
    if (skills.getSkillPoint() <= 0) return std::nullopt;
    std::optional<int> best;
    int bestKey = std::numeric_limits<int>::max();
    for (int slot = 1; slot <= Skills::kSlots; ++slot) {
        const SkillRow* skill = tables().skillData.find(skills.getSkillId(slot));
        if (!skill || hero().level.getLevel() < skill->level) continue;
        const int level = skills.getSkillLevel(slot);
        if (level >= skill->max_level) continue;
        // The lower level wins, and a button only breaks ties: at level 3 a skill on a button has
        // key 6 and one without has 7, but a skill without a button at level 2 has 5 and goes
        // first. Equal keys keep the lower slot.
        const int key = level * 2 + (onAButton(slot) ? 0 : 1);
        if (key < bestKey) {
            bestKey = key;
            best = slot;
        }
    }
    return best;
}

std::optional<int> CampaignGuest::slotToPlace() const {
    const Skills& skills = hero().skills;
    for (int slot = 1; slot <= Skills::kSlots; ++slot) {
        const SkillRow* skill = tables().skillData.find(skills.getSkillId(slot));
        if (!skill || skill->type == SkillType::passive || hero().level.getLevel() < skill->level) continue;
        // placed_ remembers by page and slot, so a skill that has lost its button again is not
        // offered a second time.
        if (!onAButton(slot) && !placed_.contains({skills.getSkillPage(), slot})) return slot;
    }
    return std::nullopt;
}

bool CampaignGuest::onAButton(int slot) const {
    for (int button = 1; button <= cst::SKILL_BUTTONS_COUNT; ++button)
        if (hero().skills.getSkillButton(button) == slot) return true;
    return false;
}

bool CampaignGuest::wantsReset() const {
    const Skills& skills = hero().skills;
    // resetFor_ allows one reset for the chosen page.
    if (wantedPage() == 1 || skills.getSkillPage() != wantedPage() || resetFor_ == wantedPage()) return false;
    bool spentElsewhere = false;
    for (int slot = 1; slot <= Skills::kSlots; ++slot)
        spentElsewhere = spentElsewhere || skills.getSkillLevelOn(1, slot) > 1;
    return spentElsewhere && hero().purse.getGems() >= game().values.getInt("reset_skill_point_price");
}

// These reasons mirror the steps of inSkills(); a step added there needs its reason here too, or
// the dialog may never be opened for it.
bool CampaignGuest::skillsToRaise() const {
    return slotToRaise() || pageAffordable() || wantsReset() ||
           hero().skills.getSkillPage() != playedPage() || slotToPlace();
}

void CampaignGuest::inSkills() {
    doing("raising skills");
    const Skills& skills = hero().skills;
    const int page = wantedPage();
    // Either the page is bought and ready, or the press is to buy it.
    if (skills.getSkillPage() != page &&
        ((skills.getSkillPageUnlocked(page) && pageReady()) || pageAffordable()) && once("page")) {
        return press("pop_skill/btnPage" + std::to_string(page));
    }
    // A page just bought may not be ready yet; playedPage() is then 1, and this turns back to it.
    if (skills.getSkillPage() != playedPage() && once("first page"))
        return press("pop_skill/btnPage" + std::to_string(playedPage()));
    if (wantsReset() && once("reset")) {
        resetFor_ = page;
        return press("pop_skill/btnReset");  // the question that follows is answered with yes
    }
    // There is no once() here: each call spends one point, and later calls spend the rest.
    if (const auto slot = slotToRaise()) {
        const std::string path = "pop_skill/layerSkill" + std::to_string(*slot) + "/btnUpgrade";
        if (canTap(path)) {
            press(path);
            improvedSince_ = true;
            return;
        }
    }
    if (const auto slot = slotToPlace()) {
        // Noted before the tap is tried, so a skill that cannot be tapped does not hold up the
        // closing of the dialog on later calls.
        placed_.insert({hero().skills.getSkillPage(), *slot});
        const std::string path = "pop_skill/btnSkill" + std::to_string(*slot);
        if (canTap(path)) return press(path);
    }
    close("pop_skill");
}

}  // namespace bw::playtest
