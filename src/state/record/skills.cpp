/*
 * Keeps page, levels, buttons and points as separate named values in the store, while the career's
 * row tells which skill lies in which slot. A question about a skill id therefore first looks for
 * its slot, then reads the level saved for that page and slot. What a skill is worth is its table
 * row plus its upgrades, and a buff that names a skill takes its worth from there.
 */
#include "state/record/skills.h"

#include "state/record/career.h"
#include "state/record/level.h"
#include "state/tables/tables.h"
#include "state/value_store.h"

#include <fmt/core.h>

namespace bw {
namespace {

/// Far beyond any skill's `max_level`, and small enough to add up over all the slots.
constexpr int kHighestLevel = 1'000'000;

std::string unlockedName(int page) {
    return fmt::format("skill_page{}_unlocked", page);
}

// The name holds page and slot but no skill id: page 2, slot 5 gives "2_skill5_level".
std::string levelName(int page, int slot) {
    return fmt::format("{}_skill{}_level", page, slot);
}

std::string buttonName(int page, int button) {
    return fmt::format("{}_skill_button{}", page, button);
}

}  // namespace

int Skills::getSkillPage() const {
    return values_.getWhole("skill_page", 1, kPages);
}

void Skills::setSkillPage(int page) {
    values_.set("skill_page", page);
}

bool Skills::getSkillPageUnlocked(int page) const {
    return values_.getBool(unlockedName(page));
}

void Skills::setSkillPageUnlocked(int page, bool unlocked) {
    values_.set(unlockedName(page), unlocked);
}

std::string_view Skills::getSkillId(int slot) const {
    return career_.row().skill(getSkillPage(), slot);
}

std::optional<int> Skills::getSkillIdx(std::string_view skillId) const {
    return slotOn(getSkillPage(), skillId);
}

std::optional<int> Skills::slotOn(int page, std::string_view skillId) const {
    // A slot without a skill has the empty id, so an empty id would otherwise match the first such
    // slot.
    if (skillId.empty()) return std::nullopt;
    for (int slot = 1; slot <= kSlots; ++slot) {
        if (career_.row().skill(page, slot) == skillId) return slot;
    }
    return std::nullopt;
}

int Skills::getSkillLevelOn(int page, int slot) const {
    return values_.getWhole(levelName(page, slot), 0, kHighestLevel);
}

void Skills::setSkillLevelOn(int page, int slot, int level) {
    values_.set(levelName(page, slot), level);
}

bool Skills::hasPassive(std::string_view skillId) const {
    return getSkillId(kPassiveSlot) == skillId && getSkillLevel(kPassiveSlot) > 0;
}

int Skills::getSkillButton(int button) const {
    const int slot = values_.getWhole(buttonName(getSkillPage(), button), 0);
    // A saved number beyond the last slot reads as 0, a button that shows none.
    return slot <= kSlots ? slot : 0;
}

void Skills::setSkillButton(int button, int slot) {
    values_.set(buttonName(getSkillPage(), button), slot);
}

int Skills::getSkillPoint() const {
    return values_.getWhole("skill_point");
}

void Skills::setSkillPoint(int points) {
    values_.set("skill_point", points);
}

double Skills::getSkillMana(std::string_view skillId) const {
    const SkillRow& skill = tables_.skillData.at(skillId);
    return skill.mana + level_.row().at(skill.mana_model);
}

// The current page comes first, so a skill that lies on several pages counts at its level there.
// Level 1 is the table's plain value and adds no upgrade: levels 0 and 1 both give 0, level 4
// gives 3.
int Skills::upgradesOf(std::string_view skillId) const {
    for (const int page : {getSkillPage(), 1, 2, 3}) {
        if (const auto slot = slotOn(page, skillId)) return std::max(1, getSkillLevelOn(page, *slot)) - 1;
    }
    return 0;
}

// With param1 10, param1_upgrade 2 and level 4, one extra level gives 10 + (3 + 1) * 2 = 18.
double Skills::getSkillParam1(std::string_view skillId, int extraLevels) const {
    const SkillRow& skill = tables_.skillData.at(skillId);
    return skill.param1 + (upgradesOf(skillId) + extraLevels) * skill.param1_upgrade;
}

double Skills::getSkillParam2(std::string_view skillId, int extraLevels) const {
    const SkillRow& skill = tables_.skillData.at(skillId);
    return skill.param2 + (upgradesOf(skillId) + extraLevels) * skill.param2_upgrade;
}

double Skills::getSkillParam1ByBuff(std::string_view buffId) const {
    const BuffRow& buff = tables_.buffData.at(buffId);
    return buff.skill.empty() ? buff.param1 : getSkillParam1(buff.skill);
}

double Skills::getSkillParam2ByBuff(std::string_view buffId) const {
    const BuffRow& buff = tables_.buffData.at(buffId);
    return buff.skill.empty() ? buff.param2 : getSkillParam2(buff.skill);
}

}  // namespace bw
