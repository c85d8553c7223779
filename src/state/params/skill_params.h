/// What the dialogs around the skill pages are opened with. "pop_skill" itself takes nothing.
#pragma once

#include <functional>
#include <string>

namespace bw {

/// For "pop_skill_detail".
struct SkillDetailParams {
    std::string skillId;
};

/// For "pop_unlock_skillpage".
struct UnlockSkillPageParams {
    int pageIdx = 2;
    std::function<void()> currentPop;  ///< Redraws the opener after the unlock.
};

}  // namespace bw
