/// A row of tabs: groups "layerPage1", "layerPage2"..., each of which draws its open look under its button.
#pragma once

#include "state/context.h"

namespace bw {

class PageTabs {
public:
    /// The marker starts at the origin of `control`, the group that holds the tabs.
    PageTabs(Context& ctx, TuiNode& control)
        : control_(control), marker_(control.add(ctx.asprite.newSprite(ctx.mgr_game.commonSpriteData))) {
        marker_.play("selected");
    }

    /// Brings one page's tab up to date.
    void show(int page, int currentPage) {
        control_.button("btnPage", page).setVisible(page != currentPage);
        if (page == currentPage) marker_.setPosition(control_.node("layerPage", page).position());
    }

private:
    TuiNode& control_;
    AnimatedSprite& marker_;
};

}  // namespace bw
