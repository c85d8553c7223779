/// What "scn_game" is entered with.
#pragma once

#include <optional>
#include <string>

namespace bw {

struct BattleParams {
    std::optional<int> stageId;  ///< Without one, the current stage.
    bool endless = false;
    std::optional<std::string> reward;  ///< The item that is hunted; it makes the battle a reward run.
    int craftLevel = 0;                 ///< Of a reward run, which sets the monsters' level by it.
    bool noFinish = false;              ///< The battle stays on the stage once it is won.
    bool reborn = false;                ///< It starts with its revive used.
};

/// The closing parameters of a dialog over a battle that leaves it for the title. None of the battle's own
/// dialogs closes with it.
struct BackToMainmenu {};

}  // namespace bw
