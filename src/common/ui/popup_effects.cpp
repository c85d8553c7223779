/*
 * Maps an effect to the values that a popup's view starts from and ends at. Scaling works from the
 * view's top left corner, so the zooms and the flip pair a scale with an offset that keeps the
 * middle about where it was. The fading variants take the same values with another alpha.
 */
#include "common/ui/popup_effects.h"

namespace bw {
namespace {

/// A scale or an alpha that is as good as 0.
constexpr double kTiny = 0.001;

EffectEnds bothWays(const Tween& values) {
    return {values, values};
}

Tween faded(Tween values, double alpha) {
    values.alpha = alpha;
    return values;
}

}  // namespace

EffectEnds effectEnds(Effect effect, Size screen) {
    const double w = screen.width, h = screen.height;
    const Tween right{.x = w}, left{.x = -w}, top{.y = -h}, bottom{.y = h};
    const Tween small{.x = w / 2, .y = h / 2, .xScale = kTiny, .yScale = kTiny};
    // On a screen 1000 wide the doubled view runs from -500 to 1500, so its middle stays at 500.
    const Tween large{.x = -w / 2, .y = -h / 2, .xScale = 2, .yScale = 2};
    const Tween edgeOn{.x = w / 2, .xScale = kTiny};
    // Without a yScale that field stays unset in the tween.
    const auto turned = [&](double xScale, std::optional<double> yScale = {}) {
        return Tween{.x = w / 2, .y = h / 2, .xScale = xScale, .yScale = yScale, .rotation = -360};
    };

    switch (effect) {
    case Effect::none: break;
    case Effect::fade: return bothWays({.alpha = 0});
    case Effect::zoomOutIn: return bothWays(small);
    case Effect::zoomOutInFade: return bothWays(faded(small, kTiny));
    case Effect::zoomInOut: return bothWays(large);
    case Effect::zoomInOutFade: return bothWays(faded(large, kTiny));
    case Effect::flip: return bothWays(edgeOn);
    case Effect::flipFadeOutIn: return bothWays(faded(edgeOn, kTiny));
    case Effect::zoomOutInRotate: return bothWays(turned(kTiny, kTiny));
    case Effect::zoomOutInFadeRotate: return {faded(turned(kTiny), 0), faded(turned(kTiny, kTiny), 0)};
    case Effect::zoomInOutRotate: return {turned(4), turned(2)};
    case Effect::zoomInOutFadeRotate: return {faded(turned(4), 0), faded(turned(2), 0)};
    case Effect::fromRight: return bothWays(right);
    case Effect::fromLeft: return bothWays(left);
    case Effect::fromTop: return bothWays(top);
    case Effect::fromBottom: return bothWays(bottom);
    // The slides cross the screen: slideLeft enters from the right and leaves to the left, while
    // fromRight goes back the way it came.
    case Effect::slideLeft: return {right, left};
    case Effect::slideRight: return {left, right};
    case Effect::slideDown: return {top, bottom};
    case Effect::slideUp: return {bottom, top};
    case Effect::crossfade: return bothWays({.alpha = kTiny});
    }
    // Effect::none ends here, with no value set at either end.
    return {};
}

}  // namespace bw
