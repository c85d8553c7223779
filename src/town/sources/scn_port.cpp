#include "state/define_screen.h"
#include "town/screens.h"
#include "town/sources/port_params.h"

namespace bw {
namespace {

constexpr Millis kPause = 100ms;
constexpr Millis kSlide = 500ms;

/// Shows nothing and passes straight on. A sweep comes through here, so that the victory screen is entered
/// anew even when it is the scene that the sweep was started from.
class PortScene final : public GameScene {
public:
    using Params = PortParams;

    PortScene(Context& context, const Params& params) : GameScene(context) {
        after(kPause, [this, params] {
            if (params.nextScene.empty()) return;
            ctx().platform.scenes.gotoScene(params.nextScene, {SceneEffect::slideUp, kSlide, params.params});
        });
    }
};

}  // namespace

void define_scn_port(Context& ctx) {
    defineScreen<PortScene>(ctx, "scn_port");
}

}  // namespace bw
