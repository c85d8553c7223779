/*
 * Builds a spotlight in the stage's overlays out of a mask image stretched over the hole, up to
 * four coloured bands around it, and an arrow sprite if the sprite data yields one. The parts are
 * placed once, in the constructor, and belong to the group, so clear takes them all away together.
 */
#include "common/ui/ui_focusedframe.h"

#include "common/core/core.h"
#include "common/ui/backdrop.h"

namespace bw {
namespace {

constexpr double kArrowAlpha = 0.75;

// The top and bottom bands span the whole area, and the side bands only the hole's height, so none
// overlap and darken twice. For a 20 by 10 hole at (40, 50) in a 100 by 100 area, they measure 100
// by 50, 40 by 10, 40 by 10 and 100 by 40.
std::array<Rect, 4> bandsAround(const Rect& hole, const Rect& area) {
    return {{{area.left, area.top, area.width, hole.top - area.top},
             {area.left, hole.top, hole.left - area.left, hole.height},
             {hole.right(), hole.top, area.right() - hole.right(), hole.height},
             {area.left, hole.bottom(), area.width, area.bottom() - hole.bottom()}}};
}

}  // namespace

FocusedFrame& FocusedFrame::show(Core& core, const FocusParams& params) {
    return core.platform.stage.overlays().add<FocusedFrame>(core, params);
}

FocusedFrame::FocusedFrame(Core& core, const FocusParams& params) : hole_(params.focusedRect) {
    auto& mask = add<Image>(core.mgr_res.requireTexture("images/focus_mask.png"));
    mask.setPosition(hole_.centre());
    mask.width = hole_.width;
    mask.height = hole_.height;
    mask.alpha = params.alpha;

    for (const Rect& area : bandsAround(hole_, params.rect)) {
        // A hole that touches or crosses the area's edge leaves a band with no size or a negative
        // one.
        if (area.width <= 0 || area.height <= 0) continue;
        auto& band = add<Rectangle>(area, params.color.withAlpha(params.alpha));
        if (params.blockTouch) swallowTouches(band);
    }

    if (auto sprite = core.asprite.newSprite(params.spriteData)) {
        AnimatedSprite& arrow = add(std::move(sprite));
        arrow.setPosition(hole_.centre());
        arrow.alpha = kArrowAlpha;
        arrow.play("arrow");
    }
}

}  // namespace bw
