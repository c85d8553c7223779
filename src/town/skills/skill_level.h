/// How the skill dialogs show a level.
#pragma once

#include "common/ui/ui_label.h"
#include "state/tables/combat_rows.h"

namespace bw {

inline void showSkillLevel(Label& label, const SkillRow& skill, int level) {
    if (level >= skill.max_level) {
        label.setText("MAX");
    } else {
        label.setTextParams(level);
    }
}

}  // namespace bw
