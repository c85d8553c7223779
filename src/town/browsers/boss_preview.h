/// A stage's boss, standing, for the dialogs that show a stage.
#pragma once

#include "state/screen.h"

namespace bw {

/// Drawn from its own sprite, or dressed as a doll when it has none; a boss whose drawing has not been made
/// yet stands there as the boss mark. Placed at the group's origin, in place of what was there before.
void showBossPreview(Context& ctx, Group& into, std::string_view monsterId);

}  // namespace bw
