/// What "scn_stage_finished", the victory screen, is entered with.
#pragma once

#include <optional>
#include <string>

namespace bw {

struct StageFinishedParams {
    std::string monsterId;              ///< The boss that fell: its loot and its name.
    int stageId = 1;                    ///< The stage that was played.
    std::optional<std::string> reward;  ///< The item that was hunted, in a reward run or a sweep.
    int craftLevel = 0;                 ///< Of a reward run, for its restart.
    bool issweep = false;
};

}  // namespace bw
