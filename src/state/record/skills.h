/// The hero's three skill pages, and what a skill is worth at its level. Pages, slots and buttons count
/// from 1; slots and buttons are those of the current page.
#pragma once

#include <optional>
#include <string_view>

namespace bw {

class Career;
class Level;
class ValueStore;
struct Tables;

class Skills {
public:
    static constexpr int kPages = 3;
    static constexpr int kSlots = 6;
    static constexpr int kPassiveSlot = 3;

    Skills(ValueStore& values, const Tables& tables, const Career& career, const Level& level)
        : values_(values), tables_(tables), career_(career), level_(level) {}

    int getSkillPage() const;
    void setSkillPage(int page);
    bool getSkillPageUnlocked(int page) const;
    void setSkillPageUnlocked(int page, bool unlocked);

    /// Empty for a slot without a skill, such as the 0 of a button that shows none.
    std::string_view getSkillId(int slot) const;
    std::optional<int> getSkillIdx(std::string_view skillId) const;

    /// 0 is not learned.
    int getSkillLevel(int slot) const { return getSkillLevelOn(getSkillPage(), slot); }
    void setSkillLevel(int slot, int level) { setSkillLevelOn(getSkillPage(), slot, level); }
    int getSkillLevelOn(int page, int slot) const;
    void setSkillLevelOn(int page, int slot, int level);

    /// Whether it lies in the passive slot, and is learned.
    bool hasPassive(std::string_view skillId) const;

    /// The slot that a battle button shows, or 0.
    int getSkillButton(int button) const;
    void setSkillButton(int button, int slot);

    int getSkillPoint() const;
    void setSkillPoint(int points);

    double getSkillMana(std::string_view skillId) const;

    /// A skill of another page counts at its level there, and one that the career lacks at level 1.
    double getSkillParam1(std::string_view skillId, int extraLevels = 0) const;
    double getSkillParam2(std::string_view skillId, int extraLevels = 0) const;

    /// Those of the buff's skill, or its own if it has none.
    double getSkillParam1ByBuff(std::string_view buffId) const;
    double getSkillParam2ByBuff(std::string_view buffId) const;

    /// The factor on every cool-down.
    double getCooldown() const { return 1; }

private:
    std::optional<int> slotOn(int page, std::string_view skillId) const;
    int upgradesOf(std::string_view skillId) const;

    ValueStore& values_;
    const Tables& tables_;
    const Career& career_;
    const Level& level_;
};

}  // namespace bw
