/// The top of the hall and of a battle: the hero's portrait, level, three bars and purse.
#pragma once

#include "common/ui/ui_progressbar.h"

namespace bw {

class SprPlayer;
struct Context;

/// Works on a node that nests "hud_hero.tui", and must not outlive it.
class HeroPanel {
public:
    HeroPanel(Context& ctx, TuiNode& layerLT);

    /// Everything; the two below are cheaper.
    void refresh();
    void showBars();
    void showPurse();

private:
    Context& ctx_;
    TuiNode& layerLT_;
    SprPlayer& headSprite_;
    ProgressBar hpBar_, mpBar_, expBar_;
};

}  // namespace bw
