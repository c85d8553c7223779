/*
 * The curtain is a chain in which the end of each animation or tween starts the next step, so the
 * three cues come strictly in order. The name slides in, holds, and slides out again, and the
 * stage is built between the hold and the way out. Handles of the tweens go into the curtain's
 * `scope`, which ties them to its life.
 */
#include "battle/world/loading_curtain.h"

#include "state/context.h"

namespace bw {
namespace {

constexpr Size kCurtainSize{480, 360};
constexpr Millis kSlide = 300ms;
constexpr Millis kHold = 500ms;
constexpr Millis kFade = 200ms;

}  // namespace

LoadingCurtain::LoadingCurtain(Context& ctx, const std::string& mapId, Cues cues)
    : ctx_(ctx), cues_(std::move(cues)), curtain_(add<AnimatedSprite>(ctx.te, ctx.mgr_game.sceneSpriteData)),
      layout_(overlay_.add(ctx.mgr_tui.loadtui("ui_preload.tui"))) {
    const Stage& stage = ctx.platform.stage;
    overlay_.setPosition(stage.centre());
    layout_.label("lblMapName").setText(ctx.mgr_lang.getString("map." + mapId + ".name"));
    // The overlay's origin is the middle of the stage, so this starts just past the right edge:
    // 240 + 50 = 290 for a stage 480 wide.
    layout_.setPosition({stage.size().width / 2 + 50, layout_.tui_content_height / 2});

    curtain_.xScale = stage.size().width / kCurtainSize.width;
    curtain_.yScale = stage.size().height / kCurtainSize.height;
    // The animations are named from the scene's side: "exit" closes the curtain and "enter" opens
    // it.
    curtain_.play("exit", 1, [this] { showName(); });
}

void LoadingCurtain::showName() {
    cues_.onClosed();
    // Minus half its width centres the name; the build follows after 300 + 500 ms.
    scope += ctx_.transitionSP.to(layout_,
                                  {{.time = kSlide, .x = -layout_.tui_content_width / 2}, {.time = kHold}},
                                  [this] { buildAndMoveOn(); });
}

void LoadingCurtain::buildAndMoveOn() {
    cues_.onBuild();
    scope += ctx_.platform.tweens.to(layout_, {.time = kSlide,
                                               .x = layout_.x - ctx_.platform.stage.size().width,
                                               .onComplete = [this] { open(); }});
}

void LoadingCurtain::open() {
    scope += ctx_.platform.tweens.to(overlay_, {.time = kFade, .alpha = 0});
    layout_.node("sprLoading").setVisible(false);
    curtain_.play("enter", 1, [this] {
        removeSelf();
        cues_.onOpened();
    });
}

}  // namespace bw
