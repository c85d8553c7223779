/*
 * Builds the record's rules first, with the toolkit's calendar and random source, then the tour on
 * the same values.
 */
#include "state/record/rec_player.h"

#include "common/ui/toolkit.h"

namespace bw {

RecPlayer::RecPlayer(Toolkit& toolkit, ValueStore& values, const Tables& tables, const Items& items,
                     Tour::Props props)
    : Record(values, tables, items, toolkit.platform.calendar, toolkit.platform.random),
      tour(toolkit, values, tables, std::move(props)) {}

}  // namespace bw
