#include "state/define_screen.h"
#include "town/front/screens.h"

namespace bw {
namespace {

/// The two marks pop up one after the other, and the title follows without a touch.
class SplashScene final : public GameScene {
public:
    explicit SplashScene(Context& ctx) : GameScene(ctx, "scn_splash.tui") {
        // The opening film follows soon after, on a first start; by then its libraries are in.
        ctx.platform.preloadVideo();
        popUp(node("sprIcon2"), 200ms, 0ms);
        popUp(node("sprIcon"), 400ms, 800ms);
    }

private:
    /// From nothing to a little too large, and back to its size; the pause comes after.
    void popUp(Node& mark, Millis delay, Millis hold) {
        const double scale = mark.xScale;
        Steps steps{{.time = 0ms, .xScale = 0.1 * scale, .yScale = 0.1 * scale, .alpha = 0},
                    {.time = delay},
                    {.time = 300ms, .xScale = 1.3 * scale, .yScale = 1.3 * scale, .alpha = 1},
                    {.time = 120ms, .xScale = scale, .yScale = scale}};
        if (hold > 0ms) steps.push_back({.time = hold});
        animate(mark, std::move(steps), [this] {
            if (--waiting_ <= 0) gotoScene("scn_mainmenu");
        });
    }

    int waiting_ = 2;
};

}  // namespace

void define_scn_splash(Context& ctx) {
    defineScreen<SplashScene>(ctx, "scn_splash");
}

}  // namespace bw
