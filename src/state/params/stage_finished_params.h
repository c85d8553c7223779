/// What "scn_stage_finished" is entered with, after a won stage, a won reward run or a sweep.
#pragma once

#include <optional>
#include <string>

namespace bw {

struct StageFinishedParams {
    std::string monsterId;       ///< The stage's boss, whose loot is rolled and whose name is shown.
    std::optional<int> stageId;  ///< The stage that was played.
    std::optional<std::string>
        reward;          ///< The hunted item of a reward run or a sweep, given in place of loot.
    int craftLevel = 0;  ///< Of a reward run, handed on by Restart.
    bool issweep = false;
};

}  // namespace bw
