/// A quest's name and description, with what it asks for filled in.
#pragma once

#include "state/context.h"

namespace bw {

struct QuestTexts {
    std::string name, desc;
};

/// `kills` has a count for each entry of the quest's `monsters`; an offer has none.
QuestTexts questTexts(Context& ctx, const QuestRow& quest, const std::vector<double>& kills = {});

}  // namespace bw
