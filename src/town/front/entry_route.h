/// Where play starts once the player has chosen how to play: the opening, the idle reward, the tutorial's
/// scene or the hall.
#pragma once

namespace bw {

struct Context;

enum class Login {
    guest,
    gameNetwork,  ///< Ends the tutorial, and wants more than one idle minute for a reward.
};

void enterPlay(Context& ctx, Login login);

/// After the opening: the tutorial's scene, or else the hall.
void enterTourOrHall(Context& ctx);

}  // namespace bw
