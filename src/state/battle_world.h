/// What a dialog may ask of the battle under it. It keeps a `Ref<BattleWorld>`, which is empty in town and
/// once the battle has been left.
#pragma once

#include "state/record/tour.h"

namespace bw {

class BattleWorld : public Group, public Pausable {
public:
    /// Raises the dead hero.
    virtual void reborn() = 0;

    /// The skills or the item on the buttons have changed.
    virtual void updateSkill() = 0;

    /// Clears the field and starts the hero afresh on another map.
    virtual void switchMap(const std::string& mapId) = 0;
};

}  // namespace bw
