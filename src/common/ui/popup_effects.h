/// The ways in which a popup comes and goes.
#pragma once

#include "platform/display/tweens.h"

namespace bw {

enum class Effect {
    none,
    fade,
    zoomOutIn,
    zoomOutInFade,
    zoomInOut,
    zoomInOutFade,
    flip,
    flipFadeOutIn,
    zoomOutInRotate,
    zoomOutInFadeRotate,
    zoomInOutRotate,
    zoomInOutFadeRotate,
    fromRight,
    fromLeft,
    fromTop,
    fromBottom,
    slideLeft,
    slideRight,
    slideDown,
    slideUp,
    crossfade,
};

/// The values that a popup's view comes from as it is shown, and goes to as it is hidden.
struct EffectEnds {
    Tween from, to;
};

EffectEnds effectEnds(Effect effect, Size screen);

}  // namespace bw
