/// The three skill buttons and the item button, as the hall and a battle show them. What a tap does is the
/// screen's business.
#pragma once

#include <string>

namespace bw {

class MgrGame;
class TuiNode;

/// The skill on a button, counted from 1; empty when it has none.
std::string skillOnButton(const MgrGame& game, int button);

/// Fills "hud_skills.tui", wherever it is nested in the layout. Each button's icon is in its `layerIcon`.
void showSkillButtons(MgrGame& game, TuiNode& layout);
void showItemButton(MgrGame& game, TuiNode& layout);

}  // namespace bw
