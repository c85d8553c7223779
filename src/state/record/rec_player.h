/// The player record: the rules of the hero, and the tutorial, which needs screens to show on.
#pragma once

#include "state/record/record.h"
#include "state/record/tour.h"

namespace bw {

struct RecPlayer : Record {
    RecPlayer(Toolkit& toolkit, ValueStore& values, const Tables& tables, const Items& items,
              Tour::Props props);

    Tour tour;
};

}  // namespace bw
