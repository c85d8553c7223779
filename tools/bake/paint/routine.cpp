/*
 * Holds the check behind Call::length and joins the lists of all routine files into one.
 */
#include "bake/paint/routine.h"

namespace bw::bake {

int Call::length(std::string_view parameter) const {
    const int value = integer(parameter);
    if (value <= 0) fail(std::string(parameter) + " must be above 0");
    return value;
}

const Routines& allRoutines() {
    // Built on the first call and kept until the program ends, so the reference stays good. A new
    // list must be added here to be found.
    static const Routines all = [] {
        Routines joined;
        for (const Routines& list : {
                 buildingRoutines(),
                 controlRoutines(),
                 energyRoutines(),
                 groundRoutines(),
                 landscapeRoutines(),
                 matterRoutines(),
                 panelRoutines(),
                 shapeRoutines(),
                 solidRoutines(),
                 woodlandRoutines(),
             })
            joined.insert(joined.end(), list.begin(), list.end());
        return joined;
    }();
    return all;
}

}  // namespace bw::bake
